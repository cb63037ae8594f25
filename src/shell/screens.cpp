#include "shell/screens.h"

#include "shell/menu.h"

namespace ct {

void installMenuActions() { menuActions = MenuActions{}; }

}  // namespace ct
