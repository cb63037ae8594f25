// Connects the menu lines to the screens that are built.
#pragma once

namespace ct {

struct Printer;

void installMenuActions();
// The printer of the run, shared by the menus, the box score and the start-up.
Printer& programPrinter();

}  // namespace ct
