#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace ct {

FolderLock::~FolderLock() { release(); }

FolderLockResult FolderLock::acquire(const std::string& folder, bool create) {
    release();
    path_ = folder + "/" + folderLockName;
    fd_ = ::open(path_.c_str(), (create ? O_RDWR | O_CREAT : O_RDONLY) | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) return !create && errno == ENOENT ? FolderLockResult::held : FolderLockResult::unavailable;
    int result;
    do {
        result = ::flock(fd_, (create ? LOCK_EX : LOCK_SH) | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    alone_ = create;
    if (result == 0) return FolderLockResult::held;
    int error = errno;
    release();
    return error == EWOULDBLOCK ? FolderLockResult::inUse : FolderLockResult::unavailable;
}

void FolderLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void FolderLock::releaseRemovingFile() {
    // Unlinked while still held, so nobody else can hold this file meanwhile.
    if (fd_ >= 0 && alone_) ::unlink(path_.c_str());
    release();
}

std::string folderInUseMessage(const std::string& folder) {
    std::error_code ec;
    auto absolute = std::filesystem::absolute(folder, ec);
    std::string shown = ec ? folder : absolute.lexically_normal().string();
    if (shown.size() > 1 && shown.back() == '/') shown.pop_back();
    return "the data folder " + shown + " is in use by another court-tally; end that one first";
}

}  // namespace ct
