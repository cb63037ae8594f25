// One program per data folder: an advisory lock on the folder itself, held
// for the life of the process and released by the system when the process
// ends in any way, so a crash never leaves the folder locked. Locking the
// folder rather than a file in it leaves nothing to be missing, unwritable
// or removed under a holder.
#pragma once

#include <string>

namespace ct {

// The program and the commands that write have the folder alone; those that
// only read share it with one another.
enum class FolderAccess { alone, shared };

enum class FolderLockResult { held, inUse, unavailable };

class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // unavailable: the folder cannot be opened or locked at all; error()
    // then holds the system's reason. Never waits.
    FolderLockResult acquire(const std::string& folder, FolderAccess access);
    void release();
    int error() const { return error_; }

private:
    FolderLockResult tryOnce(const std::string& folder, FolderAccess access);

    int fd_ = -1;
    int error_ = 0;
};

// The folder's full name as the messages show it.
std::string shownFolderName(const std::string& folder);
// The message for a folder another program holds.
std::string folderInUseMessage(const std::string& folder);

}  // namespace ct
