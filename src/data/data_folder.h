// Making a fresh data folder: setup, empty team records, printer lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ct {

struct NewFolderOptions {
    int season = 0;  // 0-99
    std::string teamName;
    bool force = false;  // replace data files that are already there
};

// The colours of a fresh setup file, one attribute byte per slot.
extern const uint8_t defaultSlotColours[11];

std::vector<uint8_t> newSetupFile(const NewFolderOptions& options);

struct NewFolderResult {
    bool ok = false;
    std::string message;                 // what went wrong, when not ok
    std::vector<std::string> created;    // file names written
};

// Writes the files into the folder, through the given file layer.
class Files;
NewFolderResult createDataFolder(Files& files, const NewFolderOptions& options);

}  // namespace ct
