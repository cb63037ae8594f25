/*
 * Gives each program-wide object (team, printer, shell, screen and key state) a fresh
 * default-constructed value.
 */
#include "shell/program_state.h"

#include "data/team.h"
#include "print/printer.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "shell/screens.h"
#include "shell/shell_state.h"

namespace ct {

void resetProgramState() {
    legacyTeam = Team{};
    programPrinter() = Printer{};
    shell = ShellState{};
    screenState = ScreenState{};
    keys = KeyState{};
}

}  // namespace ct
