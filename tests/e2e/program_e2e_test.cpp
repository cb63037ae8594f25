// The real court-tally binary in a real terminal (tmux).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "support/tmux.h"

namespace ct::test {
namespace {

const std::string binaryDir = CT_BINARY_DIR;

class ProgramE2e : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/court-tally-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void initFolder() {
        std::string out;
        ASSERT_EQ(runProgram({binaryDir + "/court-tally-init", "--season", "92", "--team", "WESTVIEW", folder}, &out),
                  0)
            << out;
    }
    Environment environment() const { return {{"TERM", preferredTerm()}, {"LANG", "C.UTF-8"}}; }

    std::string folder;
};

TEST_F(ProgramE2e, AddTwoPlayersAndShowThemInTheRoster) {
    initFolder();
    Tmux t(80, 25, binaryDir + "/court-tally; echo \"exit=$?\"; exec sleep 60", folder, environment());
    ASSERT_TRUE(t.waitFor("Version 1.0"));
    t.sendKeys({"Space"});
    ASSERT_TRUE(t.waitFor("MAIN MENU"));
    t.sendKeys({"Up", "Up", "Enter"});  // wraps to Utility Menu
    ASSERT_TRUE(t.waitFor("UTILITY MENU"));
    for (const char* name : {"smith", "o'brien, k."}) {
        t.sendKeys({"Enter"});
        ASSERT_TRUE(t.waitFor("Enter Name of Player"));
        t.sendText(name);
        t.sendKeys({"Enter"});
        ASSERT_TRUE(t.waitFor("UTILITY MENU"));
    }
    t.sendKeys({"Down", "Down", "Down", "Enter"});
    ASSERT_TRUE(t.waitFor("ROSTER"));
    ASSERT_TRUE(t.waitFor("SMITH"));
    std::string screen = t.screenText();
    EXPECT_NE(screen.find("SMITH " + std::string(20, '.') + " 0001"), std::string::npos) << screen;
    EXPECT_NE(screen.find("O'BRIEN, K. " + std::string(14, '.') + " 0002"), std::string::npos) << screen;
    t.sendKeys({"Escape"});
    ASSERT_TRUE(t.waitFor("UTILITY MENU"));
    t.sendKeys({"Escape"});
    ASSERT_TRUE(t.waitFor("MAIN MENU"));
    t.sendKeys({"Escape"});
    ASSERT_TRUE(t.waitFor("exit=0")) << t.screenText();
    EXPECT_EQ(std::filesystem::file_size(folder + "/ID.V02"), 64u);
    EXPECT_EQ(std::filesystem::file_size(folder + "/0002.V02"), 46u);
}

TEST_F(ProgramE2e, MissingSetupFileStaysVisibleAndExitsTwo) {
    // The shell stays to show what the program left behind.
    Tmux t(80, 25, binaryDir + "/court-tally; echo \"exit=$?\"; exec sleep 60", folder, environment());
    ASSERT_TRUE(t.waitFor("exit=2")) << t.screenText();
    EXPECT_NE(t.screenText().find("SETUP.V02 not found!  Program Aborted."), std::string::npos) << t.screenText();
}

TEST_F(ProgramE2e, HelpVersionAndNoTerminal) {
    std::string out;
    EXPECT_EQ(runProgram({binaryDir + "/court-tally", "--version"}, &out), 0);
    EXPECT_NE(out.find("court-tally 1.0"), std::string::npos);
    EXPECT_EQ(runProgram({binaryDir + "/court-tally", "--help"}, &out), 0);
    EXPECT_NE(out.find("Usage: court-tally"), std::string::npos);
    EXPECT_EQ(runProgram({binaryDir + "/court-tally"}, &out), 1);
    EXPECT_NE(out.find("needs a terminal"), std::string::npos);
}

TEST_F(ProgramE2e, InitToolRefusesToOverwriteAndChecksTheSeason) {
    std::string out;
    const std::string init = binaryDir + "/court-tally-init";
    EXPECT_EQ(runProgram({init, "--season", "100", folder}, &out), 2);
    EXPECT_NE(out.find("from 0 to 99"), std::string::npos);
    EXPECT_EQ(runProgram({init, "--season", "7", folder}, &out), 0) << out;
    EXPECT_NE(out.find("Season 07-08"), std::string::npos);
    EXPECT_EQ(runProgram({init, folder}, &out), 1);
    EXPECT_NE(out.find("use --force"), std::string::npos);
    EXPECT_EQ(runProgram({init, "--force", "--demo", folder}, &out), 0) << out;
    EXPECT_EQ(std::filesystem::file_size(folder + "/ID.V02"), 320u);
}

TEST_F(ProgramE2e, CheckReportsASoundAndADamagedFolder) {
    initFolder();
    const std::string check = "cd '" + folder + "' && " + binaryDir + "/court-tally --check";
    std::string out;
    EXPECT_EQ(runProgram({"sh", "-c", check}, &out), 0) << out;
    EXPECT_EQ(out, "The data folder is sound.\n");
    std::filesystem::resize_file(folder + "/YTD.V02", 100);
    EXPECT_EQ(runProgram({"sh", "-c", check}, &out), 1) << out;
    EXPECT_NE(out.find("YTD.V02: size 100, should be 7425"), std::string::npos) << out;
}

TEST_F(ProgramE2e, SecondProgramOnTheSameFolderIsTurnedAway) {
    initFolder();
    const std::string command = binaryDir + "/court-tally; echo \"exit=$?\"; exec sleep 60";
    Tmux first(80, 25, command, folder, environment());
    ASSERT_TRUE(first.waitFor("Version 1.0"));
    std::map<std::string, std::uintmax_t> before;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        before[item.path().filename().string()] = item.file_size();
    Tmux second(80, 25, command, folder, environment());
    ASSERT_TRUE(second.waitFor("exit=1")) << second.screenText();
    std::string shown = second.screenText();
    std::erase(shown, '\n');  // the long line wraps
    EXPECT_NE(shown.find("court-tally: the data folder " + folder + " is in use by another court-tally"),
              std::string::npos)
        << second.screenText();
    std::map<std::string, std::uintmax_t> after;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        after[item.path().filename().string()] = item.file_size();
    EXPECT_EQ(after, before);
    std::string check;
    EXPECT_EQ(runProgram({"sh", "-c", "cd '" + folder + "' && " + binaryDir + "/court-tally --check"}, &check), 1);
    EXPECT_NE(check.find("in use"), std::string::npos) << check;
    first.sendKeys({"Space"});
    ASSERT_TRUE(first.waitFor("MAIN MENU"));
    first.sendKeys({"Escape"});
    ASSERT_TRUE(first.waitFor("exit=0")) << first.screenText();
    EXPECT_EQ(runProgram({"sh", "-c", "cd '" + folder + "' && " + binaryDir + "/court-tally --check"}, &check), 0)
        << check;
}

}  // namespace
}  // namespace ct::test
