/*
 * Tests the year-to-date and lifetime record printouts, first writing each record table to its
 * file so the print calls read it back. Categories print two per row, six to a page, under a
 * repeated heading. Each place shows name, dot leaders and value, and a place with value 0 prints
 * as blank space.
 */
#include <gtest/gtest.h>

#include "data/setup.h"
#include "print/printed_records.h"
#include "print_support.h"
#include "records/records_support.h"

namespace ct::test {
namespace {

// The file name comes from the table kind, so each test's table lands where the matching print
// call looks for it.
void writeTable(const Harness& h, const TeamRecordTable& table) {
    h.writeFile(teamRecordFileName(table.kind), encodeTeamRecordTable(table));
}

// Category numbers are 1-based as in the printed list, so category 1 is index 0.
RecordCategory& category(TeamRecordTable& t, int c) { return t.categories[static_cast<size_t>(c - 1)]; }

TEST(PrintedRecords, YearToDateListFillsThreePagesUnderTheirHeadings) {
    PrintBench b;
    writeTable(b.h, emptyTeamRecordTable(RecordTableKind::yearToDate));
    printYearToDateRecords(b.team, b.printer);
    auto pages = pagesOf(b.printed());
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[3], "");
    const std::string heading = std::string(40, ' ') + "\r\n" + std::string(27, ' ') + "-- YEAR-TO-DATE RECORDS --\r\n\r\n\r\n";
    // Only the first page starts with a blank line. With an empty team name, the team-name line is
    // 40 spaces.
    EXPECT_EQ(pages[0].substr(0, 2 + heading.size()), "\r\n" + heading);
    for (int p = 1; p < 3; ++p) EXPECT_EQ(pages[static_cast<size_t>(p)].substr(0, heading.size()), heading);
    // Six categories per page, paired on rows, so the pages open with categories 1, 7 and 13.
    const char* const firstOfPage[] = {"Most Serve Attempts", "Most Blocks", "Most Digs"};  // categories 1, 7, 13
    for (int p = 0; p < 3; ++p) EXPECT_NE(pages[static_cast<size_t>(p)].find(firstOfPage[p]), std::string::npos);
    // category 15 stands alone, closed by the rule
    std::string last = "    Most Points scored on serve\r\n\r\n";
    EXPECT_NE(pages[2].find(last), std::string::npos);
    // 83 = two CRLFs, a 4-space indent, 71 dashes and two more CRLFs.
    EXPECT_EQ(pages[2].substr(pages[2].size() - 83), "\r\n\r\n    " + std::string(71, '-') + "\r\n\r\n");
}

TEST(PrintedRecords, PlacesPrintWithDotsValueKindsAndBlanks) {
    PrintBench b(true);
    b.team.setup.teamName = "WESTVIEW";
    TeamRecordTable t = emptyTeamRecordTable(RecordTableKind::yearToDate);
    category(t, 1).places[0] = entry("0001", std::string(25, 'A'), 145);
    category(t, 1).places[1] = entry("0002", std::string(24, 'B'), 7);
    category(t, 1).places[2] = entry("0003", "ZERO", 0);
    category(t, 2).places[0] = entry("0004", "SMITH", 250);
    writeTable(b.h, t);
    printYearToDateRecords(b.team, b.printer);
    std::string out = b.printed();
    // The pica code opens the printout, and WESTVIEW is indented 36 = 40 - 8/2.
    EXPECT_EQ(out.substr(0, 51), "<P>\r\n" + std::string(36, ' ') + "WESTVIEW\r\n");
    std::string title1 = "Most Serve Attempts", title2 = "Highest Serve Pct. (%)";
    EXPECT_NE(out.find(std::string(27, ' ') + "<E><I>-- YEAR-TO-DATE RECORDS --<i>\r\n\r\n\r\n\r\n<E>    " + title1 + "<e>" +
                       std::string(36 - title1.size(), ' ') + "<E>    " + title2 + "<e>\r\n\r\n"),
              std::string::npos)
        << out.substr(0, 400);
    // Name, a space and dots fill 26 columns before a 4-wide count, so the 25-character name gets
    // no dots. Category 2 is a percentage, so 250 prints as 0.250.
    EXPECT_NE(out.find("    " + std::string(25, 'A') + "  145" + std::string(9, ' ') + "SMITH " + std::string(20, '.') +
                       " 0.250\r\n"),
              std::string::npos);
    EXPECT_NE(out.find("    " + std::string(24, 'B') + " .   7" + std::string(9, ' ') + "\r\n"), std::string::npos);
    // The zero-valued third place prints as spaces only, so "ZERO" never appears.
    EXPECT_NE(out.find("\r\n" + std::string(44, ' ') + "\r\n"), std::string::npos);  // the place of value 0
    EXPECT_EQ(out.find("ZERO"), std::string::npos);
}

TEST(PrintedRecords, LifetimeListFillsFivePagesWithSeasonLabels) {
    PrintBench b;
    TeamRecordTable t = emptyTeamRecordTable(RecordTableKind::lifetime);
    category(t, 1).places[0] = entry("0001", "SMITH", 145);
    // This place carries a season label, printed after its value.
    category(t, 2).places[0] = entry("0001", "SMITH", 45, "92-93");
    writeTable(b.h, t);
    printLifetimeRecords(b.team, b.printer);
    auto pages = pagesOf(b.printed());
    ASSERT_EQ(pages.size(), 6u);
    EXPECT_EQ(pages[5], "");
    for (const auto& page : pages) {
        if (page.empty()) continue;
        EXPECT_NE(page.find("  -- LIFETIME RECORDS --\r\n"), std::string::npos);
        EXPECT_GT(countOf(page, " - SEASON"), 0);  // no page holds only a heading
    }
    // Lifetime titles pair category 1 on the left with the " - SEASON" version of the same title
    // on the right.
    std::string title1 = "Most Serve Attempts", title2 = "Most Serve Attempts";
    EXPECT_NE(pages[0].find(title1 + std::string(36 - title1.size(), ' ') + "    " + title2 + " - SEASON\r\n\r\n"),
              std::string::npos);
    EXPECT_NE(pages[0].find("SMITH " + std::string(20, '.') + "  145" + std::string(7, ' ') + "  SMITH " +
                            std::string(20, '.') + "   45  92-93\r\n"),
              std::string::npos)
        << pages[0];
    // Sections here are closed by a 78-dash rule, wider than the 71 dashes of the year-to-date
    // list.
    EXPECT_NE(pages[0].find("\r\n\r\n" + std::string(78, '-') + "\r\n\r\n"), std::string::npos);
}

}  // namespace
}  // namespace ct::test
