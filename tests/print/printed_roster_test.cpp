/*
 * Tests the team-roster printout for a default printer and for one whose every control string is
 * visible. The body takes 51 lines: player rows first, blank lines for the rest, then the footer
 * and a form feed. A 51st player starts a new page, which repeats the heading.
 */
#include <gtest/gtest.h>

#include "print/printed_records.h"
#include "print/printer_channel.h"
#include "data/setup.h"
#include "print_support.h"

namespace ct::test {
namespace {

std::string crlf(const std::string& line) { return line + "\r\n"; }

// Rebuilds the heading: pica, emphasis and italic codes first, then an optional team line indented
// 40 - size/2 (34 for "WESTVIEW HIGH"), the title, two blanks, and the column heading over a
// 39-dash rule.
std::string rosterHeading(const PrinterDefinition& d, const std::string& team) {
    std::string s = d.selectPica + d.selectEmphasized + d.selectItalic;
    if (!team.empty()) s += crlf(std::string(40 - team.size() / 2, ' ') + team);
    s += crlf(std::string(35, ' ') + "TEAM ROSTER" + d.cancelItalic) + "\r\n\r\n";
    s += crlf(std::string(21, ' ') + "NAME                       ID #");
    return s + crlf(std::string(21, ' ') + std::string(39, '-') + d.cancelEmphasized);
}

std::string footer(const PrinterDefinition& d) {
    const std::string title = " THE COURT-TALLY SERIES -- Volume 2 (Volleyball)  v1.0";
    // Without a condensed code, the title and the italic cancel take two lines. With one, the
    // footer has no line break and ends in the pica code.
    if (d.selectCondensed.empty()) return crlf(std::string(13, ' ') + title) + crlf(d.cancelItalic);
    return std::string(13, ' ') + d.selectCondensed + title + "   " + d.selectPica;
}

std::string blanks(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "\r\n";
    return s;
}

// The bool chooses the coded printer definition, and false keeps the default one.
class PrintedRoster : public ::testing::TestWithParam<bool> {};

TEST_P(PrintedRoster, EmptyRosterPrintsHeadingFiftyOneBlankLinesAndFooter) {
    PrintBench b(GetParam());
    writeSetup(b.h, 92, 1, "");
    writeRoster(b.h, {});
    printRoster(b.team, b.printer);
    const auto& d = b.printer.definition;
    EXPECT_EQ(b.printed(), rosterHeading(d, "") + blanks(51) + footer(d) + "\f");
}

TEST_P(PrintedRoster, ThirtySevenPlayersLeaveFourteenBlankLines) {
    PrintBench b(GetParam());
    writeSetup(b.h, 92, 1, "WESTVIEW HIGH");
    b.team.setup.teamName = "WESTVIEW HIGH";
    std::vector<std::pair<std::string, std::string>> players;
    std::string lines;
    for (int i = 1; i <= 37; ++i) {
        char id[12];
        std::snprintf(id, sizeof id, "%04d", i);
        std::string name = i == 1 ? std::string(25, 'X') : (i == 2 ? std::string(24, 'Y') : "PLAYER " + std::to_string(i));
        players.push_back({id, name});
        // There are 25 minus the name's length dots, so the 25-character name gets none and its ID
        // follows two spaces.
        int dots = std::max(0, 25 - static_cast<int>(name.size()));
        lines += crlf(std::string(21, ' ') + name + " " + std::string(static_cast<size_t>(dots), '.') + " " + id);
    }
    writeRoster(b.h, players);
    printRoster(b.team, b.printer);
    const auto& d = b.printer.definition;
    // 37 rows + 14 blanks = 51 body lines.
    EXPECT_EQ(b.printed(), rosterHeading(d, "WESTVIEW HIGH") + lines + blanks(14) + footer(d) + "\f");
    // the IDs stand under "ID #"
    EXPECT_NE(b.printed().find(std::string(21, ' ') + std::string(25, 'X') + "  0001"), std::string::npos);
    // The ID must stay on the name's line rather than wrap to column 48 of the next line.
    EXPECT_EQ(b.printed().find("\r\n" + std::string(48, ' ') + "0001"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(GenericAndCoded, PrintedRoster, ::testing::Values(false, true));

TEST(PrintedRosterPages, FiftyOnePlayersStartASecondPageWithTheHeading) {
    PrintBench b;
    writeSetup(b.h, 92, 1, "");
    std::vector<std::pair<std::string, std::string>> players;
    for (int i = 1; i <= 51; ++i) {
        char id[12];
        std::snprintf(id, sizeof id, "%04d", i);
        players.push_back({id, "P" + std::to_string(i)});
    }
    writeRoster(b.h, players);
    printRoster(b.team, b.printer);
    auto pages = pagesOf(b.printed());
    ASSERT_EQ(pages.size(), 3u);  // two pages and what follows the last form feed
    // Each row's ID is the only " 00" in it, so this counts 50 rows on the first page.
    EXPECT_EQ(countOf(pages[0], " 00"), 50);
    EXPECT_EQ(pages[1].substr(0, 2), "\r\n");
    EXPECT_EQ(countOf(pages[1], "TEAM ROSTER"), 1);
    EXPECT_NE(pages[1].find("P51 "), std::string::npos);
    EXPECT_EQ(pages[2], "");
}

TEST(PrintedRosterPages, InactivePlayerIsMarked) {
    PrintBench b;
    writeSetup(b.h);
    writeRoster(b.h, {{"0001", "SMITH"}});
    auto bytes = b.h.readFile("ID.V02");
    // Zeroing this byte makes the printout append " - (Inactive)" after the ID.
    bytes[31] = 0;  // active flag
    b.h.writeFile("ID.V02", bytes);
    printRoster(b.team, b.printer);
    EXPECT_NE(b.printed().find("SMITH " + std::string(20, '.') + " 0001 - (Inactive)\r\n"), std::string::npos)
        << b.printed();
}

}  // namespace
}  // namespace ct::test
