// Program-wide values of the menus and the main loop.
#pragma once

#include <cstdint>

namespace ct {

struct ShellState {
    bool quitRequested = false;
    int mainMenuChoice = 1;
};
extern ShellState shell;

}  // namespace ct
