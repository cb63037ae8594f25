// The command loop of the entry screen and its commands: F1 to F10, Esc,
// the arrows, Ctrl-A and Ctrl-D; every other key edits the form.
#pragma once

#include <string>

namespace ct {

// Reads and carries out keys until a command ends the loop; true to go on
// to the next active player, false to leave the screen.
bool entryLoop();
// Before the match on the screen is left: asks to save it when it was
// changed. False only when the save the user asked for failed.
bool leavePlayer();
bool askSaveCurrentMatch();
void dropUnsavedChanges();
bool findPlayerById(const std::string& id);
void setPlayerActive(bool active);

}  // namespace ct
