/*
 * Takes a non-blocking flock on an open descriptor of the data folder, exclusive or shared, then
 * checks that the locked folder is still the one its path names. acquire repeats tryOnce only
 * while the folder was swapped under the path; the lock lasts as long as fd_ and ends when release
 * closes it.
 */
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace ct {

namespace {

// A folder removed or replaced by another name between the open and the lock
// is not the one its path names; the next try opens the one that is.
constexpr int attempts = 5;

}  // namespace

FolderLock::~FolderLock() { release(); }

FolderLockResult FolderLock::acquire(const std::string& folder, FolderAccess access) {
    FolderLockResult result = FolderLockResult::unavailable;
    for (int i = 0; i < attempts; ++i) {
        result = tryOnce(folder, access);
        // Success, a busy lock or any other error ends the loop; only EAGAIN, the identity
        // mismatch set by tryOnce, tries again, and after five mismatches error_ becomes EBUSY.
        if (result != FolderLockResult::unavailable || error_ != EAGAIN) return result;
    }
    error_ = EBUSY;
    return result;
}

FolderLockResult FolderLock::tryOnce(const std::string& folder, FolderAccess access) {
    // Any earlier lock is dropped first, so calling acquire again trades it for the new one.
    release();
    error_ = 0;
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        error_ = errno;
        return FolderLockResult::unavailable;
    }
    int locked;
    do {
        locked = ::flock(fd_, (access == FolderAccess::alone ? LOCK_EX : LOCK_SH) | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        int error = errno;
        release();
        // inUse leaves error_ at 0, since another holder is no system failure.
        if (error == EWOULDBLOCK) return FolderLockResult::inUse;
        error_ = error;
        return FolderLockResult::unavailable;
    }
    struct stat held {}, named {};
    // A link count of 0 means the folder was removed after the open, so a lock on it would guard
    // nothing.
    if (::fstat(fd_, &held) != 0 || held.st_nlink == 0) {
        release();
        error_ = ENOENT;
        return FolderLockResult::unavailable;
    }
    // The same device and inode under the path as on the descriptor means the path still names the
    // locked folder; otherwise EAGAIN asks acquire to try again.
    if (::stat(folder.c_str(), &named) != 0 || named.st_dev != held.st_dev || named.st_ino != held.st_ino) {
        release();
        error_ = EAGAIN;
        return FolderLockResult::unavailable;
    }
    return FolderLockResult::held;
}

void FolderLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::string shownFolderName(const std::string& folder) {
    std::error_code ec;
    auto absolute = std::filesystem::absolute(folder, ec);
    // If absolute fails, the name is shown as given.
    std::string shown = ec ? folder : absolute.lexically_normal().string();
    // lexically_normal keeps a trailing separator, as "/w/data/" for "data/" with working folder
    // "/w"; it is dropped here, except for the root "/" itself.
    if (shown.size() > 1 && shown.back() == '/') shown.pop_back();
    return shown;
}

std::string folderInUseMessage(const std::string& folder) {
    return "the data folder " + shownFolderName(folder) + " is in use by another court-tally; end that one first";
}

}  // namespace ct
