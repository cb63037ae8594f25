// Players added to the roster from a spreadsheet's CSV (read by roster_csv).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/roster_csv.h"
#include "data/file_batch.h"

namespace ct {

class Files;

// The files an import writes, in the order they go into place: the players'
// empty files, the setup with its counter past them, the roster last. A
// crash between them leaves unlisted player files at most, never a roster
// entry without its file nor an ID handed out twice.
struct ImportPlan {
    std::vector<StagedFile> files;
    std::vector<uint8_t> oldSetup;    // to put back should the roster fail
    std::vector<std::string> added;   // "0011 ANN", in file order
    std::vector<std::string> problems;
};

// Plans the import into the folder. With `newSetup` (a start that writes
// that setup), the counter and colours come from it, not from the folder.
ImportPlan planRosterImport(Files& files, const RosterCsv& csv, const std::vector<uint8_t>* newSetup = nullptr);

// What keeps the players from joining the folder's roster (a full roster, no
// ID numbers left, a roster or setup that cannot be read); empty when none.
std::vector<std::string> rosterImportProblems(Files& files, const RosterCsv& csv);

// Adds the players with the next free ID numbers. A failure, a full disk
// included, leaves the folder as it was (the setup's counter too); the
// problems, else the players added ("0011 ANN"), in `report`.
bool importRoster(Files& files, const RosterCsv& csv, std::vector<std::string>& report);

// The problems of a file, the first twenty and a count of the rest, each
// after `prefix`.
void printProblems(std::FILE* err, const std::string& prefix, const std::vector<std::string>& problems);

// The --import-roster command, the file already read, in a folder the caller
// holds alone.
int runRosterImport(Files& files, const std::string& csvPath, const RosterCsv& csv, std::FILE* out, std::FILE* err);

}  // namespace ct
