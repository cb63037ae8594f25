#include "shell/screens.h"

#include "data/roster.h"
#include "dialogs/roster_window.h"
#include "shell/menu.h"
#include "utility/roster_maintenance.h"

namespace ct {

namespace {

void displayRoster() {
    loadRoster();
    showRosterWindow("   ");
    releaseRoster();
}

}  // namespace

void installMenuActions() {
    menuActions = MenuActions{};
    menuActions.utility[0] = addPlayer;
    menuActions.utility[1] = deletePlayer;
    menuActions.utility[3] = displayRoster;
}

}  // namespace ct
