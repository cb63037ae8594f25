// What the running program holds and hands to the screens a menu line
// opens: the team's data and the printer.
#pragma once

#include "data/team.h"
#include "print/printer.h"

namespace ct {

struct Session {
    Team team;
    Printer printer;
};

}  // namespace ct
