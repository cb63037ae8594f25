/*
 * Turns the outcome of taking the data folder's lock into what the user is told: an empty string
 * when the lock is held, the in-use message when another holds it, and otherwise the folder's
 * shown name with the reason drawn from the error code.
 */
#include "cli/folder_access.h"

#include <cerrno>
#include <cstring>

#include "team/team_folder.h"
#include "platform/files.h"

namespace ct {

std::string lockDataFolder(FolderLock& lock, const std::string& folder, FolderAccess access) {
    FolderLockResult result = lock.acquire(folder, access);
    return result == FolderLockResult::held ? "" : folderLockRefusal(folder, result, lock.error());
}

std::string folderLockRefusal(const std::string& folder, FolderLockResult result, int error) {
    if (result == FolderLockResult::inUse) return folderInUseMessage(folder);
    return "the data folder " + shownFolderName(folder) + " cannot be locked: " + folderProblem(error);
}

std::string folderProblem(int error) {
    switch (error) {
        case ENOTDIR: return "not a folder";
        case ENOENT:
        case EACCES:
        case EPERM:
        // These four codes take the file-error wording through their DOS code; any other code gets
        // the system's text.
        case EROFS: return plainReason(dosCodeOf(error));
        default: return std::strerror(error);
    }
}

}  // namespace ct
