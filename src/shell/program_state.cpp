#include "shell/program_state.h"

#include "data/team.h"
#include "entry/entry_state.h"
#include "print/print_range.h"
#include "print/printer_channel.h"
#include "print/printer_definition.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "shell/shell_state.h"

namespace ct {

void resetProgramState() {
    entry = EntryState{};
    legacyTeam = Team{};
    printerDefinition = PrinterDefinition{};
    printerChannel = PrinterChannel{};
    printRange = PrintRange{};
    shell = ShellState{};
    screenState = ScreenState{};
    keys = KeyState{};
}

}  // namespace ct
