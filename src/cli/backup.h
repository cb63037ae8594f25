// Copying every data file of the folder into a new dated folder, verified.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace ct {

class Files;

// The data files of the folder: the program's own files and every player
// file, never temporaries or reports. Sorted by name.
std::vector<std::string> dataFilesIn(const std::string& folder);

struct BackupResult {
    bool ok = false;
    std::string folder;   // where the copies went
    std::string problem;  // what went wrong, when not ok
    size_t files = 0;
    size_t bytes = 0;
};

// Copies the files of the file layer's folder into a new folder named by the
// date and time under `parent`, each flushed to the disk and read back; on
// any failure the new folder is removed.
BackupResult backupDataFolder(Files& files, const std::string& parent, const std::string& stamp);

// The command: checks the folder as court-tally --check does, backs it up
// (also when damaged, which it reports with exit status 1) and says where
// the copies went.
int runBackup(Files& files, const std::string& parent, std::FILE* out, std::FILE* err);

}  // namespace ct
