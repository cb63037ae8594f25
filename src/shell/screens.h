// The program's menus: each line's text beside the screen it opens.
#pragma once

#include "shell/menu.h"

namespace ct {

const Menus& programMenus();

}  // namespace ct
