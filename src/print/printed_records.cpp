/*
 * Prints the year-to-date and lifetime record tables and the team roster. printRecords reads the
 * table from its file, opens the printer and walks the categories two at a time through printPair.
 * printPair prints a title line and listedPlaces place lines, then a dash rule, or after every
 * third pair a form feed and the heading again. Each piece of output is sent with sendUnit, and a
 * true result from it or from checkPrintAbort ends the printout at once. printRoster loads the
 * roster, prints 50 players to a page, pads the last page to the footer, then releases the roster
 * before closing the printer.
 */
#include "print/printed_records.h"

#include <string>

#include "data/roster.h"
#include "data/setup.h"
#include "platform/platform.h"
#include "print/printer.h"
#include "print/printer_channel.h"
#include "records/team_records.h"
#include "screen/draw.h"
#include "screen/video.h"
#include "dialogs/team_files.h"

namespace ct {

namespace {

// Players per printed page: a form feed and a fresh heading come before players 51, 101 and so on,
// and the last page's padding is counted from it.
constexpr int rosterPageSize = 50;

// How each list lays out its pairs of categories.
struct RecordsLayout {
    // Picks which table emptyTeamRecordTable makes and readTeamRecordFile fills.
    RecordTableKind kind;
    // Message shown in the print status panel while this list prints.
    std::string_view status;
    std::string_view heading;  // 26 characters
    int indent;                // spaces before the first title, a left place and a rule
    // Spaces printed in place of a missing left entry, so the right entry keeps its column.
    int emptyLeft;             // width of an empty left place
    int gap;                   // spaces between the two places
    // Number of dashes in the rule printed after each pair that does not end a page.
    int ruleLength;
};
// Year-to-date entries are indented 4 and followed by a 9-space gap.
constexpr RecordsLayout yearToDateLayout = {RecordTableKind::yearToDate, "Printing YTD Records...",
                                            "-- YEAR-TO-DATE RECORDS --", 4, 35, 9, 71};
// Lifetime entries have no indent and only a 2-space gap, because each one carries 7 more
// characters: a season label or 7 spaces.
constexpr RecordsLayout lifetimeLayout = {RecordTableKind::lifetime, "Printing Lifetime Records...",
                                          "  -- LIFETIME RECORDS --", 0, 38, 2, 78};

// Pads with 40 minus half the name's length, centring it on 80 columns: a 20-character name gets
// 30 spaces.
std::string centredNameLine(const std::string& name) {
    return std::string(static_cast<size_t>(40 - static_cast<int>(name.size()) / 2), ' ') + name;
}

// The heading stands from column 27 in emphasized italic; only italic is cancelled here. Two blank
// lines follow before the first title line.
void printRecordsHeading(Printer& printer, const std::string& teamName, const RecordsLayout& layout) {
    const PrinterDefinition& d = printCodes(printer);
    printLine(printer, centredNameLine(teamName));
    printText(printer, std::string(27, ' '));
    printText(printer, d.selectEmphasized);
    printText(printer, d.selectItalic);
    printText(printer, layout.heading);
    printLine(printer, d.cancelItalic);
    printBlankLines(printer, 2);
}

// The dots run to column 24, so "SMITH" gets " " and 20 dots and the value starts 26 characters
// in. Lifetime season categories then add two spaces and the season label; other lifetime
// categories add 7 spaces.
std::string entryText(const TeamRecordTable& table, int category, const RecordEntry& entry) {
    std::string name(entry.name.text());
    std::string text = name + " " + leaderDots(name, 24) + recordValueText(recordTitle(table, category).kind, entry.value);
    if (table.kind == RecordTableKind::lifetime)
        text += isSeasonCategory(table, category) ? "  " + std::string(entry.seasonLabel.text()) : std::string(7, ' ');
    return text;
}

// Categories and places are counted from 1 and turned into indexes from 0 here.
const RecordEntry& place(const TeamRecordTable& table, int category, int i) {
    return table.categories[static_cast<size_t>(category - 1)].places[static_cast<size_t>(i - 1)];
}

void printTitleLine(Printer& printer, const RecordsLayout& layout, const TeamRecordTable& table, int a, bool single) {
    const PrinterDefinition& d = printCodes(printer);
    std::string_view first = recordTitle(table, a).title;
    printText(printer, d.selectEmphasized);
    printText(printer, std::string(static_cast<size_t>(layout.indent), ' '));
    printText(printer, first);
    printText(printer, d.cancelEmphasized);
    if (!single) {
        // Padding to 36, then 4 spaces, puts the second title 40 columns after the indent whatever
        // the first title's length.
        printText(printer, std::string(static_cast<size_t>(36 - static_cast<int>(first.size())), ' '));
        printText(printer, d.selectEmphasized);
        printText(printer, "    ");
        printText(printer, recordTitle(table, a + 1).title);
        printText(printer, d.cancelEmphasized);
        if (isSeasonCategory(table, a + 1)) printText(printer, " - SEASON");
    }
    printBlankLines(printer, 2);
}

// A listed left entry is indented; an unlisted one becomes emptyLeft spaces. The gap is always
// added, and the right entry only when there is one and it is listed.
std::string placeLine(const RecordsLayout& layout, const TeamRecordTable& table, int a, bool single, int i) {
    const RecordEntry& left = place(table, a, i);
    std::string line = isListedPlace(left) ? std::string(static_cast<size_t>(layout.indent), ' ') + entryText(table, a, left)
                                           : std::string(static_cast<size_t>(layout.emptyLeft), ' ');
    line += std::string(static_cast<size_t>(layout.gap), ' ');
    if (!single && isListedPlace(place(table, a + 1, i))) line += entryText(table, a + 1, place(table, a + 1, i));
    return line;
}

// One pair of categories; false when the printout ends.
bool printPair(Printer& printer, const std::string& teamName, const RecordsLayout& layout, const TeamRecordTable& table,
               int a) {
    // Category a is on the left and a + 1 on the right.
    int count = categoryCount(table);
    // With 7 categories, printRecords calls this for a = 1, 3, 5 and 7, and the last call prints
    // category 7 alone.
    bool single = a == count;
    platform().delay(500);
    if (sendUnit(printer, [&] { printText(printer, lineEnd); })) return false;
    if (sendUnit(printer, [&] { printTitleLine(printer, layout, table, a, single); })) return false;
    for (int i = 1; i <= listedPlaces; ++i) {
        if (checkPrintAbort(printer)) return false;
        if (sendUnit(printer, [&] { printLine(printer, placeLine(layout, table, a, single, i)); })) return false;
    }
    // Three pairs fill a page; the closing form feed ends the last one.
    bool pageFull = (a + 1) % 6 == 0;
    // With 12 categories, a = 11 fills the page and is the last pair, so no form feed or heading
    // is sent here; printRecords sends the final form feed.
    if (pageFull && a + 1 >= count) return true;
    // The next page starts with the same centred name and heading as the first.
    if (pageFull) return !sendUnit(printer, [&] {
        printText(printer, formFeed);
        printRecordsHeading(printer, teamName, layout);
    });
    return !sendUnit(printer, [&] {
        printBlankLines(printer, 2);
        printLine(printer, std::string(static_cast<size_t>(layout.indent), ' ') + std::string(static_cast<size_t>(layout.ruleLength), '-'));
        printBlankLines(printer, 1);
    });
}

// The heading follows the pica code only if that first unit went through, and pairs are printed
// only while each earlier step returned true.
void printRecords(const Team& team, Printer& printer, const RecordsLayout& layout) {
    saveScreen(saveArea(3));
    keepMenuImage();
    TeamRecordTable table = emptyTeamRecordTable(layout.kind);
    readTeamRecordFile(table);
    showPrintStatus(layout.status);
    openPrinter(printer);
    bool finished = !sendUnit(printer, [&] { printLine(printer, printCodes(printer).selectPica); }) &&
                    !sendUnit(printer, [&] { printRecordsHeading(printer, team.setup.teamName, layout); });
    for (int a = 1; finished && a <= categoryCount(table); a += 2)
        finished = printPair(printer, team.setup.teamName, layout, table, a);
    // After an abort or failure no closing form feed is sent; closePrinter still runs and handles
    // a dropped or given-up job.
    if (finished) sendUnit(printer, [&] { printText(printer, formFeed); });
    closePrinter(printer);
    restoreScreen(saveArea(3));
}

// The team name line is skipped when the name is empty. Emphasis stays on through the column
// headings and their 39-dash rule.
void printRosterHeading(Printer& printer, const std::string& teamName) {
    const PrinterDefinition& d = printCodes(printer);
    printText(printer, d.selectPica);
    printText(printer, d.selectEmphasized);
    printText(printer, d.selectItalic);
    if (!teamName.empty()) printLine(printer, centredNameLine(teamName));
    printText(printer, std::string(35, ' ') + "TEAM ROSTER");
    printLine(printer, d.cancelItalic);
    printBlankLines(printer, 2);
    printLine(printer, std::string(21, ' ') + "NAME                       ID #");
    printText(printer, std::string(21, ' ') + std::string(39, '-'));
    printLine(printer, d.cancelEmphasized);
}

// The name is dotted out to column 24, then the ID; inactive players get a suffix.
std::string rosterLine(const RosterEntry& entry) {
    std::string line = std::string(21, ' ') + entry.name + " " + leaderDots(entry.name, 24) + " " + entry.id;
    return entry.active ? line : line + " - (Inactive)";
}

bool printRosterLines(const Team& team, Printer& printer) {
    const RosterState& players = team.roster;
    const std::string& teamName = team.setup.teamName;
    if (sendUnit(printer, [&] { printRosterHeading(printer, teamName); })) return false;
    for (int p = 1; p <= players.rosterCount; ++p) {
        // The page break comes before player p when p - 1 is a multiple of 50, so player 51 opens
        // page two.
        if (p > 1 && (p - 1) % rosterPageSize == 0 && sendUnit(printer, [&] {
                printText(printer, formFeed);
                printText(printer, lineEnd);
                printRosterHeading(printer, teamName);
            }))
            return false;
        if (checkPrintAbort(printer)) return false;
        if (sendUnit(printer, [&] { printLine(printer, rosterLine(players.entries[static_cast<size_t>(p - 1)])); })) return false;
        platform().delay(100);
    }
    // The players of the last page; a full page of 50 leaves one blank line.
    int onLastPage = players.rosterCount == 0 ? 0 : (players.rosterCount - 1) % rosterPageSize + 1;
    return !sendUnit(printer, [&] {
        printBlankLines(printer, 51 - onLastPage);
        printTitleFooter(printer);
        printText(printer, formFeed);
    });
}

}  // namespace

void printYearToDateRecords(Team& team, Printer& printer) { printRecords(team, printer, yearToDateLayout); }

void printLifetimeRecords(Team& team, Printer& printer) { printRecords(team, printer, lifetimeLayout); }

// The status panel is drawn before the roster loads, and the roster is released before the printer
// closes.
void printRoster(Team& team, Printer& printer) {
    saveScreen(saveArea(3));
    keepMenuImage();
    showPrintStatus("Printing Roster...");
    loadRoster(team.roster);
    openPrinter(printer);
    printRosterLines(team, printer);
    releaseRoster(team.roster);
    closePrinter(printer);
    restoreScreen(saveArea(3));
}

}  // namespace ct
