#include "entry/entry_save.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/match_record.h"
#include "data/player_file.h"
#include "data/roster.h"
#include "data/setup.h"
#include "data/io_error.h"
#include "data/team.h"
#include "entry/entry_edit.h"
#include "entry/entry_screen.h"
#include "records/record_update.h"
#include "screen/draw.h"
#include "screen/video.h"
#include "dialogs/team_files.h"

namespace ct {

namespace {

// A match standing in the current player's loaded match list, to be saved.
struct MatchInList {
    int slot = 0;  // a loaded match's number, or matchCount + 1 for a new one
    // The date key a loaded match had when it was called up: with the date
    // unchanged it keeps its place.
    int32_t loadedKey = 0;
    std::string seasonLabel;     // the label the lifetime records give its season
    bool rosterChanged = false;  // the roster file is written before the records
};
// Where a save moved the match: its slots before and after.
struct SavedPlace {
    int from = 0;
    int to = 0;
};

// Takes the match out of slot from and puts it into slot to; the matches
// in between move one slot towards the gap.
void moveMatch(MatchList& matches, int from, int to) {
    auto first = matches.slots.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else if (to < from)
        std::rotate(first + to, first + from, first + from + 1);
}

// Where the match belongs among matches 1 to last; a match goes behind
// others of the same day. A called-up match whose date is unchanged keeps
// its place; a new one is always placed, as a carried date need not be the
// player's latest.
int placeByDate(MatchList& matches, const MatchInList& match, int last) {
    int current = match.slot;
    int32_t key = dateKey(matchSlot(matches, current).date.text());
    if (matches.editingExisting && key == match.loadedKey) return current;
    int pos = last + 1;
    for (int s = 1; s <= last; ++s) {
        if (dateKey(matchSlot(matches, s).date.text()) > key) {
            pos = s;
            break;
        }
    }
    return pos > current ? pos - 1 : pos;
}

// The save's busy messages, over the screen saved in screenBuffer1.
enum class RecordsMessages { shown, none };

void showBusy(std::string_view text) {
    restoreScreen(saveArea(1));
    showMessageBox(std::string(text));
}

// The player's places in both tables rebuilt from his matches 1 to n.
void updateRecords(Team& team, int n, std::string_view seasonLabel, RecordsMessages messages) {
    const std::string id = currentPlayerId(team.roster);
    const std::string& name = team.matchList.playerName;
    TeamRecordState& tables = team.records;
    if (messages == RecordsMessages::shown) showBusy("Checking for Y-T-D Records ...");
    removePlayerRecords(tables.yearToDate, id);
    updateYearToDateRecords(tables.yearToDate, team.matchList.firstMatches(n), team.setup.currentSeason, id, name);
    if (messages == RecordsMessages::shown) showBusy("Checking for Lifetime Records...");
    removePlayerRecords(tables.lifetime, id);
    updateLifetimeRecords(tables.lifetime, team.matchList.firstMatches(n), id, name, seasonLabel);
}

// Puts the match among the player's matches by date, writes his file, the
// roster when asked and both records files, and releases the matches. Nothing
// when nothing could be written: the list is then as it was.
std::optional<SavedPlace> saveMatchInList(Team& team, const MatchInList& match) {
    MatchList& matches = team.matchList;
    saveScreen(saveArea(1));
    showMessageBox("Saving Data...");
    int n = matches.editingExisting ? matches.matchCount : matches.matchCount + 1;
    SavedPlace place{match.slot, placeByDate(matches, match, n)};
    if (place.to != place.from) {
        showMessageBox("Saving Data...Re-sorting by date...");
        moveMatch(matches, place.from, place.to);
    }
    if (!savePlayerFile(team)) {
        // Disk or file full: nothing was written.
        moveMatch(matches, place.to, place.from);
        restoreScreen(saveArea(1));
        return std::nullopt;
    }
    if (match.rosterChanged) saveRoster(team.roster);
    updateRecords(team, n, match.seasonLabel, RecordsMessages::shown);
    releaseMatches(matches);
    restoreScreen(saveArea(1));
    return place;
}

}  // namespace

void rebuildPlayerRecords(Team& team, int n, std::string_view seasonLabel) {
    updateRecords(team, n, seasonLabel, RecordsMessages::none);
}

MatchSaveResult saveMatchFor(Team& team, const MatchRecord& match) {
    MatchRecord checked = match;
    if (std::optional<MatchFault> fault = checkMatch(checked)) return {fault, false};
    loadPlayerMatches(team);
    MatchList& matches = team.matchList;
    matches.editingExisting = false;
    const int slot = matches.matchCount + 1;
    matchSlot(matches, slot) = checked;
    bool saved = saveMatchInList(team, {.slot = slot, .seasonLabel = seasonLabel(checked.season)}).has_value();
    releaseMatches(matches);
    return {std::nullopt, saved};
}

bool saveMatch(EntryScreen& screen) {
    hideCursor();
    EntryState& state = screen.state;
    storeField(screen, state.edit.currentMatch);
    if (!validateMatch(screen)) return false;
    const MatchRecord saved = currentMatch(screen);
    std::optional<SavedPlace> place =
        saveMatchInList(screen.team, {.slot = state.edit.currentMatch,
                                      .loadedKey = state.loadedKey,
                                      .seasonLabel = state.seasonLabelText,
                                      .rosterChanged = state.rosterChanged});
    if (!place) {
        // The typed match stays on the form to be saved again.
        cursorBack(screen);
        return false;
    }
    state.lastDate = std::string(saved.date.text());
    state.lastSchool = std::string(saved.opponent.text());
    state.savedFrom = place->from;
    state.savedTo = place->to;
    state.edit.matchChanged = false;
    return true;
}

void removeMatch(EntryScreen& screen, int n) {
    Team& team = screen.team;
    MatchList& matches = team.matchList;
    // What was typed into the form is dropped.
    if (openCurrentPlayerFile(team) == PlayerFileOpen::opened) readOpenedMatches(team);
    if (matches.held && n >= 1 && n <= matches.matchCount) {
        moveMatch(matches, n, matches.matchCount);
        --matches.matchCount;
        matches.editingExisting = true;
        if (savePlayerFile(team))
            rebuildPlayerRecords(team, matches.matchCount, screen.state.seasonLabelText);
    }
    matches.editingExisting = false;
    moveToPlayer(screen, PlayerMove::stay);
}

int matchNumberAfterSave(const EntryState& state, int n) {
    int from = state.savedFrom, to = state.savedTo;
    if (from == to) return n;
    if (n == from) return to;
    if (from < to && n > from && n <= to) return n - 1;
    if (to < from && n >= to && n < from) return n + 1;
    return n;
}

}  // namespace ct
