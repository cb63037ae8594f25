// Terminfo look-ups, kept apart from the rest of the backend because
// <term.h> defines a macro for every capability name (bell, lines, ...).
#pragma once

#include <initializer_list>
#include <string>

namespace ct::terminfo {

// Whether $TERM names a known terminal that can position the cursor, asked
// before ncurses takes the terminal over.
bool fullScreenCapable();

// The named string capabilities of the current terminal, padding applied,
// ready to be written out as they are.
std::string expand(std::initializer_list<const char*> names);

}  // namespace ct::terminfo
