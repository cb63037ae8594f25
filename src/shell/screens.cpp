#include "shell/screens.h"

#include "data/roster.h"
#include "data/team.h"
#include "dialogs/roster_window.h"
#include "entry/entry_screen.h"
#include "print/printed_box_score.h"
#include "data/team.h"
#include "print/printed_histories.h"
#include "print/printed_records.h"
#include "print/printed_statistics.h"
#include "print/printer.h"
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
    showRosterWindow(roster, "   ");
    releaseRoster(roster);
}

}  // namespace

Printer& programPrinter() {
    static Printer printer;
    return printer;
}

void installMenuActions() {
    menuActions = MenuActions{};
    menuActions.main = {[] { enterMatchStatistics(legacyTeam); },
                        [] { reviewYearToDateRecords(teamRecords); },
                        [] { reviewLifetimeRecords(teamRecords); },
                        [] { reviewStatistics(legacyTeam, boxScorePrinter(programPrinter())); },
                        [] { showSeasonSummary(legacyTeam); },
                        nullptr,
                        nullptr};
    menuActions.utility = {[] { addPlayer(legacyTeam); },
                           [] { deletePlayer(legacyTeam); },
                           [] { changeSeason(legacyTeam); },
                           displayRoster,
                           [] { changeTeamName(legacyTeam); },
                           [] { changeColours(legacyTeam); },
                           [] { selectPrinter(programPrinter().definition); }};
    menuActions.printer = {[] { printYearToDateRecords(legacyTeam, programPrinter()); },
                           [] { printLifetimeRecords(legacyTeam, programPrinter()); },
                           [] { printIndividualStatistics(legacyTeam, programPrinter()); },
                           [] { printMatchHistories(legacyTeam, programPrinter()); },
                           [] { printSeasonSummary(legacyTeam, programPrinter()); },
                           [] { printRoster(legacyTeam, programPrinter()); }};
}

}  // namespace ct
