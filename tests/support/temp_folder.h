// Temporary folders for tests: a fresh folder removed with its contents at
// the end of the test, and a guard that restores the current folder.
#pragma once

#include <filesystem>
#include <string>

namespace quarvel::test {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // The folder with a trailing "/".
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

// Keeps the current folder of the process and restores it on destruction;
// given a folder, makes it current meanwhile (the engines write into the
// current folder).
class CurrentFolderGuard {
public:
    CurrentFolderGuard();
    explicit CurrentFolderGuard(const std::filesystem::path& folder);
    ~CurrentFolderGuard();
    CurrentFolderGuard(const CurrentFolderGuard&) = delete;
    CurrentFolderGuard& operator=(const CurrentFolderGuard&) = delete;

private:
    std::filesystem::path previous_;
};

// A temporary folder that is the current folder while it lives.
class TempCurrentFolder {
public:
    // The folder, without a trailing separator.
    std::filesystem::path path() const { return std::filesystem::path(folder_.path()).parent_path(); }

private:
    TempFolder folder_;
    CurrentFolderGuard current_{folder_.path()};
};

}  // namespace quarvel::test
