#include "entry/entry_save.h"

#include <algorithm>
#include <string>

#include "data/match_record.h"
#include "data/player_file.h"
#include "data/roster.h"
#include "data/setup.h"
#include "data/io_error.h"
#include "entry/entry_edit.h"
#include "entry/entry_screen.h"
#include "entry/entry_state.h"
#include "records/record_update.h"
#include "screen/draw.h"
#include "screen/video.h"
#include "data/team.h"

namespace ct {

namespace {

// Takes the match out of slot from and puts it into slot to; the matches
// in between move one slot towards the gap.
void moveMatch(int from, int to) {
    auto first = matchList.slots.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else if (to < from)
        std::rotate(first + to, first + from, first + from + 1);
}

// Where the current match belongs among matches 1 to last; a match goes
// behind others of the same day. A called-up match whose date is unchanged
// keeps its place; a new one is always placed, as a carried date need not be
// the player's latest.
int placeByDate(int last) {
    int current = entry.edit.currentMatch;
    int32_t key = dateKey(currentMatch().date.text());
    if (matchList.editingExisting && key == entry.loadedKey) return current;
    int pos = last + 1;
    for (int s = 1; s <= last; ++s) {
        if (dateKey(matchSlot(s).date.text()) > key) {
            pos = s;
            break;
        }
    }
    return pos > current ? pos - 1 : pos;
}

// The player's places in both tables rebuilt from his matches 1 to n.
void updateRecords(int n, bool withMessages) {
    const std::string id = currentPlayerId(roster);
    const std::string& name = matchList.playerName;
    if (withMessages) {
        restoreScreen(screenState.screenBuffer1);
        showMessageBox("Checking for Y-T-D Records ...");
    }
    removePlayerRecords(teamRecords.yearToDate, id);
    updateYearToDateRecords(teamRecords.yearToDate, matchList.firstMatches(n), setup.currentSeason, id, name);
    if (withMessages) {
        restoreScreen(screenState.screenBuffer1);
        showMessageBox("Checking for Lifetime Records...");
    }
    removePlayerRecords(teamRecords.lifetime, id);
    updateLifetimeRecords(teamRecords.lifetime, matchList.firstMatches(n), id, name, entry.seasonLabelText);
}

}  // namespace

bool saveMatch() {
    hideCursor();
    EditState& e = entry.edit;
    storeField(e.currentMatch);
    if (!validateMatch()) return false;
    saveScreen(screenState.screenBuffer1);
    showMessageBox("Saving Data...");
    int n = matchList.editingExisting ? matchList.matchCount : matchList.matchCount + 1;
    int from = e.currentMatch;
    int to = placeByDate(n);
    if (to != from) {
        showMessageBox("Saving Data...Re-sorting by date...");
        moveMatch(from, to);
    }
    if (!savePlayerFile(legacyTeam)) {
        // Disk or file full: nothing was written, and the typed match stays
        // on the form to be saved again.
        moveMatch(to, from);
        restoreScreen(screenState.screenBuffer1);
        cursorBack();
        return false;
    }
    entry.lastDate = std::string(matchSlot(to).date.text());
    entry.lastSchool = std::string(matchSlot(to).opponent.text());
    entry.savedFrom = from;
    entry.savedTo = to;
    if (entry.rosterChanged) saveRoster(roster);
    updateRecords(n, true);
    releaseMatches(matchList);
    restoreScreen(screenState.screenBuffer1);
    e.matchChanged = false;
    return true;
}

void removeMatch(int n) {
    if (openCurrentPlayerFile(legacyTeam) == PlayerFileOpen::opened) readOpenedMatches();  // what was typed into the form is dropped
    if (matchList.held && n >= 1 && n <= matchList.matchCount) {
        moveMatch(n, matchList.matchCount);
        --matchList.matchCount;
        matchList.editingExisting = true;
        if (savePlayerFile(legacyTeam)) updateRecords(matchList.matchCount, false);
    }
    matchList.editingExisting = false;
    moveToPlayer(true);
}

int matchNumberAfterSave(int n) {
    int from = entry.savedFrom, to = entry.savedTo;
    if (from == to) return n;
    if (n == from) return to;
    if (from < to && n > from && n <= to) return n - 1;
    if (to < from && n >= to && n < from) return n + 1;
    return n;
}

}  // namespace ct
