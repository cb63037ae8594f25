// The four review items of the MAIN MENU on the demo team, in a real terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "data/match_record.h"
#include "records/team_records.h"
#include "support/tmux.h"

namespace ct::test {
namespace {

// CT_BINARY_DIR names the folder that court-tally-init and court-tally are run from.
const std::string binaryDir = CT_BINARY_DIR;
constexpr int demoSeason = 92;

std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pads on the left to width: right(7, 3) gives "  7", while a number longer than the width,
// right(1234, 3), comes back whole as "1234".
std::string right(int n, size_t width) {
    std::string s = std::to_string(n);
    return std::string(s.size() < width ? width - s.size() : 0, ' ') + s;
}

// Games of the demo season in a player file, summed straight from its records.
int seasonGames(const std::string& path) {
    auto bytes = readBytes(path);
    int games = 0;
    // Counting starts one record in, so the file's first matchRecordSize bytes are never read, and
    // a tail shorter than a record is left out. For a file of three records, only the ones at
    // matchRecordSize and 2 * matchRecordSize are summed.
    for (size_t at = matchRecordSize; at + matchRecordSize <= bytes.size(); at += matchRecordSize)
        if (bytes[at + 45] == demoSeason) games += bytes[at + 16];
    return games;
}

// Place 1 of category 1 as the review lists it.
std::string firstPlace(const std::string& path, RecordTableKind kind, size_t width) {
    auto bytes = readBytes(path);
    TeamRecordTable table = decodeTeamRecordTable(bytes.data(), kind);
    const RecordEntry& e = table.categories[0].places[0];
    std::string name(e.name.text());
    // The name is filled out with dots to 28 characters, so a 12-character name gets 16 dots, then
    // the value right-aligned to width.
    return "1.  " + name + " " + std::string(28 - name.size(), '.') + " " + right(e.value, width);
}

TEST(ReviewsE2e, EachReviewOfTheMainMenuOnTheDemoTeam) {
    // mkdtemp writes the folder's name over the XXXXXX in place, so the pattern must be a writable
    // array and not a string literal.
    char pattern[] = "/tmp/court-tally-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    std::string out;
    ASSERT_EQ(runProgram({binaryDir + "/court-tally-init", "--season", std::to_string(demoSeason), "--team", "WESTVIEW",
                          "--demo", folder},
                         &out),
              0)
        << out;
    // The expected lines come from the data files before the program starts, so each review is
    // checked against what the files hold.
    const std::string ytdPlace = firstPlace(folder + "/YTD.V02", RecordTableKind::yearToDate, 3);
    const std::string lifePlace = firstPlace(folder + "/LIFE.V02", RecordTableKind::lifetime, 4);
    const int games = seasonGames(folder + "/0001.V02");
    {
        // When court-tally ends, the shell prints its status and then sleeps, so the pane stays
        // open and "exit=0" can still be read at the end.
        Tmux t(80, 25, binaryDir + "/court-tally; echo \"exit=$?\"; exec sleep 60", folder,
               {{"TERM", preferredTerm()}, {"LANG", "C.UTF-8"}});
        ASSERT_TRUE(t.waitFor("Version 1.0"));
        t.sendKeys({"Space"});
        ASSERT_TRUE(t.waitFor("MAIN MENU"));

        // One Down per review: the four reviews come up in order only if the menu stays on the
        // item last opened after each Escape.
        t.sendKeys({"Down", "Enter"});
        ASSERT_TRUE(t.waitFor("YEAR-TO-DATE RECORDS")) << t.screenText();
        EXPECT_TRUE(t.waitFor(ytdPlace)) << ytdPlace << "\n" << t.screenText();
        t.sendKeys({"Escape"});
        ASSERT_TRUE(t.waitFor("MAIN MENU"));

        t.sendKeys({"Down", "Enter"});
        ASSERT_TRUE(t.waitFor("LIFETIME RECORDS")) << t.screenText();
        EXPECT_TRUE(t.waitFor(lifePlace)) << lifePlace << "\n" << t.screenText();
        t.sendKeys({"Escape"});
        ASSERT_TRUE(t.waitFor("MAIN MENU"));

        t.sendKeys({"Down", "Enter"});
        // This review spaces out the name's letters and right-aligns the season's games to four
        // columns; the summary below uses three.
        ASSERT_TRUE(t.waitFor("A D A M S ,   K E L L Y")) << t.screenText();
        EXPECT_TRUE(t.waitFor("Games     : " + right(games, 4))) << t.screenText();
        t.sendKeys({"Escape"});
        ASSERT_TRUE(t.waitFor("MAIN MENU"));

        t.sendKeys({"Down", "Enter"});
        ASSERT_TRUE(t.waitFor("WESTVIEW SEASON SUMMARY")) << t.screenText();
        EXPECT_TRUE(t.waitFor("ADAMS, KELLY............." + right(games, 3))) << t.screenText();
        t.sendKeys({"Escape"});
        ASSERT_TRUE(t.waitFor("MAIN MENU"));
        t.sendKeys({"Escape"});
        EXPECT_TRUE(t.waitFor("exit=0")) << t.screenText();
    }
    // Checked once the block has closed the tmux session.
    EXPECT_FALSE(std::filesystem::exists(folder + "/Output.XXX"));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace ct::test
