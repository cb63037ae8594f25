// Connects the menu lines to the screens that are built.
#pragma once

namespace ct {

void installMenuActions();

}  // namespace ct
