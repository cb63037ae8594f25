/*
 * Loads a roster player's matches into the team's one shared match list and sums them into season
 * and lifetime totals. Loading a player replaces the matches of the previous one, so totals must
 * be taken before currentPlayer moves on.
 */
#include "stats/player_totals.h"

#include <algorithm>

#include "data/match_record.h"
#include "data/player_file.h"
#include "data/roster.h"
#include "data/team.h"
#include "dialogs/team_files.h"

namespace ct {

bool loadRosterPlayerMatches(Team& team) {
    if (openCurrentPlayerFile(team) == PlayerFileOpen::opened) {
        loadMatches(team);
        return true;
    }
    // Without a file, the list is emptied and given only the player's name. That name is set only
    // for a currentPlayer within 1..rosterCount.
    releaseMatches(team.matchList);
    team.matchList.held = true;
    if (team.roster.currentPlayer >= 1 && team.roster.currentPlayer <= team.roster.rosterCount)
        team.matchList.playerName = team.roster.entries[static_cast<size_t>(team.roster.currentPlayer - 1)].name;
    return false;
}

// Clamping keeps indices 1..count inside the slots; a negative count gives 0.
int loadedMatchCount(const MatchList& matchList) { return std::clamp(matchList.matchCount, 0, matchListSlots - 2); }

PlayerTotals totalsOfLoadedMatches(const MatchList& matchList, int season) {
    StatSums lifetime, yearToDate;
    for (int i = 1; i <= loadedMatchCount(matchList); ++i) {
        const MatchRecord& match = matchList.slots[static_cast<size_t>(i)];
        addMatchToSums(match, lifetime);
        // A match of the given season goes into both sums; any other match goes only into the
        // lifetime sums.
        if (match.season == season) addMatchToSums(match, yearToDate);
    }
    return {statLineOfSums(yearToDate), statLineOfSums(lifetime)};
}

std::vector<NamedStatLine> seasonTotalsOfRoster(Team& team, int season) {
    std::vector<NamedStatLine> totals;
    RosterState& roster = team.roster;
    // currentPlayer is the loop variable because loadRosterPlayerMatches reads it; the loop ends
    // at rosterCount + 1.
    for (roster.currentPlayer = 1; roster.currentPlayer <= roster.rosterCount; ++roster.currentPlayer) {
        loadRosterPlayerMatches(team);
        // Read right after the load, before the next player's load overwrites the list.
        totals.push_back({team.matchList.playerName, totalsOfLoadedMatches(team.matchList, season).yearToDate});
    }
    return totals;
}

}  // namespace ct
