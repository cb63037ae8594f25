// The real court-tally binary in a real terminal (tmux).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <map>
#include <iterator>

#include "e2e/e2e_folder.h"
#include "support/tmux.h"

namespace ct::test {
namespace {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The UTILITY MENU with no dialog over it: a dialog hides part of this line.
const std::string utilityMenuUncovered = " Delete Player from Roster      ";

// Sends the keys one at a time, each typed while the notice shows: its bell
// says that the program read it and dropped it.
void typeBlind(Tmux& t, const std::string& piped, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        const auto rung = std::ranges::count(readText(piped), '\a');
        t.sendKeys({key});
        ASSERT_TRUE(eventually([&] { return std::ranges::count(readText(piped), '\a') > rung; })) << key << ": no bell";
    }
}

class ProgramE2e : public E2eFolderTest {
protected:
    void initFolder() { E2eFolderTest::initFolder({"--season", "92", "--team", "WESTVIEW"}); }
    // From the title screen to the UTILITY MENU.
    static void openUtilityMenu(Tmux& t) {
        ASSERT_TRUE(t.waitFor("Version 1.0"));
        t.sendKeys({"Space"});
        ASSERT_TRUE(t.waitFor("MAIN MENU"));
        t.sendKeys({"Up", "Up", "Enter"});  // wraps to Utility Menu
        ASSERT_TRUE(t.waitFor("UTILITY MENU"));
    }
    // Back at the UTILITY MENU, and out of the program.
    static void quitFromUtilityMenu(Tmux& t) {
        ASSERT_TRUE(t.waitFor(utilityMenuUncovered)) << t.screenText();
        t.sendKeys({"Escape"});
        ASSERT_TRUE(t.waitFor("MAIN MENU"));
        t.sendKeys({"Escape"});
        ASSERT_TRUE(t.waitFor("exit=0")) << t.screenText();
    }
};

TEST_F(ProgramE2e, AddTwoPlayersAndShowThemInTheRoster) {
    initFolder();
    Tmux t(80, 25, programThenStatus, folder, environment());
    openUtilityMenu(t);
    if (HasFatalFailure()) return;
    for (const char* name : {"smith", "o'brien, k."}) {
        t.sendKeys({"Enter"});
        ASSERT_TRUE(t.waitFor("Enter Name of Player"));
        t.sendText(name);
        t.sendKeys({"Enter"});
        // The dialog closes once the player is saved.
        ASSERT_TRUE(t.waitFor(utilityMenuUncovered)) << t.screenText();
    }
    t.sendKeys({"Down", "Down", "Down", "Enter"});
    const std::string smith = "SMITH " + std::string(20, '.') + " 0001";
    const std::string obrien = "O'BRIEN, K. " + std::string(14, '.') + " 0002";
    std::string screen;
    ASSERT_TRUE(eventually([&] {
        screen = t.screenText();
        return screen.find(smith) != std::string::npos && screen.find(obrien) != std::string::npos;
    })) << screen;
    t.sendKeys({"Escape"});
    quitFromUtilityMenu(t);
    if (HasFatalFailure()) return;
    EXPECT_EQ(std::filesystem::file_size(folder + "/ID.V02"), 64u);
    EXPECT_EQ(std::filesystem::file_size(folder + "/0002.V02"), 46u);
}

// The common 80 x 24 terminal: the notice shows, keys typed meanwhile (which
// would have left the title and quit the menu) are dropped, and after the
// resize the program goes on from its title screen.
TEST_F(ProgramE2e, TerminalOfTwentyFourLinesWaitsForAResize) {
    initFolder();
    Tmux t(80, 24, programThenStatus, folder, environment());
    const std::string piped = folder + "/blind.out";
    t.pipeOutput(piped);
    ASSERT_TRUE(t.waitFor("Please enlarge the terminal to at least 80 x 25")) << t.screenText();
    EXPECT_NE(t.screenText().find("(it is 80 x 24 now);"), std::string::npos) << t.screenText();
    typeBlind(t, piped, {"Space", "Escape", "Escape"});
    if (HasFatalFailure()) return;
    t.stopPipe();
    EXPECT_EQ(t.screenText().find("exit="), std::string::npos) << t.screenText();
    t.resize(80, 25);
    ASSERT_TRUE(t.waitFor("Version 1.0", "enlarge")) << t.screenText();
    t.sendKeys({"Space"});
    ASSERT_TRUE(t.waitFor("MAIN MENU")) << t.screenText();
    t.sendKeys({"Escape"});
    ASSERT_TRUE(t.waitFor("exit=0")) << t.screenText();
}

// Keys typed at 80 x 24 go nowhere, with the bell: after the terminal is
// enlarged, the name field holds only what is typed then.
TEST_F(ProgramE2e, FieldHoldsOnlyWhatIsTypedAtFullSize) {
    initFolder();
    Tmux t(80, 25, programThenStatus, folder, environment());
    openUtilityMenu(t);
    if (HasFatalFailure()) return;
    t.sendKeys({"Enter"});
    ASSERT_TRUE(t.waitFor("Enter Name of Player"));
    t.sendText("jo");
    ASSERT_TRUE(t.waitFor("JO")) << t.screenText();

    const std::string piped = folder + "/blind.out";
    t.pipeOutput(piped);
    t.resize(80, 24);
    ASSERT_TRUE(t.waitFor("Please enlarge the terminal")) << t.screenText();
    typeBlind(t, piped, {"z", "z", "z", "BSpace", "Enter"});
    if (HasFatalFailure()) return;
    t.stopPipe();
    t.resize(80, 25);
    ASSERT_TRUE(t.waitFor("Enter Name of Player", "enlarge")) << t.screenText();
    EXPECT_EQ(t.screenText().find("ZZ"), std::string::npos) << t.screenText();

    t.sendText("nes");
    t.sendKeys({"Enter"});
    ASSERT_TRUE(eventually([&] { return std::filesystem::exists(folder + "/ID.V02"); })) << t.screenText();
    quitFromUtilityMenu(t);
    if (HasFatalFailure()) return;
    std::string roster = readText(folder + "/ID.V02");
    ASSERT_EQ(roster.size(), 32u);
    EXPECT_NE(roster.find("JONES"), std::string::npos) << roster;
    EXPECT_EQ(roster.find('Z'), std::string::npos) << roster;
}

// A demo folder whose setup file is lost and made again with --force: the
// next player gets a fresh ID, and no earlier player's file changes.
TEST_F(ProgramE2e, ForcedStartOverTheDemoKeepsEveryPlayersMatches) {
    const std::string init = binaryDir + "/court-tally-init";
    std::string out;
    ASSERT_EQ(runProgram({init, "--season", "92", "--demo", folder}, &out), 0) << out;
    EXPECT_NE(out.find("demo folder created in " + folder), std::string::npos) << out;
    std::vector<std::string> before;
    auto playerFile = [&](int n) {
        char name[16];
        std::snprintf(name, sizeof name, "/%04d.V02", n);
        return folder + name;
    };
    for (int n = 1; n <= 10; ++n) before.push_back(readText(playerFile(n)));
    ASSERT_GT(before[0].size(), 46u);
    std::filesystem::remove(folder + "/SETUP.V02");
    ASSERT_EQ(runProgram({init, "--force", folder}, &out), 0) << out;
    EXPECT_NE(out.find("Kept: ID.V02 and 10 player files"), std::string::npos) << out;
    EXPECT_NE(out.find("gets ID 0011"), std::string::npos) << out;

    Tmux t(80, 25, programThenStatus, folder, environment());
    openUtilityMenu(t);
    if (HasFatalFailure()) return;
    t.sendKeys({"Enter"});
    ASSERT_TRUE(t.waitFor("Enter Name of Player"));
    t.sendText("newcomer");
    t.sendKeys({"Enter"});
    ASSERT_TRUE(eventually([&] { return std::filesystem::exists(playerFile(11)); })) << t.screenText();
    quitFromUtilityMenu(t);
    if (HasFatalFailure()) return;

    for (int n = 1; n <= 10; ++n) EXPECT_EQ(readText(playerFile(n)), before[static_cast<size_t>(n - 1)]) << n;
    std::string roster = readText(folder + "/ID.V02");
    ASSERT_EQ(roster.size(), 11u * 32u);
    EXPECT_EQ(roster.substr(10 * 32 + 1, 4), "0011") << roster.substr(10 * 32);
    EXPECT_NE(roster.find("NEWCOMER"), std::string::npos);
    EXPECT_EQ(std::filesystem::file_size(playerFile(11)), 46u);
}

TEST_F(ProgramE2e, MissingSetupFileStaysVisibleAndExitsTwo) {
    // The shell stays to show what the program left behind.
    Tmux t(80, 25, programThenStatus, folder, environment());
    ASSERT_TRUE(t.waitFor("exit=2")) << t.screenText();
    EXPECT_NE(t.screenText().find("SETUP.V02 not found!  Program Aborted."), std::string::npos) << t.screenText();
    // The way on, for a coach without the README: the line below says it.
    EXPECT_NE(t.screenText().find("Program Aborted.\nStart a team here: court-tally-init " +
                                  std::filesystem::canonical(folder).string() + "; the manual: man"),
              std::string::npos)
        << t.screenText();
    EXPECT_TRUE(std::filesystem::is_empty(folder));  // not a file left
}

// Every way the program stops leaves its last screen whole in an 80 x 25
// terminal: the top row still there after the shell took over, in its
// colours, and the cursor where the program put it. Nothing is written after
// the program, as a prompt on the last row would not scroll either.
struct StopScreen {
    const char* name;
    const char* argument;
    void (*prepare)(const std::string& folder);
    std::vector<std::string> keys;  // from the start to the stop
    int exitCode;
    std::string topRow;     // the pane's row 0 afterwards
    int row;                // a row that shows...
    std::string text;       // ...this text
    std::string colours;    // the SGR row 0 starts with; empty: none
    int cursorRow;          // 0-based, afterwards; -1: not checked
};

void PrintTo(const StopScreen& s, std::ostream* out) { *out << s.name; }

void initTeam(const std::string& folder) {
    std::string out;
    ASSERT_EQ(runProgram({binaryDir + "/court-tally-init", "--season", "92", "--team", "WESTVIEW", folder}, &out), 0)
        << out;
}

// Three bytes of a setup file: the fatal-error screen.
void shortSetup(const std::string& folder) { std::ofstream(folder + "/SETUP.V02", std::ios::binary).write("\x5C\0\0", 3); }

// A roster that cannot be read: the ERROR window, and A)bort ends the program.
void unreadableRoster(const std::string& folder) {
    initTeam(folder);
    std::filesystem::remove(folder + "/ID.V02");
    std::filesystem::create_directory(folder + "/ID.V02");
}

std::string backdrop() {
    std::string row;
    for (int i = 0; i < 80; ++i) row += "\u2591";
    return row;
}

class StopScreenE2e : public ProgramE2e, public ::testing::WithParamInterface<StopScreen> {};

TEST_P(StopScreenE2e, StaysWholeInTheTerminalAfterTheEnd) {
    const StopScreen& s = GetParam();
    if (s.prepare != nullptr) s.prepare(folder);
    const std::string status = folder + ".status";
    Tmux t(80, 25, binaryDir + "/court-tally " + s.argument + "; echo $? > '" + status + "'; exec sleep 60", folder,
           environment());
    for (const std::string& key : s.keys) {
        if (key.rfind("wait:", 0) == 0) {
            ASSERT_TRUE(t.waitFor(key.substr(5))) << t.screenText();
        } else {
            t.sendKeys({key});
        }
    }
    std::error_code missing;
    ASSERT_TRUE(eventually([&] { return std::filesystem::file_size(status, missing) > 0 && !missing; }))
        << t.screenText();
    std::ifstream in(status);
    int code = -1;
    in >> code;
    std::filesystem::remove(status);
    EXPECT_EQ(code, s.exitCode);
    std::vector<std::string> lines;
    ASSERT_TRUE(eventually([&] {
        lines = t.capture();
        return lines.size() > static_cast<size_t>(s.row) && lines[static_cast<size_t>(s.row)].find(s.text) != std::string::npos;
    })) << t.screenText();
    EXPECT_EQ(lines[0], s.topRow) << t.screenText();
    EXPECT_EQ(t.query("#{alternate_on}"), "0");
    if (s.cursorRow >= 0) {
        EXPECT_EQ(t.query("#{cursor_y}"), std::to_string(s.cursorRow)) << t.screenText();
    }
    const std::string top = t.capture(true)[0];
    if (!s.colours.empty()) {
        EXPECT_EQ(top.substr(0, s.colours.size()), s.colours) << top;
    }
}

const std::string notFound = "SETUP.V02 not found!  Program Aborted.";

INSTANTIATE_TEST_SUITE_P(
    Stops, StopScreenE2e,
    ::testing::Values(
        StopScreen{"Title", "", [](const std::string& f) { initTeam(f); },
                   {"wait:Version 1.0", "Space", "wait:MAIN MENU", "Escape"}, 0, backdrop(), 7,
                   "THE COURT-TALLY SERIES", "\033[34m\033[47m", 24},
        StopScreen{"ConfigurationHelp", "C", [](const std::string& f) { initTeam(f); }, {}, 0, "", 1,
                   "CONFIGURATION HELP", "\033[37m\033[44m", 22},
        StopScreen{"Fatal", "", [](const std::string& f) { shortSetup(f); }, {}, 0, backdrop(), 15,
                   "Code    = 100 (Disk read error)", "\033[34m\033[47m", 22},
        // The way on, printed after the end, follows on the row below.
        StopScreen{"NotFound", "", nullptr, {}, 2, notFound, 1, "Start a team here: ", "", -1},
        StopScreen{"ProgramAborted", "", [](const std::string& f) { unreadableRoster(f); },
                   {"wait:Version 1.0", "Space", "wait:MAIN MENU", "Up", "Up", "Enter", "wait:UTILITY MENU", "Down",
                    "Down", "Down", "Enter", "wait:A)bort", "a"},
                   0, "Program Aborted", 0, "Program Aborted", "", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramE2e, HelpVersionAndNoTerminal) {
    std::string out;
    EXPECT_EQ(runProgram({binaryDir + "/court-tally", "--version"}, &out), 0);
    EXPECT_NE(out.find("court-tally 1.0"), std::string::npos);
    for (const char* help : {"--help", "-h"}) {
        EXPECT_EQ(runProgram({binaryDir + "/court-tally", help}, &out), 0);
        EXPECT_NE(out.find("Usage: court-tally"), std::string::npos) << help;
    }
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
    // The demo team never replaces a team's players, not even with --force.
    EXPECT_EQ(runProgram({init, "--force", "--demo", folder}, &out), 1);
    EXPECT_NE(out.find("already has players"), std::string::npos) << out;
    EXPECT_EQ(runProgram({init, "--force", "--season=93", folder}, &out), 0) << out;
    EXPECT_NE(out.find("Season 93-94"), std::string::npos) << out;
    EXPECT_EQ(std::filesystem::file_size(folder + "/ID.V02"), 320u);
    EXPECT_TRUE(std::filesystem::exists(folder + "/0010.V02"));
}

TEST_F(ProgramE2e, InitToolSaysWhatIsWrongWithItsArguments) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string said;
    };
    const std::string init = binaryDir + "/court-tally-init";
    const std::vector<Case> cases = {
        {{"--seasn", "26"}, 2, "unknown option '--seasn'"},
        {{"--season"}, 2, "--season needs a two-digit year"},
        {{"--season", "2026"}, 2, "not '2026'"},
        {{"--team"}, 2, "--team needs a name"},
        {{"--team", std::string(31, 'X'), folder}, 1, "31 characters; 30 at most"},
        {{folder, folder + "/b"}, 2, "only one folder"},
        {{"--version"}, 0, "court-tally-init 1.0"},
        {{"--help"}, 0, "--force"},
        {{"-h"}, 0, "Usage: court-tally-init"},
        {{"-x"}, 2, "unknown option '-x'\nUsage: court-tally-init"},
        // A terminal's control bytes in an argument are shown, not obeyed.
        {{"--season", "\x1B]0;OWNED\x07"}, 2, "not '\\x1B]0;OWNED\\x07'"},
        {{"--bogus\x1B[2J"}, 2, "unknown option '--bogus\\x1B[2J'"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv = {init};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        std::string out;
        EXPECT_EQ(runProgram(argv, &out), c.status) << c.said;
        EXPECT_NE(out.find(c.said), std::string::npos) << out;
    }
    EXPECT_FALSE(std::filesystem::exists(folder + "/SETUP.V02"));
}

TEST_F(ProgramE2e, InitToolMakesAMissingFolderAndSaysHowToStart) {
    std::string out;
    const std::string team = folder + "/team";
    ASSERT_EQ(runProgram({binaryDir + "/court-tally-init", "--season", "26", team}, &out), 0) << out;
    EXPECT_TRUE(std::filesystem::exists(team + "/SETUP.V02"));
    EXPECT_NE(out.find("Start the program in that folder: cd '" + team + "' && "), std::string::npos) << out;
    EXPECT_EQ(runProgram({binaryDir + "/court-tally-init", folder + "/no/such"}, &out), 1);
    EXPECT_NE(out.find("cannot make the folder '" + folder + "/no/such': folder not found"), std::string::npos) << out;
    EXPECT_EQ(runProgram({binaryDir + "/court-tally-init", team + "/SETUP.V02"}, &out), 1);
    EXPECT_NE(out.find("is not a folder"), std::string::npos) << out;
    // The folder is named by its real path, never ".".
    ASSERT_EQ(runProgram({binaryDir + "/court-tally-init", "--force", team + "/../team/."}, &out), 0) << out;
    EXPECT_NE(out.find("Created in " + team + ":"), std::string::npos) << out;
}

// The program is named so that the line runs as it stands: by its name only
// where the shell finds this very program by it.
TEST_F(ProgramE2e, InitToolNamesTheProgramAsTheShellFindsIt) {
    const std::string program = std::filesystem::canonical(binaryDir + "/court-tally").string();
    const std::pair<std::string, std::string> cases[] = {
        {"/usr/bin:/bin", "'" + program + "'\n"},
        {binaryDir + ":/usr/bin:/bin", "court-tally\n"},
    };
    for (const auto& [path, named] : cases) {
        std::string out;
        ASSERT_EQ(runProgram({"env", "PATH=" + path, binaryDir + "/court-tally-init", "--force", folder}, &out), 0)
            << out;
        EXPECT_NE(out.find("Start the program in that folder: cd '" + folder + "' && " + named), std::string::npos)
            << path << "\n" << out;
    }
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
    Tmux first(80, 25, programThenStatus, folder, environment());
    ASSERT_TRUE(first.waitFor("Version 1.0"));
    std::map<std::string, std::uintmax_t> before;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        before[item.path().filename().string()] = item.file_size();
    Tmux second(80, 25, programThenStatus, folder, environment());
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
    // Said on standard error, as every refusal is: standard output holds findings alone.
    EXPECT_EQ(runProgram({"sh", "-c", "cd '" + folder + "' && " + binaryDir + "/court-tally --check 2>/dev/null"}, &check),
              1);
    EXPECT_EQ(check, "");
    first.sendKeys({"Space"});
    ASSERT_TRUE(first.waitFor("MAIN MENU"));
    first.sendKeys({"Escape"});
    ASSERT_TRUE(first.waitFor("exit=0")) << first.screenText();
    EXPECT_EQ(runProgram({"sh", "-c", "cd '" + folder + "' && " + binaryDir + "/court-tally --check"}, &check), 0)
        << check;
}

}  // namespace
}  // namespace ct::test
