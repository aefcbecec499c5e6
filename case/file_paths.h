// File names as folder plus name, and the replacement of a file by a new one
// written beside it.
#pragma once

#include <string>

namespace quarvel {

// Normalises `folder` in place: a folder that does not end in "/" gets one;
// an empty folder stays empty and means the current folder. Nothing is
// trimmed or upper-cased (paths are case-sensitive). True when folder + name
// is an existing regular file (a link to one counts); false otherwise, also
// when the folder does not exist. `name` is left as it is.
bool FileExists(std::string& folder, const std::string& name);

// folder (normalised as by FileExists) followed by name.
std::string JoinPath(std::string folder, const std::string& name);

// A new file written beside `target` under a unique hidden name, then renamed
// over the target by Commit. Until Commit succeeds the target is untouched;
// a replacement that is not committed removes its file.
class FileReplacement {
public:
    // Creates the empty file; throws std::runtime_error when the folder does
    // not allow it.
    explicit FileReplacement(std::string target);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    const std::string& path() const { return temp_; }
    // Flushes the new file to disk and renames it over the target; throws
    // std::runtime_error on failure (the target then stays as it was).
    void Commit();

private:
    std::string target_;
    std::string temp_;
    bool committed_ = false;
};

}  // namespace quarvel
