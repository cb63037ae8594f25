// A roster player's matches and totals, as the reviews, the reports and the
// printouts read them.
#pragma once

#include <string>
#include <vector>

#include "stats/stat_line.h"

namespace ct {

struct Team;
struct MatchList;

struct PlayerTotals {
    StatLine yearToDate{};  // matches of the given season
    StatLine lifetime{};    // every match on file
};

// Loads the matches of the roster player at currentPlayer. A player whose
// file is missing counts as one without matches (nothing is created);
// false then.
bool loadRosterPlayerMatches(Team& team);

// A player's name with one of his totals or match lines.
struct NamedStatLine {
    std::string name;
    StatLine line;
};
// Every roster player's totals of the season, in roster order (inactive
// players and players without a file included); leaves currentPlayer past
// the last player.
std::vector<NamedStatLine> seasonTotalsOfRoster(Team& team, int season);
// Matches in the loaded list; a file without any record has none.
int loadedMatchCount(const MatchList& matchList);
PlayerTotals totalsOfLoadedMatches(const MatchList& matchList, int season);

}  // namespace ct
