/*
 * Runs the two roster dialogs of the utility menu: adding a player under the next free four-digit
 * ID, and deleting a player found by ID. Both dialogs work on the team's roster and setup record,
 * loading the roster before a change and releasing it afterwards. An addition is refused before a
 * name is asked for when the roster is full or no IDs are left. An addition writes the advanced ID
 * counter to the setup record before it creates the player file and the roster entry; a deletion
 * saves the shortened roster before it erases the player's file. Both dialogs draw over a screen
 * saved in save area 1 and put it back when they close.
 */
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
#include "dialogs/team_files.h"
#include "dialogs/file_errors.h"

namespace ct {

namespace {

constexpr int highestId = 9999;
constexpr int brightWhite = 15;

// The rising sweep that refuses an addition or a deletion.
void soundRefusal() {
    constexpr int fromHz = 660, toHz = 770, stepHz = 10, stepMs = 1, repeats = 1, pauseMs = 1;
    playSweep(fromHz, toHz, stepHz, stepMs, repeats, pauseMs);
}

// Pads to four digits, so 7 becomes "0007", the form in which IDs are compared with roster
// entries.
std::string idText(int number) {
    char text[8];
    std::snprintf(text, sizeof text, "%04d", number);
    return text;
}

void openDialog(int rowShift) {
    saveScreen(saveArea(1));
    keepMenuImage();
    showCursor();
    setColorSlot(slotWindow1);
    openPanel({.middle = 5, .width = 42, .xShift = 15, .yShift = rowShift});
}

void closeDialog() {
    restoreScreen(saveArea(1));
    hideCursor();
}

// An ID counts as taken when a roster entry holds it or when a player file for it already exists
// on disk, so a file left without a roster entry is not handed out again.
bool idTaken(const RosterState& players, const std::string& id) {
    for (int i = 0; i < players.rosterCount; ++i)
        if (players.entries[static_cast<size_t>(i)].id == id) return true;
    auto name = playerFileName(id);
    return name && platform().files().exists(*name);
}

// The counter's number, or the first one after it that no player has: a
// counter set back (a folder started again over its players, or a counter
// of 0, which is no ID) must never hand out the file of another player.
// Needs the roster and the setup record loaded.
int nextFreeId(const Team& team) {
    // A counter of 0 starts at 1. Example: counter 0 with 0001 and 0002 taken gives 3. When every
    // number up to 9999 is taken the result is 10000, which callers read as none left.
    int number = std::max<int>(team.setup.record.nextId, 1);
    while (number <= highestId && idTaken(team.roster, idText(number))) ++number;
    return number;
}

// A full roster or no ID number left: the dialog says so and nothing is written.
bool refuseAddition(Team& team) {
    // The roster and setup are loaded here only for the check and released again; appendPlayer
    // loads them afresh once a name has been entered.
    loadRoster(team.roster);
    openSetupFile(team.setup);
    bool full = team.roster.rosterCount >= rosterCapacity;
    bool noNumbers = nextFreeId(team) > highestId;
    releaseRoster(team.roster);
    if (!full && !noNumbers) return false;
    setColorSlot(slotWindow1);
    writeCenteredShifted(16, full ? "The roster is full (100 players)." : "No ID numbers are left (9999 used).", 15);
    writeCenteredShifted(19, "    Press any key    ", 15);
    hideCursor();
    soundRefusal();
    readLetterKey();
    return true;
}

void appendPlayer(Team& team, const std::string& name) {
    RosterState& players = team.roster;
    loadRoster(players);
    openSetupFile(team.setup);
    writeAt(44, 19, "Adding name to Roster...");
    int number = nextFreeId(team);
    // The counter is advanced and written before the file and the roster entry exist, pointing
    // past the ID just handed out; with 0003 handed out it stores 4.
    team.setup.record.nextId = static_cast<uint16_t>(number + 1);
    writeSetupRecord(team.setup);
    std::string id = idText(number);
    createPlayerFile(id);
    // entries is indexed from 0, so the new entry goes at rosterCount; refuseAddition has already
    // checked that the count is below rosterCapacity.
    players.entries[static_cast<size_t>(players.rosterCount)] = makeRosterEntry(id, name);
    ++players.rosterCount;
    saveRoster(players);
    releaseRoster(players);
}

void erasePlayerFile(const std::string& id) {
    auto name = playerFileName(id);
    if (!name) return;
    // A file that is already gone is reported as io::ok, so it does not count as a failed erase.
    retryIo([&] {
        int code = platform().files().erase(*name);
        return code == io::fileNotFound ? io::ok : code;
    });
}

// index is 1-based: each later entry moves down one slot and the last slot is cleared. Example:
// three entries and index 2 give entries[1] = entries[2], entries[2] emptied, and a count of 2.
void removeEntry(RosterState& players, int index) {
    for (int i = index; i < players.rosterCount; ++i)
        players.entries[static_cast<size_t>(i - 1)] = players.entries[static_cast<size_t>(i)];
    players.entries[static_cast<size_t>(players.rosterCount - 1)] = RosterEntry{};
    --players.rosterCount;
}

// Asks Y/N for the found player and deletes on Y.
void confirmDeletion(Team& team, int index) {
    RosterState& players = team.roster;
    players.currentPlayer = index;
    // The ID is copied now because removeEntry will shift the entries before erasePlayerFile needs
    // it.
    std::string id = players.entries[static_cast<size_t>(index - 1)].id;
    setColorSlot(slotWindow1);
    pickForeground(brightWhite, brightWhite);
    openCurrentPlayerFile(team);
    writeCenteredShifted(16, players.entries[static_cast<size_t>(index - 1)].name, 15);
    writeAt(36, 12, "   All data on Player will be lost! ");
    writeAt(49, 20, " Delete (Y/N) ");
    // Any key other than Y or N is read and ignored.
    uint8_t answer = 0;
    while (answer != 'Y' && answer != 'N') answer = readLetterKey();
    if (answer == 'N') return;
    writeAt(40, 20, "Deleting Player from Roster...");
    removeEntry(players, index);
    // The file goes only once the roster without the player is on disk.
    bool saved = saveRoster(players);
    // The player file opened for the prompt is closed whether or not the save worked, and before
    // any erase is tried.
    if (team.playerFile.file.isOpen()) platform().files().close(team.playerFile.file);
    if (saved) erasePlayerFile(id);
}

}  // namespace

void addPlayer(Team& team) {
    openDialog(5);
    writeAt(43, 11, "     ROSTER ADDITION");
    writeAt(45, 14, "Enter Name of Player");
    writeAt(52, 19, "Esc-QUIT");
    // A refusal shows its message and waits for a key inside this dialog, which then closes
    // without reading a name.
    if (!refuseAddition(team)) {
        clearInputField(43, 16, 25);
        std::string name;
        uint8_t keyCode = 0;
        readText(name, keyCode, 25);
        if (keyCode != key::escape) {
            setColorSlot(slotWindow1);
            writeAt(50, 19, std::string(13, ' '));
            name = trimTrailingBlanks(name);
            // A name made only of blanks trims to empty and adds nothing.
            if (!name.empty()) appendPlayer(team, name);
        }
    }
    closeDialog();
}

void deletePlayer(Team& team) {
    openDialog(6);
    for (;;) {
        writeCenteredShifted(20, "              Esc-QUIT              ", 15);
        writeAt(48, 12, "ROSTER DELETION");
        writeAt(37, 15, "Enter ID Number of Player to Delete");
        clearInputField(53, 17, 4);
        std::string id;
        uint8_t keyCode = 0;
        readText(id, keyCode, 4);
        // Keeps at most four characters, the width of an ID.
        id = id.substr(0, 4);
        hideCursor();
        // The roster is loaded before the Esc check, so every way out of the loop reaches
        // releaseRoster after a load.
        loadRoster(team.roster);
        if (keyCode == key::escape) break;
        int index = rosterIndexOf(team.roster, id);
        // rosterIndexOf gives a 1-based index, where 0 means no such ID; the prompt then starts
        // again.
        if (index == 0) {
            writeInSlot(38, 20, "Player not found -- Press any key", slotWindow1);
            soundRefusal();
            readLetterKey();
            continue;
        }
        confirmDeletion(team, index);
        break;
    }
    releaseRoster(team.roster);
    // Puts back the screen saved by openDialog.
    restoreScreen(saveArea(1));
}

}  // namespace ct
