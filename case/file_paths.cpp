#include "file_paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace quarvel {

namespace {

std::string SystemError(const std::string& what, const std::string& path)
{
    return what + " " + path + ": " + std::strerror(errno);
}

void SyncPath(const std::string& path, int flags)
{
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool FileExists(std::string& folder, const std::string& name)
{
    if (!folder.empty() && folder.back() != '/') folder += '/';
    struct stat st {};
    if (::stat((folder + name).c_str(), &st) != 0) return false;
    return S_ISREG(st.st_mode);
}

std::string JoinPath(std::string folder, const std::string& name)
{
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + name;
}

FileReplacement::FileReplacement(std::string target) : target_(std::move(target))
{
    const auto slash = target_.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target_.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    std::string pattern = folder + "." + name + ".new-XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) throw std::runtime_error(SystemError("Cannot create a new file in the folder of", target_));
    // The replacement keeps the permissions of the file it replaces; a new
    // file gets those of any new file (mkstemp makes it private).
    struct stat st {};
    mode_t mode;
    if (::stat(target_.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    ::close(fd);
    temp_ = pattern;
}

FileReplacement::~FileReplacement()
{
    if (committed_) return;
    std::remove(temp_.c_str());
    std::remove((temp_ + "-journal").c_str());
}

void FileReplacement::Commit()
{
    SyncPath(temp_, O_RDONLY);
    if (std::rename(temp_.c_str(), target_.c_str()) != 0)
        throw std::runtime_error(SystemError("Cannot replace", target_));
    committed_ = true;
    const auto slash = target_.rfind('/');
    SyncPath(slash == std::string::npos ? "." : target_.substr(0, slash + 1), O_RDONLY | O_DIRECTORY);
}

}  // namespace quarvel
