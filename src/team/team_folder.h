// The whole data folder read once, for the commands that run without a
// terminal: setup, roster, every player's matches and the team records.
// Nothing here writes, and a damaged file gives a problem text, never a stop.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/match_record.h"
#include "data/roster.h"
#include "data/setup.h"
#include "records/team_records.h"

namespace ct {

class Files;

struct PlayerMatches {
    RosterEntry entry;
    std::vector<MatchRecord> matches;  // file order, the header record left out
};

struct TeamFolder {
    SetupRecord setup;
    int currentSeason = 0;
    std::string teamName;
    std::vector<PlayerMatches> players;  // roster order
};

// Each returns what is wrong with the folder, empty when it could be read.
std::string readTeamFolder(Files& files, TeamFolder& team);
std::string readRecordTable(Files& files, RecordTableKind kind, TeamRecordTable& table);

// A failed file operation in words a coach understands.
std::string plainReason(int code);

// Code-page-437 text of the files as UTF-8.
std::string utf8Text(std::string_view text);

// The match's date as YYYY-MM-DD, the two-digit year by the date key's
// century rule (80-99 are 19xx, 00-79 20xx); the text as stored when its
// month or day is not a calendar one.
std::string isoDate(const MatchRecord& match);

}  // namespace ct
