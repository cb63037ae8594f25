#include "utility/roster_maintenance.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/file_set.h"
#include "data/player_file.h"
#include "data/roster.h"
#include "data/setup.h"
#include "data/io_error.h"
#include "platform/platform.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "data/team.h"

namespace ct {

namespace {

constexpr int highestId = 9999;

std::string idText(int number) {
    char text[8];
    std::snprintf(text, sizeof text, "%04d", number);
    return text;
}

void openDialog(int rowShift) {
    saveScreen(screenState.screenBuffer1);
    screenState.menuRedraw = false;
    showCursor();
    setColorSlot(slotWindow1);
    openPanel({.middle = 5, .width = 42, .xShift = 15, .yShift = rowShift});
}

void closeDialog() {
    restoreScreen(screenState.screenBuffer1);
    hideCursor();
}

bool idTaken(const std::string& id) {
    for (int i = 0; i < roster.rosterCount; ++i)
        if (roster.entries[static_cast<size_t>(i)].id == id) return true;
    auto name = playerFileName(id);
    return name && platform().files().exists(*name);
}

// The counter's number, or the first one after it that no player has: a
// counter set back (a folder started again over its players, or a counter
// of 0, which is no ID) must never hand out the file of another player.
// Needs the roster and the setup record loaded.
int nextFreeId() {
    int number = std::max<int>(setup.record.nextId, 1);
    while (number <= highestId && idTaken(idText(number))) ++number;
    return number;
}

// A full roster or no ID number left: the dialog says so and nothing is written.
bool refuseAddition() {
    loadRoster(roster);
    openSetupFile(setup);
    bool full = roster.rosterCount >= rosterCapacity;
    bool noNumbers = nextFreeId() > highestId;
    releaseRoster(roster);
    if (!full && !noNumbers) return false;
    setColorSlot(slotWindow1);
    writeCenteredShifted(16, full ? "The roster is full (100 players)." : "No ID numbers are left (9999 used).", 15);
    writeCenteredShifted(19, "    Press any key    ", 15);
    hideCursor();
    playSweep(660, 770, 10, 1, 1, 1);
    readLetterKey();
    return true;
}

void appendPlayer(const std::string& name) {
    loadRoster(roster);
    openSetupFile(setup);
    writeAt(44, 19, "Adding name to Roster...");
    int number = nextFreeId();
    setup.record.nextId = static_cast<uint16_t>(number + 1);
    writeSetupRecord(setup);
    std::string id = idText(number);
    createPlayerFile(id);
    roster.entries[static_cast<size_t>(roster.rosterCount)] = makeRosterEntry(id, name);
    ++roster.rosterCount;
    saveRoster(roster);
    releaseRoster(roster);
}

int findPlayer(const std::string& id) {
    for (int i = 1; i <= roster.rosterCount; ++i)
        if (roster.entries[static_cast<size_t>(i - 1)].id == id) return i;
    return 0;
}

void erasePlayerFile(const std::string& id) {
    auto name = playerFileName(id);
    if (!name) return;
    retryIo([&] {
        int code = platform().files().erase(*name);
        return code == io::fileNotFound ? io::ok : code;
    });
}

void removeEntry(int index) {
    for (int i = index; i < roster.rosterCount; ++i)
        roster.entries[static_cast<size_t>(i - 1)] = roster.entries[static_cast<size_t>(i)];
    roster.entries[static_cast<size_t>(roster.rosterCount - 1)] = RosterEntry{};
    --roster.rosterCount;
}

// Asks Y/N for the found player and deletes on Y.
void confirmDeletion(int index) {
    roster.currentPlayer = index;
    std::string id = roster.entries[static_cast<size_t>(index - 1)].id;
    setColorSlot(slotWindow1);
    pickForeground(15, 15);
    openCurrentPlayerFile(legacyTeam);
    writeCenteredShifted(16, roster.entries[static_cast<size_t>(index - 1)].name, 15);
    writeAt(36, 12, "   All data on Player will be lost! ");
    writeAt(49, 20, " Delete (Y/N) ");
    uint8_t answer = 0;
    while (answer != 'Y' && answer != 'N') answer = readLetterKey();
    if (answer == 'N') return;
    writeAt(40, 20, "Deleting Player from Roster...");
    removeEntry(index);
    // The file goes only once the roster without the player is on disk.
    bool saved = saveRoster(roster);
    if (playerFile.file.isOpen()) platform().files().close(playerFile.file);
    if (saved) erasePlayerFile(id);
}

}  // namespace

void addPlayer() {
    openDialog(5);
    writeAt(43, 11, "     ROSTER ADDITION");
    writeAt(45, 14, "Enter Name of Player");
    writeAt(52, 19, "Esc-QUIT");
    if (!refuseAddition()) {
        clearInputField(43, 16, 25);
        std::string name;
        readText(name, keys.lastKey, 25);
        if (keys.lastKey != key::escape) {
            setColorSlot(slotWindow1);
            writeAt(50, 19, std::string(13, ' '));
            name = trimTrailingBlanks(name);
            if (!name.empty()) appendPlayer(name);
        }
    }
    closeDialog();
}

void deletePlayer() {
    openDialog(6);
    for (;;) {
        writeCenteredShifted(20, "              Esc-QUIT              ", 15);
        writeAt(48, 12, "ROSTER DELETION");
        writeAt(37, 15, "Enter ID Number of Player to Delete");
        clearInputField(53, 17, 4);
        std::string id;
        readText(id, keys.lastKey, 4);
        id = id.substr(0, 4);
        hideCursor();
        loadRoster(roster);
        if (keys.lastKey == key::escape) break;
        int index = findPlayer(id);
        if (index == 0) {
            writeInSlot(38, 20, "Player not found -- Press any key", slotWindow1);
            playSweep(660, 770, 10, 1, 1, 1);
            readLetterKey();
            continue;
        }
        confirmDeletion(index);
        break;
    }
    releaseRoster(roster);
    restoreScreen(screenState.screenBuffer1);
}

}  // namespace ct
