#include "calculation_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "file_errors.h"
#include "file_paths.h"
#include "ostrelle.h"

namespace quarvel {

namespace {

constexpr const char* kFolderMark = ".run";
constexpr const char* kLockName = "lock";
// A claim that finds the lock file replaced under it (its holder ended the
// claim meanwhile) tries again; more tries than that only loop.
constexpr int kClaimTries = 20;

std::string Absolute(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.lexically_normal().string();
}

std::string LockOf(const std::string& folder) { return folder + "/" + kLockName; }

struct flock WholeFile(short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;  // to the end, however far
    return lock;
}

}  // namespace

std::string CalculationFolderOf(const std::string& resultsPath)
{
    const std::filesystem::path target(Absolute(LinkTarget(resultsPath)));
    const std::string name = target.filename().string();
    const std::size_t room = kLongestName - 1 - std::char_traits<char>::length(kFolderMark);
    const std::string fitted = FitName(name, room);
    return (target.parent_path() / ("." + fitted + kFolderMark)).string();
}

std::unique_ptr<CalculationFolder> CalculationFolder::Claim(const std::string& resultsPath, std::string& refusal)
{
    std::string folder;
    try {
        folder = CalculationFolderOf(resultsPath);
    } catch (const FileError& e) {
        refusal = "The results cannot be saved to " + resultsPath + ": " + e.what() + ".";
        return nullptr;
    }
    const std::string parent = std::filesystem::path(folder).parent_path().string();
    const auto cannotWrite = [&](int error) {
        refusal = "The folder " + parent + " cannot be written: " + PlainCause(error) + ". No run was made.";
        return nullptr;
    };
    for (int attempt = 0; attempt < kClaimTries; ++attempt) {
        if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) return cannotWrite(errno);
        const std::string lockPath = LockOf(folder);
        const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == ENOENT) continue;  // the folder went with a claim that ended
            return cannotWrite(errno);
        }
        struct flock lock = WholeFile(F_WRLCK);
        if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EAGAIN || error == EACCES) {
                refusal = "The results cannot be saved to " + resultsPath +
                          ": it is in use by another calculation. Wait until that calculation has ended, or "
                          "choose another name for the results file.";
                return nullptr;
            }
            return cannotWrite(error);
        }
        // The holder before may have ended its claim between the open and
        // the lock, removing the file: this lock then claims nothing.
        if (!IsOpenFile(fd, lockPath)) {
            ::close(fd);
            continue;
        }
        std::unique_ptr<CalculationFolder> claim(new CalculationFolder(folder, fd));
        claim->ClearEngineFiles();  // of a calculation that was killed
        return claim;
    }
    refusal = "The results cannot be saved to " + resultsPath +
              ": its calculation folder " + folder + " keeps changing. No run was made.";
    return nullptr;
}

CalculationFolder::~CalculationFolder() { Release(true); }

void CalculationFolder::ClearEngineFiles() const
{
    for (int f = 1; f <= ostrelle::kDataFileCount; ++f)
        std::remove((path_ + "/" + ostrelle::DataFileName(f)).c_str());
}

void CalculationFolder::Release(bool keepLog)
{
    if (lock_ < 0) return;
    ClearEngineFiles();
    if (!keepLog) std::remove((path_ + "/" + ostrelle::kLogFileName).c_str());
    // Removed while the lock is held; a claim that opened the file before
    // finds it gone once it gets the lock, and makes the folder anew.
    ::unlink(LockOf(path_).c_str());
    ::rmdir(path_.c_str());  // kept when the log stays, or a new claim is in it
    ::close(lock_);
    lock_ = -1;
}

bool BeingCalculated(const std::string& resultsPath)
{
    std::string lockPath;
    try {
        lockPath = LockOf(CalculationFolderOf(resultsPath));
    } catch (const FileError&) {
        return false;
    }
    const int fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock probe = WholeFile(F_WRLCK);
    const bool held = ::fcntl(fd, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

}  // namespace quarvel
