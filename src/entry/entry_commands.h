// The command loop of the entry screen and its commands: F1 to F10, Esc,
// the arrows, Ctrl-A and Ctrl-D; every other key edits the form.
#pragma once

#include "entry/entry_state.h"

namespace ct {

// Reads and carries out keys until a command ends the loop; true to go on
// to the next active player, false to leave the screen.
bool entryLoop(EntryScreen& screen);

}  // namespace ct
