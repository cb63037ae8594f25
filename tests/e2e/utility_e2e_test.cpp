// Season, team name and colours changed in the real program in tmux.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "support/tmux.h"

namespace ct::test {
namespace {

// CT_BINARY_DIR is a string literal given at compile time; court-tally-init and court-tally are
// run from it.
const std::string binaryDir = CT_BINARY_DIR;

// Binary read of a whole file; a missing file gives an empty vector.
std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class UtilityE2e : public ::testing::Test {
protected:
    // Makes a fresh team folder with court-tally-init for season 92 and team WESTVIEW. It keeps
    // the 56-byte setup file as the baseline, then starts court-tally in tmux with that folder as
    // its directory.
    void SetUp() override {
        char pattern[] = "/tmp/court-tally-e2e-XXXXXX";
        // A failed ASSERT in SetUp ends the test before its body runs.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        std::string out;
        ASSERT_EQ(runProgram({binaryDir + "/court-tally-init", "--season", "92", "--team", "WESTVIEW", folder}, &out),
                  0)
            << out;
        ASSERT_TRUE(terminfoExists("tmux-256color"));
        initialSetup = setupFile();
        ASSERT_EQ(initialSetup.size(), 56u);
        // The shell stays on after court-tally ends, so its exit line can still be waited for.
        tmux = std::make_unique<Tmux>(80, 25, binaryDir + "/court-tally; echo \"exit=$?\"; exec sleep 60", folder,
                                      Environment{{"TERM", "tmux-256color"}, {"LANG", "C.UTF-8"}});
    }
    void TearDown() override {
        tmux.reset();
        std::filesystem::remove_all(folder);
    }

    // SETUP.V02 as it is on disk at the moment of the call.
    std::vector<uint8_t> setupFile() const { return fileBytes(folder + "/SETUP.V02"); }
    // The menu is back once the screen shows it and no message box is left.
    bool backAtMenu(const std::string& leftover) const { return tmux->waitFor("UTILITY MENU", leftover); }
    // The first captured row, escapes included, that contains text. When none does it returns an
    // empty string, so the caller's find fails and prints it.
    std::string lineWith(const std::string& text) const {
        for (const auto& line : tmux->capture(true))
            if (line.find(text) != std::string::npos) return line;
        return "";
    }

    std::string folder;
    std::vector<uint8_t> initialSetup;
    std::unique_ptr<Tmux> tmux;
};

TEST_F(UtilityE2e, SeasonNameAndColoursReachTheSetupFileAndTheScreen) {
    ASSERT_TRUE(tmux->waitFor("Version 1.0"));
    tmux->sendKeys({"Space"});
    ASSERT_TRUE(tmux->waitFor("MAIN MENU"));
    tmux->sendKeys({"Up", "Up", "Enter"});
    ASSERT_TRUE(tmux->waitFor("UTILITY MENU"));

    tmux->sendKeys({"Down", "Down", "Enter"});
    ASSERT_TRUE(tmux->waitFor("Enter Season Number:"));
    tmux->sendText("93");
    tmux->sendKeys({"Enter"});
    ASSERT_TRUE(tmux->waitFor("Clearing Old")) << tmux->screenText();
    ASSERT_TRUE(backAtMenu("Clearing Old")) << tmux->screenText();
    // Byte 0 of the setup file holds the season number.
    EXPECT_EQ(setupFile().at(0), 93);

    tmux->sendKeys({"Down", "Down", "Enter"});
    ASSERT_TRUE(tmux->waitFor("Enter School/Team Name"));
    tmux->sendText("central high");
    tmux->sendKeys({"Enter"});
    ASSERT_TRUE(backAtMenu("SCHOOL/TEAM NAME")) << tmux->screenText();
    std::vector<uint8_t> setup = setupFile();
    ASSERT_EQ(setup.size(), 56u);
    // Byte 25 holds the team name's length, 12 for CENTRAL HIGH. The name follows from byte 26,
    // upper-cased from what was typed.
    EXPECT_EQ(setup[25], 12);
    EXPECT_EQ(std::string(setup.begin() + 26, setup.begin() + 38), "CENTRAL HIGH");

    // Menu Select becomes yellow on red; the bar over " Change Colors" shows it.
    tmux->sendKeys({"Down", "Enter"});
    ASSERT_TRUE(tmux->waitFor("COLOR SELECTIONS"));
    tmux->sendText("11");
    tmux->sendKeys({"Enter"});
    ASSERT_TRUE(tmux->waitFor("COLOR SAMPLE"));
    for (const char* number : {"5", "23"}) {
        tmux->sendText(number);
        tmux->sendKeys({"Enter"});
    }
    tmux->sendKeys({"Escape"});
    ASSERT_TRUE(tmux->waitFor("COLOR SELECTIONS"));
    tmux->sendKeys({"Escape"});
    ASSERT_TRUE(tmux->waitFor("Save changes to file?"));
    tmux->sendKeys({"y"});
    ASSERT_TRUE(backAtMenu("Save changes")) << tmux->screenText();
    // The byte this colour change writes. The menu bar then shows bright yellow on a red
    // background.
    EXPECT_EQ(setupFile().at(14 + 10), 0x4E);
    std::string bar = lineWith(" Change Colors");
    EXPECT_NE(bar.find("\033[93m\033[41m Change Colors"), std::string::npos) << bar;

    tmux->sendKeys({"Escape"});
    ASSERT_TRUE(tmux->waitFor("MAIN MENU"));
    tmux->sendKeys({"Escape"});
    ASSERT_TRUE(tmux->waitFor("exit=0")) << tmux->screenText();
    // The final file differs from the baseline only in the season byte, the colour byte, and the
    // name's length and text.
    std::vector<uint8_t> expected = initialSetup;
    expected[0] = 93;
    expected[14 + 10] = 0x4E;
    const std::string name = "CENTRAL HIGH";
    expected[25] = static_cast<uint8_t>(name.size());
    std::copy(name.begin(), name.end(), expected.begin() + 26);
    EXPECT_EQ(setupFile(), expected);
}

// The terminal sends UTF-8; the roster holds code page 437 in capitals. The
// euro sign, which the set lacks, is refused and leaves no trace. The team
// name takes the accented capitals too.
TEST_F(UtilityE2e, AccentedNamesTypedAsUtf8ReachTheRosterAndTeamNameInTheCharacterSet) {
    ASSERT_TRUE(tmux->waitFor("Version 1.0"));
    tmux->sendKeys({"Space"});
    ASSERT_TRUE(tmux->waitFor("MAIN MENU"));
    tmux->sendKeys({"Up", "Up", "Enter"});
    ASSERT_TRUE(tmux->waitFor("UTILITY MENU"));
    tmux->sendKeys({"Enter"});
    ASSERT_TRUE(tmux->waitFor("Enter Name of Player"));
    tmux->sendText("M\u00fcller\u20ac, Zo\u00eb");
    // ü becomes Ü, the euro sign leaves nothing, and ë stays lower-case on screen.
    ASSERT_TRUE(tmux->waitFor("M\u00dcLLER, ZO\u00eb")) << tmux->screenText();
    tmux->sendKeys({"Enter"});
    ASSERT_TRUE(backAtMenu("ROSTER ADDITION")) << tmux->screenText();
    std::vector<uint8_t> roster = fileBytes(folder + "/ID.V02");
    // One roster record of 32 bytes: the id's length 4, the id "0001", the name's length, then the
    // name.
    ASSERT_EQ(roster.size(), 32u);
    const std::string name = "M\x9ALLER, ZO\x89";
    // "\x04" and "0001" are written apart because a hex escape would swallow the digits after it.
    EXPECT_EQ(std::string(roster.begin(), roster.begin() + 6), std::string("\x04" "0001") + static_cast<char>(name.size()));
    EXPECT_EQ(std::string(roster.begin() + 6, roster.begin() + 6 + static_cast<long>(name.size())), name);

    tmux->sendKeys({"Down", "Down", "Down", "Down", "Enter"});
    ASSERT_TRUE(tmux->waitFor("Enter School/Team Name"));
    tmux->sendText("\u00e9cole jos\u00e9 pe\u00f1a");
    ASSERT_TRUE(tmux->waitFor("\u00c9COLE JOS\u00c9 PE\u00d1A")) << tmux->screenText();
    tmux->sendKeys({"Enter"});
    ASSERT_TRUE(backAtMenu("SCHOOL/TEAM NAME")) << tmux->screenText();
    // Split for the same reason, since C and A are hex digits.
    const std::string team = "\x90" "COLE JOS\x90 PE\xA5" "A";
    std::vector<uint8_t> setup = setupFile();
    ASSERT_EQ(setup.size(), 56u);
    // The length again at byte 25, and the code page name from byte 26.
    EXPECT_EQ(setup[25], team.size());
    EXPECT_EQ(std::string(setup.begin() + 26, setup.begin() + 26 + static_cast<long>(team.size())), team);
    tmux->sendKeys({"Escape"});
    ASSERT_TRUE(tmux->waitFor("MAIN MENU"));
    tmux->sendKeys({"Escape"});
    ASSERT_TRUE(tmux->waitFor("exit=0")) << tmux->screenText();
}

}  // namespace
}  // namespace ct::test
