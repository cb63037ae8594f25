// A complete team folder for the reliability tests, and the data-folder
// check as their oracle of a sound folder.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/harness.h"
#include "cli/folder_check.h"

namespace ct::test {

// A fresh folder with setup, records, printer files and the ten-player demo
// team of season 92 (players 0001 to 0010).
void writeDemoFolder(const Harness& h);
// Moves the harness's folder to memory when the machine has a memory file
// system: thousands of saves, each with a real fsync, stay fast.
void useMemoryFolder(Harness& h);
// Every regular file of the folder and its bytes.
using FolderImage = std::map<std::string, std::vector<uint8_t>>;
FolderImage folderImage(const std::string& folder);
void writeFolderImage(const std::string& folder, const FolderImage& image);
// The check's findings as lines; warnings only when asked for.
std::vector<std::string> folderProblems(const std::string& folder, bool withWarnings = false);

}  // namespace ct::test
