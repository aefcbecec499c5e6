#include "file_paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>
#include <utility>

#include "file_errors.h"

namespace quarvel {

namespace {

constexpr const char* kReplacementMark = ".new-";
constexpr std::size_t kUniqueLength = 6;  // the XXXXXX of mkstemp
constexpr const char* kJournalSuffix = "-journal";
constexpr int kMostLinks = 40;

void SyncPath(const std::string& path, int flags)
{
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// "folder/" and "name" of a path; the folder is "" for a bare name.
std::pair<std::string, std::string> SplitPath(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {"", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

bool IsUniquePart(std::string_view part)
{
    if (part.size() != kUniqueLength) return false;
    for (char c : part)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// Some process holds a lock on the file (SQLite locks a database while it
// writes it). Locks of this process are not seen, and this process writes
// one file at a time.
bool LockedElsewhere(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 0;
    probe.l_len = 0;  // to the end, however far
    const bool locked = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

// FNV-1a: the same on every build, so every instance fits a name alike.
std::uint64_t NameHash(std::string_view text)
{
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// The start of the temporary names of replacements of the file `name`.
std::string ReplacementPrefix(const std::string& name)
{
    const std::size_t room = kLongestName - 1 - std::strlen(kReplacementMark) - kUniqueLength - std::strlen(kJournalSuffix);
    const std::string fitted = FitName(name, room);
    return "." + fitted + kReplacementMark;
}

bool IdleFor(const std::string& path, int seconds)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return std::difftime(std::time(nullptr), st.st_mtime) > seconds;
}

}  // namespace

std::string FitName(const std::string& name, std::size_t room)
{
    if (name.size() <= room) return name;
    constexpr std::size_t kMark = 17;  // "~" and 16 hex digits
    std::size_t keep = room > kMark ? room - kMark : 0;
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;  // whole characters
    char hash[kMark + 1];
    std::snprintf(hash, sizeof hash, "~%016llx", static_cast<unsigned long long>(NameHash(name)));
    return name.substr(0, keep) + hash;
}

bool IsOpenFile(int fd, const std::string& path)
{
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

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

std::string LinkTarget(const std::string& path)
{
    std::string current = path;
    for (int links = 0; links < kMostLinks; ++links) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n < 0) throw FileError(PlainCause(errno));
        target.resize(static_cast<std::size_t>(n));
        current = !target.empty() && target.front() == '/' ? target : SplitPath(current).first + target;
    }
    throw FileError("the name leads through a loop of symbolic links");
}

std::vector<std::string> StaleReplacements(const std::string& target, int idleSeconds)
{
    const auto [folder, name] = SplitPath(target);
    const std::string prefix = ReplacementPrefix(name);
    std::vector<std::string> stale;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return stale;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view file = entry->d_name;
        if (file.substr(0, prefix.size()) != prefix) continue;
        std::string_view rest = file.substr(prefix.size());
        const bool journal = rest.size() > kUniqueLength && rest.substr(kUniqueLength) == kJournalSuffix;
        if (journal) rest = rest.substr(0, kUniqueLength);
        if (!IsUniquePart(rest)) continue;
        const std::string path = folder + std::string(file);
        const std::string database = folder + prefix + std::string(rest);
        if (IdleFor(path, idleSeconds) && !LockedElsewhere(database)) stale.push_back(path);
    }
    ::closedir(dir);
    return stale;
}

FileReplacement::FileReplacement(std::string target) : target_(LinkTarget(target))
{
    for (const std::string& left : StaleReplacements(target_)) std::remove(left.c_str());
    const auto [folder, name] = SplitPath(target_);
    std::string pattern = folder + ReplacementPrefix(name) + std::string(kUniqueLength, 'X');
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) throw FileError(PlainCause(errno));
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
    std::remove((temp_ + kJournalSuffix).c_str());
}

void FileReplacement::Commit()
{
    SyncPath(temp_, O_RDONLY);
    if (std::rename(temp_.c_str(), target_.c_str()) != 0) {
        throw FileError(PlainCause(errno));
    }
    committed_ = true;
    const std::string folder = SplitPath(target_).first;
    SyncPath(folder.empty() ? "." : folder, O_RDONLY | O_DIRECTORY);
}

}  // namespace quarvel
