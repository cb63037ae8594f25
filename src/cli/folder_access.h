// The data folder's lock as every entry point takes it: held, or refused with
// the reason, never a run without it.
#pragma once

#include <string>

#include "platform/folder_lock.h"

namespace ct {

// Takes the folder's lock; empty when it is held, else what to tell the user
// (the folder is in use, or why it cannot be locked at all).
std::string lockDataFolder(FolderLock& lock, const std::string& folder, FolderAccess access);
std::string folderLockRefusal(const std::string& folder, FolderLockResult result, int error);

// Why a folder cannot be used: a file error's words where they fit, the
// system's own for the rest.
std::string folderProblem(int error);

}  // namespace ct
