#include "entry/entry_screen.h"

#include "data/file_set.h"
#include "data/match_record.h"
#include "data/player_file.h"
#include "data/roster.h"
#include "data/setup.h"
#include "entry/entry_commands.h"
#include "entry/entry_edit.h"
#include "entry/entry_form.h"
#include "entry/entry_state.h"
#include "records/team_records.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "dialogs/file_problems.h"
#include "base/program.h"
#include "data/io_error.h"
#include "data/team.h"

namespace ct {

namespace {

// Players the form comes to by itself: active, and with an ID that can
// name a player file.
bool comesUpByItself(int player) {
    const RosterEntry& e = roster.entries[static_cast<size_t>(player - 1)];
    return isActive(e) && playerFileName(e.id).has_value();
}

void advanceToNextPlayer() {
    int& p = roster.currentPlayer;
    do {
        p = std::min(p + 1, roster.rosterCount + 1);
    } while (p <= roster.rosterCount && !comesUpByItself(p));
}

void standAtEndOfRoster() {
    entry.edit.currentMatch = 0;
    releaseMatches(matchList);
    matchList.held = true;
    matchList.playerName = endOfRosterText;
    prepareNewMatch(0);
    entry.seasonLabelText = seasonLabel(setup.currentSeason);
    entry.lastSchool = std::string(15, ' ');
    entry.endOfRoster = true;
}

void standOnPlayer() {
    entry.endOfRoster = false;
    loadPlayerMatches();
    entry.edit.currentMatch = matchList.matchCount + 1;
    entry.seasonLabelText = seasonLabel(setup.currentSeason);
    prepareNewMatch(entry.edit.currentMatch);
}

}  // namespace

int readOpenedMatches() {
    int count = loadMatches(legacyTeam);
    if (count < 0) {
        // The header's slot must never take a match.
        matchList.slots[0] = MatchRecord{};
        matchList.matchCount = 0;
    }
    return count;
}

// The recovery when the player's file is missing: after the DISK READ ERROR
// the file is made anew with the header record only.
void openPlayerFile() {
    if (openCurrentPlayerFile(legacyTeam) == PlayerFileOpen::opened) return;
    if (openCurrentPlayerFile(legacyTeam) == PlayerFileOpen::opened) CT_FAIL(io::fileNotFound);
    closeTeamRecords(teamRecords);
    if (openCurrentPlayerFile(legacyTeam) == PlayerFileOpen::opened) {
        showConfigurationProblem();
        moveCursor(1, 24);
        showCursor();
        stopProgram(0);
    }
    showDiskReadError(roster, DiskReadErrorKind::notFound);
    loadTeamRecords(teamRecords);
    if (auto name = playerFileName(currentPlayerId(roster))) createPlayerFile(currentPlayerId(roster));
    startEmptyMatchList(legacyTeam);
}

void loadPlayerMatches() {
    openPlayerFile();
    if (playerFile.file.isOpen() && readOpenedMatches() < 0) showDiskReadError(roster, DiskReadErrorKind::incorrectSize);
}

void prepareNewMatch(int slot) {
    MatchRecord& r = matchSlot(slot);
    r = MatchRecord{};
    r.season = static_cast<uint8_t>(setup.currentSeason);
    r.opponent.assign(entry.lastSchool);
    r.date.assign(entry.lastDate);
}

void moveToPlayer(bool stay) {
    entry.edit.currentMatch = 1;
    if (!stay) advanceToNextPlayer();
    if (roster.currentPlayer < 1 || roster.currentPlayer > roster.rosterCount)
        standAtEndOfRoster();
    else
        standOnPlayer();
    entry.loadedKey = dateKey(currentMatch().date.text());
    entry.edit.currentField = -1;
    showMatch(entry.edit.currentMatch);
    showHeader();
    goToFirstField();
}

void enterMatchStatistics() {
    saveScreen(screenState.screenBuffer3);
    screenState.menuRedraw = false;
    showMessageBox("Opening appropriate files, please wait...");
    hideCursor();
    entry = EntryState{};
    loadRoster(roster);
    loadTeamRecords(teamRecords);
    drawEntryScreen();
    showCursor();
    keys.clockEnabled = true;
    matchList.editingExisting = false;
    bool carryOn = true;
    while (carryOn) {
        entry.edit.matchChanged = false;
        entry.edit.currentField = -1;
        moveToPlayer(false);
        setColorSlot(slotMain);
        cursorBack();
        carryOn = entryLoop();
    }
    closeTeamRecords(teamRecords);
    hideCursor();
    keys.clockEnabled = false;
    releaseMatches(matchList);
    releaseRoster(roster);
    entry.endOfRoster = false;
    restoreScreen(screenState.screenBuffer3);
}

}  // namespace ct
