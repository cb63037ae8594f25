// The data-folder check of `court-tally --check`: reads every file of a
// team's folder and tells, one line each, what is wrong with it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace ct {

class Files;

struct FolderFinding {
    std::string file;
    std::string text;
    // Warnings are states a sound program can leave behind (records changed
    // by the deletion editor or left stale by a crash, leftover temporaries).
    bool warning = false;
};

// Reads the folder through the given file layer; changes nothing in it and
// leaves the program's roster, match list and records as they were.
std::vector<FolderFinding> checkDataFolder(Files& files);
// The checks of one file that need no other file, on its bytes.
std::vector<FolderFinding> checkFileContents(const std::string& name, const std::vector<uint8_t>& bytes);
std::string findingLine(const FolderFinding& finding);
// Prints the findings of the folder, or that it is sound, and returns the
// exit code: 0 when no finding is more than a warning, 1 otherwise.
int printFolderCheck(Files& files, std::FILE* out);

}  // namespace ct
