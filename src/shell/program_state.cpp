#include "shell/program_state.h"

#include "data/team.h"
#include "entry/entry_state.h"
#include "print/printer.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "shell/screens.h"
#include "shell/shell_state.h"

namespace ct {

void resetProgramState() {
    entry = EntryState{};
    legacyTeam = Team{};
    programPrinter() = Printer{};
    shell = ShellState{};
    screenState = ScreenState{};
    keys = KeyState{};
}

}  // namespace ct
