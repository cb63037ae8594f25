#include "shell/screens.h"

#include "data/roster.h"
#include "data/team.h"
#include "dialogs/roster_window.h"
#include "entry/entry_screen.h"
#include "print/printed_histories.h"
#include "print/printed_records.h"
#include "print/printed_statistics.h"
#include "print/printer_selection.h"
#include "records/records_review.h"
#include "shell/menu.h"
#include "stats/season_summary.h"
#include "stats/statistics_review.h"
#include "utility/colours.h"
#include "utility/roster_maintenance.h"
#include "utility/season_and_name.h"

namespace ct {

namespace {

void displayRoster() {
    loadRoster(roster);
    showRosterWindow("   ");
    releaseRoster(roster);
}

}  // namespace

void installMenuActions() {
    menuActions = MenuActions{};
    menuActions.main = {[] { enterMatchStatistics(legacyTeam); }, reviewYearToDateRecords, reviewLifetimeRecords,
                        reviewStatistics, showSeasonSummary, nullptr, nullptr};
    menuActions.utility = {addPlayer,      deletePlayer,  changeSeason, displayRoster,
                           changeTeamName, changeColours, selectPrinter};
    menuActions.printer = {printYearToDateRecords,    printLifetimeRecords, printIndividualStatistics,
                           printMatchHistories,       printSeasonSummary,   printRoster};
}

}  // namespace ct
