/*
 * Builds the three menu tables once and hands them out by reference. Each line's position gives
 * its 1-based choice number, which dispatchMainMenu uses as an index. The main table's Utility and
 * Printer lines carry no action and open a sub-menu instead.
 */
#include "shell/screens.h"

#include "data/roster.h"
#include "dialogs/roster_window.h"
#include "entry/entry_screen.h"
#include "print/printed_box_score.h"
#include "print/printed_histories.h"
#include "print/printed_records.h"
#include "print/printed_statistics.h"
#include "print/printer.h"
#include "print/printer_selection.h"
#include "records/records_review.h"
#include "shell/session.h"
#include "stats/season_summary.h"
#include "stats/statistics_review.h"
#include "utility/colours.h"
#include "utility/roster_maintenance.h"
#include "utility/season_and_name.h"
#include "dialogs/team_files.h"

namespace ct {

namespace {

// The roster is loaded only for the window and released right after.
void displayRoster(Session& session) {
    loadRoster(session.team.roster);
    showRosterWindow(session.team.roster, "   ");
    releaseRoster(session.team.roster);
}

// Captureless lambdas convert to the plain MenuAction function pointer, and each only forwards the
// session's team or printer to its screen; moving a line renumbers every later choice.
const Menus menus = {
    {"MAIN MENU",
     {{" Enter Match Statistics", [](Session& s) { enterMatchStatistics(s.team); }},
      {" Review Year-to-Date Records", [](Session& s) { reviewYearToDateRecords(s.team.records); }},
      {" Review Lifetime Records", [](Session& s) { reviewLifetimeRecords(s.team.records); }},
      {" Review Individual Statistics", [](Session& s) { reviewStatistics(s.team, boxScorePrinter(s.printer)); }},
      {" Display Season Summary", [](Session& s) { showSeasonSummary(s.team); }},
      {" Utility Menu", nullptr, SubMenu::utility},
      {" Printer Menu", nullptr, SubMenu::printer}}},
    {"UTILITY MENU",
     {{" Add Player to Roster", [](Session& s) { addPlayer(s.team); }},
      {" Delete Player from Roster", [](Session& s) { deletePlayer(s.team); }},
      {" Change Current Season", [](Session& s) { changeSeason(s.team); }},
      {" Display Roster", displayRoster},
      {" Change School/Team Name", [](Session& s) { changeTeamName(s.team); }},
      {" Change Colors", [](Session& s) { changeColours(s.team); }},
      {" Select Printer", [](Session& s) { selectPrinter(s.printer.definition); }}}},
    {"PRINTER MENU",
     {{" Print Year-to-Date Records", [](Session& s) { printYearToDateRecords(s.team, s.printer); }},
      {" Print Lifetime Records", [](Session& s) { printLifetimeRecords(s.team, s.printer); }},
      {" Print Individual Statistics", [](Session& s) { printIndividualStatistics(s.team, s.printer); }},
      {" Print Match Histories", [](Session& s) { printMatchHistories(s.team, s.printer); }},
      {" Print Season Summary", [](Session& s) { printSeasonSummary(s.team, s.printer); }},
      {" Print Roster", [](Session& s) { printRoster(s.team, s.printer); }}}},
};

}  // namespace

// Returns the same table on every call; nothing edits it at run time.
const Menus& programMenus() { return menus; }

}  // namespace ct
