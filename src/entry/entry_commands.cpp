#include "entry/entry_commands.h"

#include <array>

#include "data/match_record.h"
#include "data/roster.h"
#include "data/setup.h"
#include "data/io_error.h"
#include "dialogs/popups.h"
#include "entry/entry_help.h"
#include "dialogs/roster_window.h"
#include "entry/entry_edit.h"
#include "entry/entry_form.h"
#include "entry/entry_save.h"
#include "entry/entry_screen.h"
#include "entry/entry_state.h"
#include "platform/platform.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"

namespace ct {

namespace {

enum class LoopEnd { none, nextPlayer, leaveScreen };

constexpr int askAgain = 9999;

RosterEntry& currentRosterEntry() { return roster.entries[static_cast<size_t>(roster.currentPlayer - 1)]; }

void restorePopupScreen() { restoreScreen(screenState.screenBuffer1); }

// A popup that any key takes down.
void waitAndRestore() {
    waitForKeyWithClock();
    restorePopupScreen();
}

LoopEnd help() {
    showFieldHelp(entry.edit.currentField);
    cursorBack();
    waitAndRestore();
    return LoopEnd::none;
}

LoopEnd find() {
    openPrompt(PromptKind::findPlayer);
    clearInputField(50, 17, 4);
    std::string id;
    readText(id, keys.lastKey, 4);
    restorePopupScreen();
    if (keys.lastKey == key::escape) {
        cursorBack();
        return LoopEnd::none;
    }
    bool wasOnPlayer = !entry.endOfRoster;
    if (wasOnPlayer && !leavePlayer()) {
        cursorBack();
        return LoopEnd::none;
    }
    if (findPlayerById(id.substr(0, 4))) {
        showCursor();
        moveToPlayer(true);
        entry.edit.matchChanged = false;
    } else {
        // A save on the way released the player's matches: take them up again.
        if (wasOnPlayer && !matchList.held) moveToPlayer(true);
        showFieldError(99, 2);
        entry.edit.errorShown = true;
    }
    goToFirstField();
    return LoopEnd::none;
}

LoopEnd save() { return saveMatch() ? LoopEnd::nextPlayer : LoopEnd::none; }

// Asks for a match number until one of the player's matches, 0 or Esc (-1).
int askMatchNumber(PromptKind kind, int column, int row) {
    int n = askAgain;
    while (n > matchList.matchCount) {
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

LoopEnd remove() {
    int n = askMatchNumber(PromptKind::deleteMatch, 54, 16);
    if (n <= 0) {
        cursorBack();
        return LoopEnd::none;
    }
    if (!leavePlayer()) return LoopEnd::none;
    removeMatch(matchNumberAfterSave(n));
    entry.edit.matchChanged = false;
    goToFirstField();
    return LoopEnd::none;
}

LoopEnd next() { return leavePlayer() ? LoopEnd::nextPlayer : LoopEnd::none; }

LoopEnd rename() {
    openPrompt(PromptKind::changeName);
    clearInputField(36, 17, 25);
    std::string name;
    readText(name, keys.lastKey, 25);
    name = trimTrailingBlanks(name);
    if (keys.lastKey != key::escape) {
        matchList.playerName = name;
        currentRosterEntry().name = name;
        entry.rosterChanged = true;
        entry.edit.matchChanged = true;
    }
    restorePopupScreen();
    clearInputField(8, 6, 25);
    writeInSlot(8, 6, matchList.playerName, slotEditArea);
    cursorBack();
    return LoopEnd::none;
}

LoopEnd changeSeason() {
    saveScreen(screenState.screenBuffer2);
    keys.clockEnabled = false;
    openPrompt(PromptKind::seasonListEntry);
    writeAt(73, 3, "F7");
    int s = askAgain;
    // Seasons are 0 to 99; 0 is not offered here.
    while ((s < 1 || s > 99) && keys.lastKey != key::escape) {
        clearInputField(49, 21, 2);
        setColorSlot(slotEditArea);
        s = readNumber(2);
    }
    restoreScreen(screenState.screenBuffer2);
    if (keys.lastKey != key::escape) {
        currentMatch().season = static_cast<uint8_t>(s);
        entry.seasonLabelText = seasonLabel(s);
        writeInSlot(44, 6, entry.seasonLabelText, slotEditArea);
        entry.edit.matchChanged = true;
    }
    cursorBack();
    keys.clockEnabled = true;
    return LoopEnd::none;
}

void showCalledUpMatch(int n) {
    matchList.editingExisting = true;
    entry.edit.matchChanged = false;
    entry.edit.currentMatch = n;
    entry.loadedKey = dateKey(matchSlot(n).date.text());
    entry.calledUp = matchSlot(n);
    showMatch(n, true);
    goToFirstField();
}

LoopEnd callUpMatch() {
    // What is typed into the field stays with the match it was typed into.
    storeField(entry.edit.currentMatch);
    showCursor();
    int n = askMatchNumber(PromptKind::changeMatch, 49, 17);
    if (n <= 0) {
        dropUnsavedChanges();
        matchList.editingExisting = false;
        entry.edit.currentMatch = matchList.matchCount + 1;
        entry.loadedKey = dateKey(currentMatch().date.text());
        showMatch(entry.edit.currentMatch, true);
        goToFirstField();
        return LoopEnd::none;
    }
    if (!leavePlayer()) return LoopEnd::none;
    if (!matchList.held) {
        // The save released the matches: read the saved file again.
        loadPlayerMatches();
        prepareNewMatch(matchList.matchCount + 1);
        n = matchNumberAfterSave(n);
        if (n > matchList.matchCount) {
            moveToPlayer(true);
            return LoopEnd::none;
        }
    }
    showCalledUpMatch(n);
    return LoopEnd::none;
}

LoopEnd keyDefinitions() {
    hideCursor();
    showSpecialKeys();
    waitAndRestore();
    cursorBack();
    showCursor();
    return LoopEnd::none;
}

LoopEnd showRoster() {
    showRosterWindow(roster, "F10");
    cursorBack();
    showCursor();
    return LoopEnd::none;
}

LoopEnd quit() {
    if (entry.endOfRoster) return LoopEnd::leaveScreen;
    return leavePlayer() ? LoopEnd::leaveScreen : LoopEnd::none;
}

struct EntryCommand {
    uint8_t scanCode;
    bool needsPlayer;  // does nothing at END OF ROSTER
    LoopEnd (*run)();
};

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
    {key::right, false, [] { moveInField(moveRight); return LoopEnd::none; }},
    {key::left, false, [] { moveInField(moveLeft); return LoopEnd::none; }},
    {key::up, false, [] { moveInField(moveUp); return LoopEnd::none; }},
    {key::down, false, [] { moveInField(moveDown); return LoopEnd::none; }},
}};

LoopEnd runExtendedKey(uint8_t scanCode) {
    for (const EntryCommand& command : entryCommands) {
        if (command.scanCode != scanCode) continue;
        if (command.needsPlayer && entry.endOfRoster) return LoopEnd::none;
        return command.run();
    }
    return LoopEnd::none;
}

LoopEnd runKey() {
    if (keys.lastKeyExtended) return runExtendedKey(keys.lastScanCode);
    uint8_t k = upperCase(keys.lastKey);
    if (k == key::escape) return quit();
    if (k == key::ctrlA || k == key::ctrlD) {
        setPlayerActive(k == key::ctrlA);
        return LoopEnd::none;
    }
    editWithKey(k);
    return LoopEnd::none;
}

// An ERROR popup stays until the next key, which does nothing else.
void takeDownError() {
    waitAndRestore();
    entry.edit.errorShown = false;
    showCursor();
    cursorBack();
}

}  // namespace

bool entryLoop() {
    matchList.editingExisting = false;
    entry.rosterChanged = false;
    entry.edit.errorShown = false;
    keys.clockDay = 99;
    for (;;) {
        showClock();
        if (entry.endOfRoster) playSweep(840, 840, 1, 30, 2, 50);
        if (entry.edit.errorShown) takeDownError();
        showCursor();
        waitForKeyWithClock();
        LoopEnd end = runKey();
        if (end != LoopEnd::none) return end == LoopEnd::nextPlayer;
    }
}

bool leavePlayer() {
    entry.savedFrom = entry.savedTo = 0;
    // The player's file is closed as soon as his matches are read.
    if (!entry.edit.matchChanged) return true;
    hideCursor();
    if (askSaveCurrentMatch()) return saveMatch();
    dropUnsavedChanges();
    return true;
}

// A called-up match the coach did not save goes back to what the file holds,
// so that no later save of another match writes the refused change.
void dropUnsavedChanges() {
    if (!matchList.editingExisting || !matchList.held) return;
    int n = entry.edit.currentMatch;
    if (n < 1 || n > matchList.matchCount) return;
    matchSlot(n) = entry.calledUp;
    entry.edit.matchChanged = false;
    showMatch(n, true);
}

bool askSaveCurrentMatch() {
    if (entry.endOfRoster) return false;
    openPrompt(PromptKind::verifySave);
    uint8_t answer = 0;
    while (answer != 'Y' && answer != 'N') {
        waitForKeyWithClock();
        answer = keys.lastKeyExtended ? 0 : upperCase(keys.lastKey);
    }
    restorePopupScreen();
    entry.answeredYes = answer == 'Y';
    showCursor();
    return entry.answeredYes;
}

bool findPlayerById(const std::string& id) {
    for (int i = 1; i <= roster.rosterCount; ++i) {
        if (roster.entries[static_cast<size_t>(i - 1)].id != id) continue;
        roster.currentPlayer = i;
        matchList.editingExisting = false;
        return true;
    }
    return false;
}

void setPlayerActive(bool active) {
    if (entry.endOfRoster) return;
    saveScreen(screenState.screenBuffer1);
    showMessageBox(matchList.playerName + (active ? " is now ACTIVATED..." : " is now being DE-ACTIVATED..."));
    RosterEntry& e = currentRosterEntry();
    e.active = active;
    e.activeByte = active ? 1 : 0;
    platform().delay(1000);
    saveRoster(roster);
    restorePopupScreen();
    cursorBack();
}

}  // namespace ct
