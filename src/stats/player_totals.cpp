#include "stats/player_totals.h"

#include <algorithm>

#include "data/match_record.h"
#include "data/player_file.h"
#include "data/roster.h"

namespace ct {

bool loadRosterPlayerMatches() {
    if (!tryOpenPlayerFile()) {
        loadMatches();
        return true;
    }
    releaseMatches();
    matchList.held = true;
    if (roster.currentPlayer >= 1 && roster.currentPlayer <= roster.rosterCount)
        matchList.playerName = roster.entries[static_cast<size_t>(roster.currentPlayer - 1)].name;
    return false;
}

int loadedMatchCount() { return std::clamp(matchList.matchCount, 0, matchListSlots - 2); }

PlayerTotals totalsOfLoadedMatches(int season) {
    PlayerTotals totals;
    StatLine line;
    for (int i = 1; i <= loadedMatchCount(); ++i) {
        statLineFromMatch(i, line);
        addStatLine(line, totals.lifetime);
        if (matchList.slots[static_cast<size_t>(i)].season == season) addStatLine(line, totals.yearToDate);
    }
    return totals;
}

}  // namespace ct
