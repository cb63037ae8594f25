// Program entry: start-up in its fixed order, the command line, the menu
// loop, shutdown, and the screens for a broken environment.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "data/setup.h"
#include "dialogs/file_problems.h"
#include "print/printer.h"
#include "shell/screens.h"

namespace ct {

struct RunResult {
    int exitCode = 0;
    // Leave the last screen (the title at a normal end, or a stop screen) in
    // the terminal after it is restored.
    bool keepScreen = false;
    // Ended by a stop (a fatal error, an abort), not through QUIT.
    bool stopped = false;
};

// The start-up every run shares: the setup's colours, the command-line
// argument and the setup record; false with the result set when it failed.
struct Session;
bool startSession(Session& session, const std::string& argument, bool forceMonochrome, RunResult& result);
// Runs the program's work with its stops: out of memory, a fatal error, an abort.
RunResult runGuarded(const std::function<RunResult()>& run);

// argument: the first command-line argument ("" when none).
RunResult runProgram(const std::string& argument, bool forceMonochrome = false,
                     const Menus& menus = programMenus());

// The setup file's colours to the screen and the printer definition loaded;
// false when the setup file cannot be opened.
bool loadSetupColours(SetupState& setup, Printer& printer);
void showFatalError(int code, uint16_t locationHigh, uint16_t locationLow);

}  // namespace ct
