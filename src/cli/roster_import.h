// Players added to the roster from a spreadsheet's CSV: one name per line, or
// a header row naming the "name" column (and an optional "active" one).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace ct {

class Files;

struct ImportedPlayer {
    int line = 0;      // where the row starts in the file
    std::string name;  // as stored: code page 437, capitals
    bool active = true;
};

struct RosterCsv {
    std::vector<ImportedPlayer> players;
    std::vector<std::string> problems;  // "line N: ...", one per bad row
};

// The CSV text as a spreadsheet writes it: UTF-8 with or without a byte-order
// mark, comma or semicolon, RFC 4180 quoting, any line end.
RosterCsv readRosterCsv(std::string_view text);
// The same from a file; a file that cannot be read is the only problem.
RosterCsv readRosterCsvFile(const std::string& path);

// What keeps the players from joining the folder's roster (a full roster, no
// ID numbers left, a roster or setup that cannot be read); empty when none.
// A folder without a setup file yet counts from ID 1, for a start that
// checks before it writes anything.
std::vector<std::string> rosterImportProblems(Files& files, const RosterCsv& csv);

// Adds the players with the next free ID numbers: the setup's counter, an
// empty file for each, then the roster in one replacement, so a crash leaves
// either none or all of them on the roster. Writes nothing when anything
// stands in the way; the problems, else the IDs given, in `report`.
bool importRoster(Files& files, const RosterCsv& csv, std::vector<std::string>& report);

// The --import-roster command in a folder the caller holds alone.
int runRosterImport(Files& files, const std::string& csvPath, std::FILE* out, std::FILE* err);

}  // namespace ct
