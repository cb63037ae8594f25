/*
 * Tests the individual-statistics printout and the print-range dialog that picks which players it
 * covers. runRange queues start and stop IDs on the harness before the print call, which reads
 * them as key presses. Each player gets a season block and a lifetime block. Esc in the range
 * fields prints nothing, and Esc during printing ends the printout with an abort line.
 */
#include <gtest/gtest.h>

#include "data/setup.h"
#include "print/print_range.h"
#include "print/printed_statistics.h"
#include "print/printer_channel.h"
#include "print_support.h"

namespace ct::test {
namespace {

// games 3, serves 10 in 2 out, 3 aces, 5 points, receptions 8-10, blocks 1-2,
// kills 6-9, dinks 0-0, digs 4-5, 1 foul
const std::vector<int> figures = {3, 10, 2, 3, 5, 8, 10, 1, 2, 6, 9, 0, 0, 4, 5, 1};

// Percentages: in 10/12 = 0.833, aces 3/12 = 0.250 and points 5/12 = 0.417, where 12 is in plus
// out. Receptions are 8/10 = 0.800, and dinks 0 of 0 print 0.000.
const std::string genericBlock =
    "  Games\r\n  Played    :    3\r\n\r\n"
    "  Serves    :   12   Pct %\r\n"
    "     In     :   10   0.833\r\n"
    "     Aces   :    3   0.250\r\n"
    "     Points :    5   0.417\r\n"
    "\r\n              Made   Atts.  Pct %\r\n  -------------------------------\r\n  Service\r\n"
    "  Receptions:    8     10   0.800\r\n"
    "  Blocks    :    1      2   0.500\r\n"
    "  Kills     :    6      9   0.667\r\n"
    "  Dinks     :    0      0   0.000\r\n"
    "  Digs      :    4      5   0.800\r\n"
    "\r\n  Fouls     :    1\r\n\r\n";

std::string blanks(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "\r\n";
    return s;
}

// An ID shorter than four digits, including an empty one, is closed with Enter, because four
// digits fill the field.
void runRange(PrintBench& b, const std::string& start, const std::string& stop) {
    Harness& h = b.h;
    h.type(start);
    if (start.size() < 4) h.press("Enter");
    h.type(stop);
    if (stop.size() < 4) h.press("Enter");
    printIndividualStatistics(b.team, b.printer);
}

TEST(PrintedStatistics, GenericPageByteForByte) {
    PrintBench b;
    b.team.setup.currentSeason = 92;
    writeRoster(b.h, {{"0001", "SMITH"}});
    writePlayer(b.h, "0001", {match("09/15/92", "CENTRAL", 92, figures), match("09/15/91", "EAST", 91, figures)});
    runRange(b, "1", "1");
    // lifetime: every count doubled, the ratios unchanged
    std::string lifetime = "  Games\r\n  Played    :    6\r\n\r\n"
               "  Serves    :   24   Pct %\r\n"
               "     In     :   20   0.833\r\n"
               "     Aces   :    6   0.250\r\n"
               "     Points :   10   0.417\r\n"
               "\r\n              Made   Atts.  Pct %\r\n  -------------------------------\r\n  Service\r\n"
               "  Receptions:   16     20   0.800\r\n"
               "  Blocks    :    2      4   0.500\r\n"
               "  Kills     :   12     18   0.667\r\n"
               "  Dinks     :    0      0   0.000\r\n"
               "  Digs      :    8     10   0.800\r\n"
               "\r\n  Fouls     :    2\r\n\r\n";
    // The page runs: name, four blanks, season title, two blanks and the block, then five blanks
    // before the lifetime half. The form feed ends the player's page.
    EXPECT_EQ(b.printed(), "  Name: SMITH\r\n" + blanks(4) + "  SEASON STATISTICS\r\n" + blanks(2) + genericBlock +
                               blanks(5) + "  LIFETIME STATISTICS\r\n" + blanks(2) + lifetime + "\f");
}

TEST(PrintedStatistics, CodedBlockPlacesEveryControlString) {
    PrintBench b(true);
    writeRoster(b.h, {{"0001", "SMITH"}});
    writePlayer(b.h, "0001", {});
    runRange(b, "1", "1");
    std::string out = b.printed();
    // In coded output only the labels are emphasized: <E> opens each label and <e> closes it
    // before the value.
    EXPECT_EQ(out.substr(0, 26), "<P><E>  Name: <e>SMITH\r\n\r\n");
    EXPECT_NE(out.find("<P><E><I>  SEASON STATISTICS<e><i>\r\n\r\n\r\n<E>  Games\r\n  Played    : <e>   0\r\n\r\n"
                       "<E>  Serves    : <e>   0<E>   Pct %\r\n<E>     In     : <e>   0   0.000\r\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("\r\n<E>              Made   Atts.  Pct %\r\n  -------------------------------\r\n  Service\r\n"
                       "  Receptions: <e>   0      0   0.000\r\n<E>  Blocks    : <e>   0"),
              std::string::npos);
    EXPECT_NE(out.find("<E><I>  LIFETIME STATISTICS<e><i>\r\n"), std::string::npos);
    EXPECT_NE(out.find("\r\n<E>  Fouls     : <e>   0\r\n\r\n\f"), std::string::npos);
}

TEST(PrintedStatistics, RangeFiveToTenPrintsOnlyThePlayerInside) {
    PrintBench b;
    writeRoster(b.h, {{"0001", "ONE"}, {"0004", "FOUR"}, {"0007", "SEVEN"}, {"0012", "TWELVE"}});
    for (const char* id : {"0001", "0004", "0007", "0012"}) writePlayer(b.h, id, {});
    // Only 0007 lies in 0005 to 0010, and the range stays stored on the printer afterwards.
    runRange(b, "0005", "0010");
    EXPECT_EQ(countOf(b.printed(), "Name: "), 1);
    EXPECT_NE(b.printed().find("Name: SEVEN"), std::string::npos);
    EXPECT_EQ(b.printer.range.startId, "0005");
    EXPECT_EQ(b.printer.range.stopId, "0010");
}

TEST(PrintedStatistics, EscInTheEmptyStartFieldPrintsNothingAndAsksNoStop) {
    PrintBench b;
    writeRoster(b.h, {{"0001", "ONE"}});
    // Esc with the start field still empty cancels before the stop prompt, so no output file is
    // created.
    b.h.press("Esc");
    printIndividualStatistics(b.team, b.printer);
    EXPECT_FALSE(b.h.fileExists("out.prn"));
    EXPECT_EQ(b.h.find(18, "Enter Stop ID"), 0);
}

TEST(PrintedStatistics, StartAboveStopOrEmptyStopPrintsNothing) {
    // "0009" to "0002" runs backwards, and "1" with an empty stop closes the stop field with Enter
    // alone.
    for (auto range : {std::pair<std::string, std::string>{"0009", "0002"}, {"1", ""}}) {
        PrintBench b;
        writeRoster(b.h, {{"0001", "ONE"}});
        writePlayer(b.h, "0001", {});
        runRange(b, range.first, range.second);
        EXPECT_FALSE(b.h.fileExists("out.prn"));
    }
}

TEST(PrintedStatistics, RangeDialogAndIdDisplay) {
    Harness h;
    PrintRange range;
    h.type("12").press("Esc").press("Esc");
    askPrintRange(range);
    // The start field shows "12" padded to four characters, as typed before the first Esc.
    EXPECT_EQ(h.textAtKey(4, 45, 17, 27), "Enter Start ID Number: 12  ");
    EXPECT_EQ(range.startId, "0000");  // "12  " is above the empty stop
    EXPECT_EQ(h.ch(43, 13), 0xC9);
    EXPECT_EQ(h.ch(73, 22), 0xBC);
    EXPECT_EQ(h.text(53, 14, 11), "PRINT RANGE");
    EXPECT_EQ(h.text(45, 18, 23), "Enter Stop ID Number : ");
    // showPrintedId writes "ID Num " and the ID from column 27 of row 14, with the ID's first
    // character in the first test slot's attribute.
    showPrintedId("0042");
    EXPECT_EQ(h.text(27, 14, 11), "ID Num 0042");
    EXPECT_EQ(h.attr(34, 14), testSlotBytes[0]);
}

TEST(PrintedStatistics, EscInsideABlockPrintsTheAbortLineAndEndsThePrintout) {
    PrintBench b;
    writeRoster(b.h, {{"0001", "ONE"}, {"0002", "TWO"}});
    for (const char* id : {"0001", "0002"}) writePlayer(b.h, id, {});
    // The pause makes Esc arrive while the first player's season block prints, so neither its
    // lifetime block nor player TWO appears.
    b.h.type("1").press("Enter").type("2").press("Enter").pause(25).press("Esc");
    printIndividualStatistics(b.team, b.printer);
    std::string out = b.printed();
    // The abort line follows two CRLFs and ends with a form feed.
    const std::string abortLine = "\r\n\r\n----- Printing aborted by user -----\r\n\f";
    ASSERT_GE(out.size(), abortLine.size());
    EXPECT_EQ(out.substr(out.size() - abortLine.size()), abortLine);
    EXPECT_EQ(out.find("TWO"), std::string::npos);
    EXPECT_EQ(out.find("LIFETIME"), std::string::npos);
}

}  // namespace
}  // namespace ct::test
