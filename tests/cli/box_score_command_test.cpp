// The box score from the command line: the CSV holds the box score screen's
// figures, the text is the printed box score without the printer's codes.
#include "data/team.h"
#include "cli/box_score_text.h"

#include <gtest/gtest.h>

#include <sstream>

#include "data/roster.h"
#include "screen/draw.h"
#include "screen/video.h"
#include "stats/box_score.h"
#include "stats/report_file.h"
#include "cli/companion_support.h"
#include "dialogs/team_files.h"

namespace ct::test {
namespace {

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

// Two players with the match, one whose opponent was typed with fewer
// trailing blanks, one without matches.
void writeCentralMatch(const Harness& h) {
    writeSetup(h, 92, 5, "WESTVIEW");
    writeRoster(h, {{"0001", "ADAMS"}, {"0002", "BROOKS"}, {"0003", "CHEN"}, {"0004", "DIAZ"}});
    writePlayer(h, "0001",
                {makeMatch("EASTSIDE       ", "09/02/92", 2, {}, 92),
                 makeMatch("CENTRAL        ", "10/02/92", 3, {12, 3, 2, 5, 5, 9, 1, 2, 12, 15, 3, 7, 4, 6, 1}, 92)});
    writePlayer(h, "0002",
                {makeMatch("CENTRAL        ", "10/02/92", 4, {10, 2, 1, 4, 3, 4, 0, 0, 7, 11, 1, 2, 8, 9, 0}, 92)});
    writePlayer(h, "0003", {makeMatch("CENTRAL", "10/02/92", 5, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, 92)});
    writePlayer(h, "0004", {});
}

TEST(BoxScoreCommand, CsvHoldsTheScreensRowsAndTotals) {
    Harness h;
    writeCentralMatch(h);
    CommandRun run = runCommand(h.folder, {"--export", "boxscore", "--date", "10/02/92", "--opponent", "CENTRAL        "});
    ASSERT_EQ(run.status, 0) << run.err;
    auto csv = lines(run.out);
    ASSERT_EQ(csv.size(), 4u) << run.out;
    EXPECT_EQ(csv[0].substr(0, 43), "\xEF\xBB\xBFID,Name,Games,Serves In,Serves Out,Aces,");
    loadRoster(h.team.roster);
    h.press({"1", "Esc"});
    showBoxScore(h.team, {}, BoxScoreMatch{"10/02/92", "CENTRAL        "});
    // Each player's made line and attempted line, then the totals.
    const std::pair<int, size_t> screenRows[] = {{7, 1}, {10, 2}, {16, 3}};
    for (const auto& [row, line] : screenRows) {
        std::string screen = h.textAtKey(2, 3, row, 75) + " " + h.textAtKey(2, 3, row + 1, 75);
        std::vector<std::string> fields = numbersIn(csv[line]);
        if (line < 3) fields.erase(fields.begin());  // the ID
        // The screen gives the made figures first, then the attempts and the fouls.
        std::vector<std::string> figures(fields.begin(), fields.begin() + 5);
        for (size_t k = 5; k < 15; k += 2) figures.push_back(fields[k]);
        for (size_t k = 6; k < 15; k += 2) figures.push_back(fields[k]);
        // The fouls stand past the panel's 75 columns; the printed text below has them.
        EXPECT_EQ(numbersIn(screen), figures) << screen << "\n" << csv[line];
    }
    EXPECT_EQ(csv[3].substr(0, 8), ",TOTALS,");
}

// The opponent as typed on the command line is the stored text; a name the
// entry screen padded with blanks is found without them.
TEST(BoxScoreCommand, FindsTheMatchAsTheScreenDoes) {
    Harness h;
    writeCentralMatch(h);
    struct Case {
        std::string opponent;
        std::vector<std::string> names;
    };
    const Case cases[] = {{"CENTRAL", {"CHEN"}}, {"CENTRAL        ", {"ADAMS", "BROOKS"}}, {"EASTSIDE", {"ADAMS"}}};
    for (const Case& c : cases) {
        CommandRun run = runCommand(h.folder, {"--export", "boxscore", "--date", c.opponent == "EASTSIDE" ? "09/02/92" : "10/02/92",
                                               "--opponent", c.opponent});
        ASSERT_EQ(run.status, 0) << run.err;
        auto csv = lines(run.out);
        ASSERT_EQ(csv.size(), c.names.size() + 2) << c.opponent;
        for (size_t i = 0; i < c.names.size(); ++i) EXPECT_NE(csv[i + 1].find("," + c.names[i] + ","), std::string::npos);
    }
}

// The forms a coach types: the date as the export writes it or with fewer
// digits, the opponent in any case with blanks at either end. A name that
// fits both stored forms is the padded one, as the entry screen stores it.
TEST(BoxScoreCommand, ForgivesTheFormsOfDateAndOpponent) {
    Harness h;
    writeCentralMatch(h);
    struct Case {
        std::string date, opponent;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"10/2/92", "CENTRAL", {"CHEN"}},
        {"10/02/1992", "CENTRAL        ", {"ADAMS", "BROOKS"}},
        {"1992-10-02", "central", {"ADAMS", "BROOKS"}},
        {" 10/2/92 ", "  Central ", {"ADAMS", "BROOKS"}},
        {"9/2/92", "eastside", {"ADAMS"}},
        {"1992-9-2", "EastSide", {"ADAMS"}},
    };
    for (const Case& c : cases) {
        for (const char* kind : {"--box-score", "--export"}) {
            std::vector<std::string> args = {kind, "--date", c.date, "--opponent", c.opponent};
            if (std::string(kind) == "--export") args.insert(args.begin() + 1, "boxscore");
            CommandRun run = runCommand(h.folder, args);
            ASSERT_EQ(run.status, 0) << c.date << " " << c.opponent << ": " << run.err;
            for (const std::string& name : c.names) EXPECT_NE(run.out.find(name), std::string::npos) << c.date;
            EXPECT_EQ(run.out.find(c.names.size() == 1 && c.names[0] == "CHEN" ? "ADAMS" : "CHEN"), std::string::npos)
                << c.date << " " << c.opponent << "\n" << run.out;
        }
    }
}

// A season runs past New Year, here into the next century: the January
// match is found in every form of its date.
TEST(BoxScoreCommand, FindsAJanuaryMatchOfTheSeasonsSecondYear) {
    Harness h;
    writeSetup(h, 99, 2, "WESTVIEW");
    writeRoster(h, {{"0001", "ADAMS"}});
    writePlayer(h, "0001", {makeMatch("NORTH PARK", "01/15/00", 3, {7}, 99)});
    for (const char* date : {"1/15/00", "01/15/2000", "2000-01-15"}) {
        CommandRun run = runCommand(h.folder, {"--box-score", "--date", date, "--opponent", "north park"});
        EXPECT_EQ(run.status, 0) << date << ": " << run.err;
        EXPECT_NE(run.out.find("01/15/00 Versus NORTH PARK"), std::string::npos) << date << "\n" << run.out;
        EXPECT_NE(run.out.find("ADAMS"), std::string::npos) << run.out;
    }
}

TEST(BoxScoreCommand, TextIsThePrintedBoxScoreWithoutCodes) {
    Harness h;
    ASSERT_TRUE(writeDemoTeam(h, 92, "WESTVIEW"));
    CommandRun run = runCommand(h.folder, {"--box-score", "--date", "09/02/92", "--opponent", "EASTSIDE"});
    ASSERT_EQ(run.status, 0) << run.err;
    loadRoster(h.team.roster);
    ReportFile report;
    writeBoxScoreReport(h.team, report, {"09/02/92", "EASTSIDE"}, ReportOutput::printer);
    std::string printed;
    for (const std::string& line : reportFileLines()) printed += trimTrailingBlanks(line) + "\n";
    discardReport(report);
    EXPECT_EQ(run.out, printed);
    EXPECT_EQ(lines(run.out).size(), 5u + 2u + 1u + 10u * 3u + 6u);
    for (char c : run.out) EXPECT_TRUE(c == '\n' || (c >= ' ' && c < 127)) << int(c);
}

// A match no player has: one line naming the match most likely meant and
// the forms of date that are read.
TEST(BoxScoreCommand, AMatchNotFoundNamesTheNearestAndTheDateForms) {
    Harness h;
    writeCentralMatch(h);
    const std::string forms = "; a date is read as 9/2/26, 09/02/2026 or 2026-09-02\n";
    const std::pair<std::pair<std::string, std::string>, std::string> cases[] = {
        {{"10/03/92", "CENTRAL"},
         "no player has a match on 10/03/92 versus CENTRAL; the nearest is --date 10/02/92 --opponent \"CENTRAL\""},
        {{"10/2/92", "CENTRL"},
         "no player has a match on 10/02/92 versus CENTRL; the nearest is --date 10/02/92 --opponent \"CENTRAL\""},
        {{"2026-10-02", "eastside"},
         "no player has a match on 10/02/26 versus eastside; the nearest is --date 09/02/92 --opponent \"EASTSIDE\""},
        {{"10/02/92", "LAKEVIEW"},
         "no player has a match on 10/02/92 versus LAKEVIEW; the nearest is --date 10/02/92 --opponent \"CENTRAL\""},
        {{"13/45/92", "X"}, "no player has a match on 13/45/92 versus X"},
        {{"2085-10-02", "CENTRAL"}, "no player has a match on 2085-10-02 versus CENTRAL"},
        {{"10/02/92", "A\x1B[2J"}, "no player has a match on 10/02/92 versus A\\x1B[2J; the nearest is"},
    };
    for (const auto& [match, message] : cases) {
        for (const char* kind : {"--box-score", "--export"}) {
            std::vector<std::string> args = {kind, "--date", match.first, "--opponent", match.second};
            if (std::string(kind) == "--export") args.insert(args.begin() + 1, "boxscore");
            CommandRun run = runCommand(h.folder, args);
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err.rfind("court-tally: " + message, 0), 0u) << run.err;
            EXPECT_EQ(run.err.substr(run.err.size() - std::min(run.err.size(), forms.size())), forms) << run.err;
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        }
    }
    CommandRun run = runCommand(h.folder, {"--box-score", "--date", "10/02/92"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("needs --date MM/DD/YY and --opponent NAME"), std::string::npos);
}

}  // namespace
}  // namespace ct::test
