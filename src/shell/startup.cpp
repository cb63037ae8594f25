/*
 * Starts a run and keeps the program's stops in one place. startSession resets the screen, loads
 * the setup colours and printer, applies NO_COLOR and the command-line argument, then loads the
 * setup record. runStartedProgram then shows the title, loops over the main menu and ends on the
 * title screen. runGuarded wraps a run so that out-of-memory, range errors, program stops and
 * fatal failures all become a RunResult, with showFatalError drawing the failure panel.
 */
#include "shell/startup.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/file_set.h"
#include "data/io_error.h"
#include "data/roster.h"
#include "data/setup.h"
#include "dialogs/popups.h"
#include "platform/platform.h"
#include "print/printer.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "shell/menu.h"
#include "base/program.h"
#include "shell/screens.h"
#include "shell/session.h"

namespace ct {

namespace {

[[noreturn]] void writeConfigSys();

void readCommandLine(const std::string& argument);

// The "Not enough memory" stop.
[[noreturn]] void stopForMemory();

// The lines after the code: the first follows it, the others stand below.
std::vector<std::string> failureLines(int code) {
    // An unknown code gives one blank line; a code with no fatal lines gives its message in
    // parentheses.
    const DosErrorText* e = dosErrorText(code);
    if (!e) return {"                               "};
    if (e->fatalLines.empty()) return {" (" + std::string(e->message) + ")"};
    return {e->fatalLines.begin(), e->fatalLines.end()};
}

const std::vector<std::string_view> fatalHeader = {
    "                     OOPS ",
    "",
    " A small problem has developed.        ",
    "",
    " Please jot down the following numbers and call",
    " your Court-Tally support contact with them if ",
    " you cannot correct the problem yourself.      ",
    "",
    "",
};

const std::vector<std::pair<int, std::string_view>> configSysHelp = {
    {2, "CONFIGURATION HELP"},
    {4, "A CONFIG.SYS file has been created.  You now need to"},
    {5, "copy this file to either your DOS diskette, if you  "},
    {6, "are running on a floppy system, or copy this file to"},
    {7, "the root directory of your hard drive. (ie C:\\)     "},
    {9, "Once done, re-boot your computer and your computer  "},
    {10, "will be configured correctly.                       "},
    {13, "For help, call your Court-Tally support contact."},
};

// Four upper-case hex digits with leading zeros: 0x1A2 becomes "01A2".
std::string hex4(uint16_t value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%04X", value);
    return buffer;
}

}  // namespace

bool startSession(Session& session, const std::string& argument, bool forceMonochrome, RunResult& result) {
    enableClock(false);
    forgetLastKey();
    // Video is reset before the colours load, so the slot colours set by loadSetupColours are not
    // wiped afterwards.
    initVideo();
    if (!loadSetupColours(session.team.setup, session.printer)) {
        writeLine(setupFileName() + " not found!  Program Aborted.");
        showCursor();
        // Exit code 2, with the message left in the terminal.
        result = {2, true};
        return false;
    }
    // NO_COLOR adds the monochrome colours; the argument keeps its own meaning.
    if (forceMonochrome) useMonochrome();
    // An argument of C writes CONFIG.SYS and stops here, before the setup record is read.
    readCommandLine(argument);
    hideCursor();
    if (!loadSetupRecord(session.team.setup)) {
        clearArea(1, 1, screenColumns, screenRows);
        showErrorPopup(0, popupAnchorAt(dateFieldColumn, dateFieldRow));
        playSweep(440, 440, 1, 50, 1, 1);
        writeCentered(16, repeatChar(' ', 15));
        moveCursor(1, 23);
        showCursor();
        result = {0, true};
        return false;
    }
    return true;
}

namespace {

void shutDown(Session& session) {
    showTitle(false, productTitle);
    moveCursor(1, 25);
    releaseRoster(session.team.roster);
}

RunResult runStartedProgram(const std::string& argument, bool forceMonochrome, const Menus& menus) {
    RunResult result;
    auto session = std::make_unique<Session>();
    if (!startSession(*session, argument, forceMonochrome, result)) return result;
    showTitle(true, productTitle);
    int choice = 1;
    // The choice persists across passes, so the bar comes back on the line last run.
    do showMenu(choice, menus.main, "QUIT");
    while (dispatchMainMenu(*session, menus, choice));
    shutDown(*session);
    // The title stays in the terminal, as it stayed on the PC's screen.
    result.keepScreen = true;
    return result;
}

}  // namespace

bool loadSetupColours(SetupState& setup, Printer& printer) {
    if (!readSetupColours(setup)) return false;
    // Each of the eleven slots takes its colours from the setup's byte, so a high nibble above 7
    // gives a blinking foreground.
    for (int s = 0; s < colorSlotCount; ++s)
        setSlotColour(static_cast<size_t>(s), slotColourFromByte(setup.colourBytes[static_cast<size_t>(s)]));
    printer.definition = loadPrinterDefinition();
    return true;
}

RunResult runProgram(const std::string& argument, bool forceMonochrome, const Menus& menus) {
    return runGuarded([&] { return runStartedProgram(argument, forceMonochrome, menus); });
}

RunResult runGuarded(const std::function<RunResult()>& run) {
    try {
        // The inner handlers sit inside the outer try, so whatever they throw is caught by the
        // ProgramStop and FatalFailure handlers below.
        try {
            return run();
        } catch (const std::bad_alloc&) {
            stopForMemory();
        } catch (const std::logic_error&) {
            // std::out_of_range from the screen module's at() calls lands here too.
            CT_FAIL(201);  // a value outside its range reached our own code
        }
    } catch (const ProgramStop& stop) {
        // Uses the stop's exit code, keeps the last screen and marks the run as stopped.
        return {stop.exitCode, true, true};
    } catch (const FatalFailure& failure) {
        showFatalError(failure.code, failure.locationHigh, failure.locationLow);
        return {0, true, true};
    }
}

namespace {

void readCommandLine(const std::string& argument) {
    // Any other argument is ignored.
    if (argument == "M" || argument == "m") useMonochrome();
    if (argument == "C" || argument == "c") writeConfigSys();
}

}  // namespace

namespace {

void writeConfigSys() {
    static const std::string contents = "\r\nBUFFERS=4\r\nFILES=12\r\n";
    // A nonzero code from the write becomes a fatal failure with that code.
    if (int code = platform().files().writeAll("CONFIG.SYS", {contents.begin(), contents.end()})) CT_FAIL(code);
    setColorSlot(slotMain);
    clearArea(1, 1, screenColumns, screenRows);
    for (const auto& [row, text] : configSysHelp) writeCentered(row, text);
    moveCursor(1, 23);
    stopProgram(0);
}

}  // namespace

void showFatalError(int code, uint16_t locationHigh, uint16_t locationLow) {
    fillBackdrop(0x71, 176);
    pickForeground(15, 15);
    pickBackground(4, 0);
    openPanel({.middle = 13, .width = 51});
    // The window confines writeLine to the panel, so long lines wrap inside it.
    setWindow(17, 5, 70, 25);
    for (auto line : fatalHeader) writeLine(line);
    writeLine(" Version = 1.0");
    writeLine(" Address = " + hex4(locationHigh) + ":" + hex4(locationLow));
    char number[8];
    // Right-aligned in three places: code 5 prints as "  5".
    std::snprintf(number, sizeof number, "%3d", code);
    // writeText rather than writeLine, so the first failure line follows the code on the same row.
    writeText(std::string(" Code    = ") + number);
    for (const auto& line : failureLines(code)) writeLine(line);
    writeAt(1, 17, "          Thank you for your support!    ");
    // The full-screen window returns before the cursor is placed, so row 23 is a screen row.
    setWindow(1, 1, screenColumns, screenRows);
    showCursor();
    moveCursor(1, 23);
}

namespace {

void stopForMemory() {
    fillBackdrop(2, 176);
    showMessageBox("Not enough memory");
    stopProgram(0);
}

}  // namespace

}  // namespace ct
