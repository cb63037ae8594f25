/*
 * Runs the match entry screen's key loop. entryLoop waits for a key with the clock shown and
 * routes it: function and arrow keys go through a scan-code table, Esc quits, Ctrl-A and Ctrl-D
 * set activation, and other keys edit the current field. Any command that leaves the match on
 * screen goes through leavePlayer, which saves a changed match if the user agrees and otherwise
 * puts back the called-up copy. Popups are taken down from screen area 1, or area 2 for the season
 * list, before the cursor is restored. The loop returns true to move to the next player and false
 * to leave the screen.
 */
#include "entry/entry_commands.h"

#include <array>
#include <string>

#include "data/match_record.h"
#include "data/roster.h"
#include "data/setup.h"
#include "data/io_error.h"
#include "data/team.h"
#include "dialogs/popups.h"
#include "entry/entry_help.h"
#include "dialogs/roster_window.h"
#include "entry/entry_edit.h"
#include "entry/entry_form.h"
#include "entry/entry_save.h"
#include "entry/entry_screen.h"
#include "platform/platform.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "dialogs/team_files.h"

namespace ct {

namespace {

// none keeps entryLoop running; nextPlayer makes it return true; leaveScreen makes it return
// false.
enum class LoopEnd { none, nextPlayer, leaveScreen };

// Lies above any match count and any season number, so every ask loop that starts from it asks at
// least once.
constexpr int askAgain = 9999;

RosterEntry& currentRosterEntry(Team& team) {
    // currentPlayer is 1-based, so it must be at least 1 here.
    return team.roster.entries[static_cast<size_t>(team.roster.currentPlayer - 1)];
}

void restorePopupScreen() { restoreScreen(saveArea(1)); }

// A popup that any key takes down.
void waitAndRestore() {
    waitForKeyWithClock();
    restorePopupScreen();
}

// A called-up match the coach did not save goes back to what the file holds,
// so that no later save of another match writes the refused change.
void dropUnsavedChanges(EntryScreen& screen) {
    const MatchList& matches = screen.team.matchList;
    // Only a called-up match still held in memory has a copy to go back to.
    if (!matches.editingExisting || !matches.held) return;
    int n = screen.state.edit.currentMatch;
    if (n < 1 || n > matches.matchCount) return;
    // calledUp is the copy taken in showCalledUpMatch when the match was called up.
    matchSlot(screen, n) = screen.state.calledUp;
    screen.state.edit.matchChanged = false;
    showMatch(screen, n, SeasonLabelFrom::shownMatch);
}

bool askSaveCurrentMatch(EntryState& state) {
    // At END OF ROSTER there is no match to save, so nothing is asked.
    if (state.endOfRoster) return false;
    openPrompt(PromptKind::verifySave);
    uint8_t answer = 0;
    while (answer != 'Y' && answer != 'N') {
        waitForKeyWithClock();
        // Extended keys become 0 and are ignored, and upperCase lets lower-case y and n answer
        // too.
        answer = lastKeyExtended() ? 0 : upperCase(lastKey());
    }
    restorePopupScreen();
    state.answeredYes = answer == 'Y';
    showCursor();
    return state.answeredYes;
}

// Before the match on the screen is left: asks to save it when it was
// changed. False only when the save the user asked for failed.
bool leavePlayer(EntryScreen& screen) {
    EntryState& state = screen.state;
    state.savedFrom = state.savedTo = 0;
    // The player's file is closed as soon as his matches are read.
    if (!state.edit.matchChanged) return true;
    hideCursor();
    // Yes saves the match, and the result is that of the save. No discards the changes.
    if (askSaveCurrentMatch(state)) return saveMatch(screen);
    dropUnsavedChanges(screen);
    return true;
}

bool findPlayerById(Team& team, const std::string& id) {
    // A nonzero index means the ID was found; that index becomes the 1-based current player.
    if (int i = rosterIndexOf(team.roster, id)) {
        team.roster.currentPlayer = i;
        // The found player opens on a new match rather than a called-up one.
        team.matchList.editingExisting = false;
        return true;
    }
    return false;
}

void setPlayerActive(EntryScreen& screen, bool active) {
    if (screen.state.endOfRoster) return;
    Team& team = screen.team;
    saveScreen(saveArea(1));
    showMessageBox(team.matchList.playerName + (active ? " is now ACTIVATED..." : " is now being DE-ACTIVATED..."));
    RosterEntry& e = currentRosterEntry(team);
    e.active = active;
    // Both the flag and the stored byte are set so the saved roster matches the flag.
    e.activeByte = active ? 1 : 0;
    platform().delay(1000);
    saveRoster(team.roster);
    restorePopupScreen();
    cursorBack(screen);
}

LoopEnd help(EntryScreen& screen) {
    showFieldHelp(screen.state);
    cursorBack(screen);
    waitAndRestore();
    return LoopEnd::none;
}

LoopEnd find(EntryScreen& screen) {
    openPrompt(PromptKind::findPlayer);
    clearInputField(50, 17, 4);
    std::string id;
    uint8_t keyCode = 0;
    readText(id, keyCode, 4);
    restorePopupScreen();
    // Esc leaves the current player and match untouched.
    if (keyCode == key::escape) {
        cursorBack(screen);
        return LoopEnd::none;
    }
    bool wasOnPlayer = !screen.state.endOfRoster;
    // A refused save keeps the user on the current player.
    if (wasOnPlayer && !leavePlayer(screen)) {
        cursorBack(screen);
        return LoopEnd::none;
    }
    // Only the first four characters are matched.
    if (findPlayerById(screen.team, id.substr(0, 4))) {
        showCursor();
        moveToPlayer(screen, PlayerMove::stay);
        screen.state.edit.matchChanged = false;
    } else {
        // A save on the way released the player's matches: take them up again.
        if (wasOnPlayer && !screen.team.matchList.held) moveToPlayer(screen, PlayerMove::stay);
        showFieldError(99, 2);
        // entryLoop takes the popup down at the next key read.
        screen.state.edit.errorShown = true;
    }
    goToFirstField(screen);
    return LoopEnd::none;
}

LoopEnd save(EntryScreen& screen) { return saveMatch(screen) ? LoopEnd::nextPlayer : LoopEnd::none; }

// Asks for a match number until one of the player's matches, 0 or Esc (-1).
int askMatchNumber(const MatchList& matches, PromptKind kind, int column, int row) {
    int n = askAgain;
    // Ends on 0, on -1 for Esc, or on a valid match. With 5 matches, typing 7 asks again.
    while (n > matches.matchCount) {
        openPrompt(kind);
        clearInputField(column, row, 3);
        playSweep(200, 205, 1, 2, 1, 50);
        setColorSlot(slotEditArea);
        showCursor();
        n = readNumber(3);
        restorePopupScreen();
    }
    return n;
}

LoopEnd remove(EntryScreen& screen) {
    int n = askMatchNumber(screen.team.matchList, PromptKind::deleteMatch, 54, 16);
    if (n <= 0) {
        cursorBack(screen);
        return LoopEnd::none;
    }
    if (!leavePlayer(screen)) return LoopEnd::none;
    // The number is passed through matchNumberAfterSave because leavePlayer may have just saved.
    removeMatch(screen, matchNumberAfterSave(screen.state, n));
    screen.state.edit.matchChanged = false;
    goToFirstField(screen);
    return LoopEnd::none;
}

LoopEnd next(EntryScreen& screen) { return leavePlayer(screen) ? LoopEnd::nextPlayer : LoopEnd::none; }

LoopEnd rename(EntryScreen& screen) {
    openPrompt(PromptKind::changeName);
    clearInputField(36, 17, 25);
    std::string name;
    uint8_t keyCode = 0;
    readText(name, keyCode, 25);
    name = trimTrailingBlanks(name);
    MatchList& matches = screen.team.matchList;
    if (keyCode != key::escape) {
        matches.playerName = name;
        currentRosterEntry(screen.team).name = name;
        screen.state.rosterChanged = true;
        screen.state.edit.matchChanged = true;
    }
    restorePopupScreen();
    clearInputField(8, 6, 25);
    writeInSlot(8, 6, matches.playerName, slotEditArea);
    cursorBack(screen);
    return LoopEnd::none;
}

LoopEnd changeSeason(EntryScreen& screen) {
    // The season list itself saves no screen, so it is kept here in area 2, apart from area 1.
    saveScreen(saveArea(2));
    enableClock(false);
    openPrompt(PromptKind::seasonListEntry);
    writeAt(73, 3, "F7");
    int s = askAgain;
    // Seasons are 0 to 99; 0 is not offered here.
    while ((s < 1 || s > 99) && lastKey() != key::escape) {
        clearInputField(49, 21, 2);
        setColorSlot(slotEditArea);
        s = readNumber(2);
    }
    restoreScreen(saveArea(2));
    if (lastKey() != key::escape) {
        currentMatch(screen).season = static_cast<uint8_t>(s);
        screen.state.seasonLabelText = seasonLabel(s);
        writeInSlot(44, 6, screen.state.seasonLabelText, slotEditArea);
        screen.state.edit.matchChanged = true;
    }
    cursorBack(screen);
    enableClock(true);
    return LoopEnd::none;
}

void showCalledUpMatch(EntryScreen& screen, int n) {
    EntryState& state = screen.state;
    screen.team.matchList.editingExisting = true;
    state.edit.matchChanged = false;
    state.edit.currentMatch = n;
    // The key is taken from the date as loaded, before any editing.
    state.loadedKey = dateKey(matchSlot(screen, n).date.text());
    state.calledUp = matchSlot(screen, n);
    showMatch(screen, n, SeasonLabelFrom::shownMatch);
    goToFirstField(screen);
}

LoopEnd callUpMatch(EntryScreen& screen) {
    EntryState& state = screen.state;
    MatchList& matches = screen.team.matchList;
    // What is typed into the field stays with the match it was typed into.
    storeField(screen, state.edit.currentMatch);
    showCursor();
    int n = askMatchNumber(matches, PromptKind::changeMatch, 49, 17);
    // 0 or Esc returns to a new, empty match numbered one past the last.
    if (n <= 0) {
        dropUnsavedChanges(screen);
        matches.editingExisting = false;
        state.edit.currentMatch = matches.matchCount + 1;
        state.loadedKey = dateKey(currentMatch(screen).date.text());
        showMatch(screen, state.edit.currentMatch, SeasonLabelFrom::shownMatch);
        goToFirstField(screen);
        return LoopEnd::none;
    }
    if (!leavePlayer(screen)) return LoopEnd::none;
    // After a save, the matches are no longer held in memory.
    if (!matches.held) {
        // The save released the matches: read the saved file again.
        loadPlayerMatches(screen.team);
        prepareNewMatch(screen, matches.matchCount + 1);
        n = matchNumberAfterSave(state, n);
        // If the number no longer names a match after the reload, the player is shown afresh
        // instead.
        if (n > matches.matchCount) {
            moveToPlayer(screen, PlayerMove::stay);
            return LoopEnd::none;
        }
    }
    showCalledUpMatch(screen, n);
    return LoopEnd::none;
}

LoopEnd keyDefinitions(EntryScreen& screen) {
    hideCursor();
    showSpecialKeys();
    waitAndRestore();
    cursorBack(screen);
    showCursor();
    return LoopEnd::none;
}

LoopEnd showRoster(EntryScreen& screen) {
    showRosterWindow(screen.team.roster, "F10");
    cursorBack(screen);
    showCursor();
    return LoopEnd::none;
}

LoopEnd quit(EntryScreen& screen) {
    // At END OF ROSTER there is no match to save, so Esc leaves at once.
    if (screen.state.endOfRoster) return LoopEnd::leaveScreen;
    return leavePlayer(screen) ? LoopEnd::leaveScreen : LoopEnd::none;
}

template <MoveKey direction>
LoopEnd move(EntryScreen& screen) {
    moveInField(screen, direction);
    return LoopEnd::none;
}

struct EntryCommand {
    uint8_t scanCode;
    bool needsPlayer;  // does nothing at END OF ROSTER
    LoopEnd (*run)(EntryScreen&);
};

// Scan codes 59 to 68 are the PC keys F1 to F10, listed in order.
const std::array<EntryCommand, 14> entryCommands = {{
    {59, false, help},
    {60, false, find},
    {61, true, save},
    {62, true, remove},
    {63, true, next},
    {64, true, rename},
    {65, false, changeSeason},
    {66, true, callUpMatch},
    {67, false, keyDefinitions},
    {68, false, showRoster},
    {key::right, false, move<moveRight>},
    {key::left, false, move<moveLeft>},
    {key::up, false, move<moveUp>},
    {key::down, false, move<moveDown>},
}};

LoopEnd runExtendedKey(EntryScreen& screen, uint8_t scanCode) {
    // The first entry with the scan code runs. Unknown scan codes do nothing, and so do commands
    // that need a player when at END OF ROSTER.
    for (const EntryCommand& command : entryCommands) {
        if (command.scanCode != scanCode) continue;
        if (command.needsPlayer && screen.state.endOfRoster) return LoopEnd::none;
        return command.run(screen);
    }
    return LoopEnd::none;
}

LoopEnd runKey(EntryScreen& screen) {
    if (lastKeyExtended()) return runExtendedKey(screen, lastScanCode());
    uint8_t k = upperCase(lastKey());
    if (k == key::escape) return quit(screen);
    if (k == key::ctrlA || k == key::ctrlD) {
        setPlayerActive(screen, k == key::ctrlA);
        return LoopEnd::none;
    }
    editWithKey(screen, k);
    return LoopEnd::none;
}

// An ERROR popup stays until the next key, which does nothing else.
void takeDownError(EntryScreen& screen) {
    waitAndRestore();
    screen.state.edit.errorShown = false;
    showCursor();
    cursorBack(screen);
}

}  // namespace

bool entryLoop(EntryScreen& screen) {
    EntryState& state = screen.state;
    // Each entry starts on a new match, with no roster change recorded and no error shown.
    screen.team.matchList.editingExisting = false;
    state.rosterChanged = false;
    state.edit.errorShown = false;
    redrawClockDate();
    for (;;) {
        showClock();
        // The sound plays on every pass while at END OF ROSTER.
        if (state.endOfRoster) playSweep(840, 840, 1, 30, 2, 50);
        // An ERROR popup is taken down before the next key is read for a command.
        if (state.edit.errorShown) takeDownError(screen);
        showCursor();
        waitForKeyWithClock();
        LoopEnd end = runKey(screen);
        if (end != LoopEnd::none) return end == LoopEnd::nextPlayer;
    }
}

}  // namespace ct
