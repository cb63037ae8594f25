// One program per data folder: an advisory lock on a lock file in the
// folder, held for the life of the process and released by the system when
// the process ends in any way, so a crash never leaves the folder locked.
#pragma once

#include <string>

namespace ct {

constexpr const char* folderLockName = ".court-tally.lock";

enum class FolderLockResult { held, inUse, unavailable };

class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // The program creates the lock file and locks it alone; a reader
    // (create false) shares the lock with other readers and finds an absent
    // file unlocked. unavailable
    // means the lock file cannot be had at all (a read-only folder).
    FolderLockResult acquire(const std::string& folder, bool create = true);
    void release();
    // Releases the folder and takes the lock file away, for a folder that
    // turned out to hold no team; a shared hold is only released.
    void releaseRemovingFile();

private:
    int fd_ = -1;
    std::string path_;
    bool alone_ = false;
};

// The message for a folder another program holds.
std::string folderInUseMessage(const std::string& folder);

}  // namespace ct
