#include "stats/player_totals.h"

#include <algorithm>

#include "data/match_record.h"
#include "data/player_file.h"
#include "data/roster.h"
#include "data/team.h"

namespace ct {

bool loadRosterPlayerMatches() {
    if (openCurrentPlayerFile(legacyTeam) == PlayerFileOpen::opened) {
        loadMatches(legacyTeam);
        return true;
    }
    releaseMatches(matchList);
    matchList.held = true;
    if (roster.currentPlayer >= 1 && roster.currentPlayer <= roster.rosterCount)
        matchList.playerName = roster.entries[static_cast<size_t>(roster.currentPlayer - 1)].name;
    return false;
}

int loadedMatchCount() { return std::clamp(matchList.matchCount, 0, matchListSlots - 2); }

PlayerTotals totalsOfLoadedMatches(int season) {
    StatSums lifetime, yearToDate;
    for (int i = 1; i <= loadedMatchCount(); ++i) {
        const MatchRecord& match = matchList.slots[static_cast<size_t>(i)];
        addMatchToSums(match, lifetime);
        if (match.season == season) addMatchToSums(match, yearToDate);
    }
    return {statLineOfSums(yearToDate), statLineOfSums(lifetime)};
}

std::vector<NamedStatLine> seasonTotalsOfRoster(int season) {
    std::vector<NamedStatLine> totals;
    for (roster.currentPlayer = 1; roster.currentPlayer <= roster.rosterCount; ++roster.currentPlayer) {
        loadRosterPlayerMatches();
        totals.push_back({matchList.playerName, totalsOfLoadedMatches(season).yearToDate});
    }
    return totals;
}

}  // namespace ct
