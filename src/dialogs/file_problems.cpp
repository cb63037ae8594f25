/*
 * Draws two fixed screens about files. The first tells the user how to add FILES = 12 to
 * CONFIG.SYS. The second is the DISK READ ERROR box, naming the current player whose file is
 * missing or of the wrong size. The first screen draws inside a window and then returns the window
 * to the full screen. The second saves screen area 4, hides the cursor, waits for any key and then
 * restores both.
 */
#include "dialogs/file_problems.h"

#include <string>
#include <string_view>
#include <vector>

#include "data/file_set.h"
#include "data/roster.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"

namespace ct {

namespace {

constexpr std::string_view supportLine = " If you need help, call your Court-Tally support";

const std::vector<std::string_view> configurationProblemLines = {
    "  If you already have a CONFIG.SYS file on your",
    "  DOS diskette or Hard drive, you need to modify",
    "  it using your favorite editor or EDLIN (see your",
    "  DOS users manual) by adding the line:",
    "",
    "                FILES = 12",
    "",
    "  Once done, re-boot your computer.",
    "",
    "  If you do not have a CONFIG.SYS file, do the",
    "  following:",
    "",
};

}  // namespace

void showConfigurationProblem() {
    setColorSlot(slotMenu);
    clearArea(10, 3, 60, 20);
    setColorSlot(slotKeyHighlight);
    setWindow(15, 5, 65, 22);
    clearWindow();
    writeLine("");
    writeLine("              CONFIGURATION PROBLEM");
    setColorSlot(slotEditArea);
    writeLine("");
    for (auto line : configurationProblemLines) writeLine(line);
    // The command is the data suffix without its first character, followed by " C".
    writeLine("    At the prompt below, type: " + std::string(dataSuffix.substr(1)) + " C");
    writeLine("");
    setColorSlot(slotKeyHighlight);
    writeText(supportLine);
    // Later output would otherwise stay confined to the message window.
    setWindow(1, 1, screenColumns, screenRows);
}

void showDiskReadError(const RosterState& roster, DiskReadErrorKind kind) {
    saveScreen(saveArea(4));
    hideCursor();
    setColorSlot(slotMenu);
    openPanel({.middle = 3, .width = 52});
    writeCentered(10, "DISK READ ERROR");
    writeCentered(16, "Press any key");
    std::string name;
    // With no current player the name stays empty, and the line reads "File for  not found", with
    // two blanks.
    if (roster.currentPlayer >= 1 && roster.currentPlayer <= roster.rosterCount)
        name = trimTrailingBlanks(roster.entries[static_cast<size_t>(roster.currentPlayer - 1)].name);
    writeCentered(13, "File for " + name + (kind == DiskReadErrorKind::notFound ? " not found" : " incorrect size"));
    playSweep(840, 840, 1, 30, 2, 50);
    readWholeKey();
    showCursor();
    restoreScreen(saveArea(4));
}

}  // namespace ct
