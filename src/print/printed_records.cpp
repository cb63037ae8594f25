#include "print/printed_records.h"

#include <string>

#include "data/roster.h"
#include "data/setup.h"
#include "platform/platform.h"
#include "print/printer_channel.h"
#include "print/printer_definition.h"
#include "records/team_records.h"
#include "screen/draw.h"
#include "screen/video.h"

namespace ct {

namespace {

constexpr int rosterPageSize = 50;

// How each list lays out its pairs of categories.
struct RecordsLayout {
    RecordTableKind kind;
    std::string_view status;
    std::string_view heading;  // 26 characters
    int indent;                // spaces before the first title, a left place and a rule
    int emptyLeft;             // width of an empty left place
    int gap;                   // spaces between the two places
    int ruleLength;
};
constexpr RecordsLayout yearToDateLayout = {RecordTableKind::yearToDate, "Printing YTD Records...",
                                            "-- YEAR-TO-DATE RECORDS --", 4, 35, 9, 71};
constexpr RecordsLayout lifetimeLayout = {RecordTableKind::lifetime, "Printing Lifetime Records...",
                                          "  -- LIFETIME RECORDS --", 0, 38, 2, 78};

std::string centredNameLine() {
    const std::string& name = setup.teamName;
    return std::string(static_cast<size_t>(40 - static_cast<int>(name.size()) / 2), ' ') + name;
}

void printRecordsHeading(const RecordsLayout& layout) {
    const PrinterDefinition& d = printCodes();
    printLine(centredNameLine());
    printText(std::string(27, ' '));
    printText(d.selectEmphasized);
    printText(d.selectItalic);
    printText(layout.heading);
    printLine(d.cancelItalic);
    printBlankLines(2);
}

std::string entryText(const TeamRecordTable& table, int category, const RecordEntry& entry) {
    std::string name(entry.name.text());
    std::string text = name + " " + leaderDots(name, 24) + recordValueText(recordTitle(table, category).kind, entry.value);
    if (table.kind == RecordTableKind::lifetime)
        text += isSeasonCategory(table, category) ? "  " + std::string(entry.seasonLabel.text()) : std::string(7, ' ');
    return text;
}

const RecordEntry& place(const TeamRecordTable& table, int category, int i) {
    return table.categories[static_cast<size_t>(category - 1)].places[static_cast<size_t>(i - 1)];
}

void printTitleLine(const RecordsLayout& layout, const TeamRecordTable& table, int a, bool single) {
    const PrinterDefinition& d = printCodes();
    std::string_view first = recordTitle(table, a).title;
    printText(d.selectEmphasized);
    printText(std::string(static_cast<size_t>(layout.indent), ' '));
    printText(first);
    printText(d.cancelEmphasized);
    if (!single) {
        printText(std::string(static_cast<size_t>(36 - static_cast<int>(first.size())), ' '));
        printText(d.selectEmphasized);
        printText("    ");
        printText(recordTitle(table, a + 1).title);
        printText(d.cancelEmphasized);
        if (isSeasonCategory(table, a + 1)) printText(" - SEASON");
    }
    printBlankLines(2);
}

std::string placeLine(const RecordsLayout& layout, const TeamRecordTable& table, int a, bool single, int i) {
    const RecordEntry& left = place(table, a, i);
    std::string line = isListedPlace(left) ? std::string(static_cast<size_t>(layout.indent), ' ') + entryText(table, a, left)
                                           : std::string(static_cast<size_t>(layout.emptyLeft), ' ');
    line += std::string(static_cast<size_t>(layout.gap), ' ');
    if (!single && isListedPlace(place(table, a + 1, i))) line += entryText(table, a + 1, place(table, a + 1, i));
    return line;
}

// One pair of categories; false when the printout ends.
bool printPair(const RecordsLayout& layout, const TeamRecordTable& table, int a) {
    int count = categoryCount(table);
    bool single = a == count;
    platform().delay(500);
    if (sendUnit([] { printText(lineEnd); })) return false;
    if (sendUnit([&] { printTitleLine(layout, table, a, single); })) return false;
    for (int i = 1; i <= listedPlaces; ++i) {
        if (checkPrintAbort()) return false;
        if (sendUnit([&] { printLine(placeLine(layout, table, a, single, i)); })) return false;
    }
    // Three pairs fill a page; the closing form feed ends the last one.
    bool pageFull = (a + 1) % 6 == 0;
    if (pageFull && a + 1 >= count) return true;
    if (pageFull) return !sendUnit([&] {
        printText(formFeed);
        printRecordsHeading(layout);
    });
    return !sendUnit([&] {
        printBlankLines(2);
        printLine(std::string(static_cast<size_t>(layout.indent), ' ') + std::string(static_cast<size_t>(layout.ruleLength), '-'));
        printBlankLines(1);
    });
}

void printRecords(const RecordsLayout& layout) {
    saveScreen(screenState.screenBuffer3);
    screenState.menuRedraw = false;
    TeamRecordTable table = emptyTeamRecordTable(layout.kind);
    readTeamRecordFile(table);
    showPrintStatus(layout.status);
    openPrinter();
    bool finished = !sendUnit([] { printLine(printCodes().selectPica); }) &&
                    !sendUnit([&] { printRecordsHeading(layout); });
    for (int a = 1; finished && a <= categoryCount(table); a += 2) finished = printPair(layout, table, a);
    if (finished) sendUnit([] { printText(formFeed); });
    closePrinter();
    restoreScreen(screenState.screenBuffer3);
}

void printRosterHeading() {
    const PrinterDefinition& d = printCodes();
    printText(d.selectPica);
    printText(d.selectEmphasized);
    printText(d.selectItalic);
    if (!setup.teamName.empty()) printLine(centredNameLine());
    printText(std::string(35, ' ') + "TEAM ROSTER");
    printLine(d.cancelItalic);
    printBlankLines(2);
    printLine(std::string(21, ' ') + "NAME                       ID #");
    printText(std::string(21, ' ') + std::string(39, '-'));
    printLine(d.cancelEmphasized);
}

std::string rosterLine(const RosterEntry& entry) {
    std::string line = std::string(21, ' ') + entry.name + " " + leaderDots(entry.name, 24) + " " + entry.id;
    return entry.active ? line : line + " - (Inactive)";
}

bool printRosterLines() {
    if (sendUnit(printRosterHeading)) return false;
    for (int p = 1; p <= roster.rosterCount; ++p) {
        if (p > 1 && (p - 1) % rosterPageSize == 0 && sendUnit([] {
                printText(formFeed);
                printText(lineEnd);
                printRosterHeading();
            }))
            return false;
        if (checkPrintAbort()) return false;
        if (sendUnit([&] { printLine(rosterLine(roster.entries[static_cast<size_t>(p - 1)])); })) return false;
        platform().delay(100);
    }
    // The players of the last page; a full page of 50 leaves one blank line.
    int onLastPage = roster.rosterCount == 0 ? 0 : (roster.rosterCount - 1) % rosterPageSize + 1;
    return !sendUnit([&] {
        printBlankLines(51 - onLastPage);
        printTitleFooter();
        printText(formFeed);
    });
}

}  // namespace

void printYearToDateRecords() { printRecords(yearToDateLayout); }

void printLifetimeRecords() { printRecords(lifetimeLayout); }

void printRoster() {
    saveScreen(screenState.screenBuffer3);
    screenState.menuRedraw = false;
    showPrintStatus("Printing Roster...");
    loadRoster(roster);
    openPrinter();
    printRosterLines();
    releaseRoster(roster);
    closePrinter();
    restoreScreen(screenState.screenBuffer3);
}

}  // namespace ct
