// A spreadsheet's roster saved as CSV, read into the names the roster
// stores: one name per line, or a header row naming the "name" column (and
// an optional "active" one).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ct {

struct ImportedPlayer {
    int line = 0;      // where the row starts in the file
    std::string name;  // as stored: code page 437, capitals
    bool active = true;
};

struct RosterCsv {
    std::vector<ImportedPlayer> players;
    std::vector<std::string> problems;  // "line N: ...", one per bad row
    std::vector<std::string> notes;     // how the file was read, what was passed over
};

// A roster is 100 names: a file far beyond that is a mistake, refused before
// it is read whole.
constexpr size_t rosterFileByteLimit = 1'000'000;
constexpr size_t rosterFileLineLimit = 10'000;

// The file as a spreadsheet saves it: UTF-8 with or without a byte-order
// mark, UTF-16 with one, else Windows-1252; comma, semicolon or tab, guessed
// from the whole file; RFC 4180 quoting; any line end. A header row among
// the first rows names the name column (Name, Player, Player Name, Full
// Name, Athlete; or Last Name with an optional First Name, joined as
// LAST, FIRST) and an optional Active column; without one each line holds a
// name, or LAST and FIRST in two fields.
RosterCsv readRosterCsv(std::string_view bytes);
// The same from a regular file within the limits; any other file, one that
// cannot be read or one beyond the limits is the only problem.
RosterCsv readRosterCsvFile(const std::string& path);


// "line N: ", where a problem with a line of the file begins.
std::string lineText(int line);

}  // namespace ct
