/*
 * Runs one visit of the match entry screen. enterMatchStatistics saves the menu's screen area and
 * gives a fresh EntryScreen to runEntryScreen. That function loads the roster and team records,
 * draws the form, and then moves to the next player and runs entryLoop until entryLoop returns
 * false. moveToPlayer either stands past the last player with a held, empty match list, or loads
 * the player's matches and prepares a new match after the last one. openPlayerFile makes a
 * player's file anew when it cannot be opened.
 */
#include "entry/entry_screen.h"

#include "data/file_set.h"
#include "data/match_record.h"
#include "data/player_file.h"
#include "data/roster.h"
#include "data/setup.h"
#include "entry/entry_commands.h"
#include "entry/entry_edit.h"
#include "entry/entry_form.h"
#include "records/team_records.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "dialogs/file_problems.h"
#include "base/program.h"
#include "data/io_error.h"
#include "data/team.h"
#include "dialogs/team_files.h"

namespace ct {

namespace {

// Players the form comes to by itself: active, and with an ID that can
// name a player file.
bool comesUpByItself(const Team& team, int player) {
    // Player numbers count from 1 and roster entries from 0, so the player must lie in 1 to
    // rosterCount.
    const RosterEntry& e = team.roster.entries[static_cast<size_t>(player - 1)];
    return isActive(e) && playerFileName(e.id).has_value();
}

void advanceToNextPlayer(Team& team) {
    int& p = team.roster.currentPlayer;
    const int count = team.roster.rosterCount;
    // Stops at the next player who comes up by himself, or at rosterCount + 1, which moveToPlayer
    // takes as END OF ROSTER. With 10 players, current 9 and player 10 inactive, p goes to 10 and
    // then to 11; from 11 it stays at 11.
    do {
        p = std::min(p + 1, count + 1);
    } while (p <= count && !comesUpByItself(team, p));
}

void standAtEndOfRoster(EntryScreen& screen) {
    EntryState& state = screen.state;
    MatchList& matches = screen.team.matchList;
    state.edit.currentMatch = 0;
    releaseMatches(matches);
    matches.held = true;
    matches.playerName = endOfRosterText;
    prepareNewMatch(screen, 0);
    state.seasonLabelText = seasonLabel(screen.team.setup.currentSeason);
    // lastSchool is blanked only after slot 0 has been prepared, so the blank first reaches the
    // next new match.
    state.lastSchool = std::string(15, ' ');
    state.endOfRoster = true;
}

void standOnPlayer(EntryScreen& screen) {
    EntryState& state = screen.state;
    state.endOfRoster = false;
    loadPlayerMatches(screen.team);
    // The new match takes the slot after the last loaded one; with 7 matches loaded, the form
    // shows slot 8.
    state.edit.currentMatch = screen.team.matchList.matchCount + 1;
    state.seasonLabelText = seasonLabel(screen.team.setup.currentSeason);
    prepareNewMatch(screen, state.edit.currentMatch);
}

// The recovery when the player's file is missing: after the DISK READ ERROR
// the file is made anew with the header record only.
void openPlayerFile(Team& team) {
    if (openCurrentPlayerFile(team) == PlayerFileOpen::opened) return;
    if (openCurrentPlayerFile(team) == PlayerFileOpen::opened) CT_FAIL(io::fileNotFound);
    // The team records are closed before the third attempt and are loaded again only after the
    // DISK READ ERROR has been shown.
    closeTeamRecords(team.records);
    if (openCurrentPlayerFile(team) == PlayerFileOpen::opened) {
        // A file that opens only once the records are closed ends the program with code 0, after
        // the configuration message.
        showConfigurationProblem();
        moveCursor(1, 24);
        showCursor();
        stopProgram(0);
    }
    showDiskReadError(team.roster, DiskReadErrorKind::notFound);
    loadTeamRecords(team.records);
    // The file is made only when the current player's ID gives a file name; the match list starts
    // empty either way.
    if (auto name = playerFileName(currentPlayerId(team.roster))) createPlayerFile(currentPlayerId(team.roster));
    startEmptyMatchList(team);
}

// Player after player until the user leaves the screen.
void runEntryScreen(EntryScreen& screen) {
    Team& team = screen.team;
    loadRoster(team.roster);
    loadTeamRecords(team.records);
    drawEntryScreen(team);
    showCursor();
    enableClock(true);
    team.matchList.editingExisting = false;
    bool carryOn = true;
    while (carryOn) {
        // Each pass starts with an unchanged match and no field entered.
        screen.state.edit.matchChanged = false;
        screen.state.edit.currentField = -1;
        moveToPlayer(screen, PlayerMove::next);
        setColorSlot(slotMain);
        cursorBack(screen);
        carryOn = entryLoop(screen);
    }
    closeTeamRecords(team.records);
    hideCursor();
    enableClock(false);
    releaseMatches(team.matchList);
    releaseRoster(team.roster);
}

}  // namespace

int readOpenedMatches(Team& team) {
    int count = loadMatches(team);
    if (count < 0) {
        // The header's slot must never take a match.
        team.matchList.slots[0] = MatchRecord{};
        team.matchList.matchCount = 0;
    }
    // A negative count is returned unchanged, so that loadPlayerMatches can show the
    // incorrect-size error.
    return count;
}

void loadPlayerMatches(Team& team) {
    openPlayerFile(team);
    if (team.playerFile.file.isOpen() && readOpenedMatches(team) < 0)
        showDiskReadError(team.roster, DiskReadErrorKind::incorrectSize);
}

void prepareNewMatch(EntryScreen& screen, int slot) {
    MatchRecord& r = matchSlot(screen, slot);
    r = MatchRecord{};
    // A new match takes the current season, and it takes the screen's lastSchool and lastDate as
    // its opponent and date.
    r.season = static_cast<uint8_t>(screen.team.setup.currentSeason);
    r.opponent.assign(screen.state.lastSchool);
    r.date.assign(screen.state.lastDate);
}

void moveToPlayer(EntryScreen& screen, PlayerMove move) {
    const RosterState& players = screen.team.roster;
    EntryState& state = screen.state;
    state.edit.currentMatch = 1;
    if (move == PlayerMove::next) advanceToNextPlayer(screen.team);
    if (players.currentPlayer < 1 || players.currentPlayer > players.rosterCount)
        standAtEndOfRoster(screen);
    else
        standOnPlayer(screen);
    // The key is taken after the new match has been prepared, so it belongs to the match the form
    // now shows.
    state.loadedKey = dateKey(currentMatch(screen).date.text());
    state.edit.currentField = -1;
    showMatch(screen, state.edit.currentMatch);
    showHeader(screen);
    goToFirstField(screen);
}

void enterMatchStatistics(Team& team) {
    // Area 3 is restored only when the screen ends, so the menu comes back as it was.
    saveScreen(saveArea(3));
    keepMenuImage();
    showMessageBox("Opening appropriate files, please wait...");
    hideCursor();
    // The screen's own state starts afresh with every visit.
    EntryScreen screen{team, EntryState{}};
    runEntryScreen(screen);
    restoreScreen(saveArea(3));
}

}  // namespace ct
