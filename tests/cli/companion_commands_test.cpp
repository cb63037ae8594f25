// The command lines of the companions: what is a command, what is a usage
// error (status 2) and what the usage text looks like.
#include "cli/companion_commands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/companion_support.h"

namespace ct::test {
namespace {

class CompanionCommandLine : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(writeDemoTeam(h, 26, "DEMO HIGH")); }
    Harness h;
};

// A mistyped option is a usage error naming what was meant, never a start of
// the full-screen program, and nothing is written.
TEST_F(CompanionCommandLine, UsageErrorsAreStatusTwoAndNameTheNearestOption) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--exprot", "roster"}, "unknown option \"--exprot\"; did you mean --export?"},
        {{"--exprot=roster"}, "unknown option \"--exprot=roster\"; did you mean --export?"},
        {{"--seson", "26", "--export", "summary"}, "unknown option \"--seson\"; did you mean --season?"},
        {{"--export", "summary", "--decimal-coma"}, "unknown option \"--decimal-coma\"; did you mean --decimal-comma?"},
        {{"--bogus"}, "unknown option \"--bogus\" ("},
        {{"-x"}, "unknown option \"-x\" ("},
        {{"M", "--exprot"}, "unknown option \"--exprot\"; did you mean --export?"},
        {{"--export", "bogus"}, "unknown export \"bogus\"; choose one of roster, summary"},
        {{"--export", "rooster"}, "unknown export \"rooster\"; did you mean roster?"},
        {{"--export", "roster", "--season", "91"}, "--season does not apply to roster"},
        {{"--export", "roster", "--help"}, "\"--help\" takes no command with it"},
        {{"--season", "26"}, "a command is missing: --export,"},
        {{"--report", "x.html", "--decimal-comma"}, "--decimal-comma belongs to --export"},
        {{"--box-score", "--date", "9/2/26", "--opponent", "EASTSIDE", "--decimal-comma"},
         "--decimal-comma belongs to --export"},
    };
    auto before = folderContents(h);
    for (const auto& [args, message] : cases) {
        CommandRun run = runCommand(h.folder, args);
        EXPECT_EQ(run.status, 2) << args.front() << " " << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("court-tally: " + message), std::string::npos) << message << "\n" << run.err;
        EXPECT_NE(run.err.find("(see court-tally --help)\n"), std::string::npos) << run.err;
    }
    EXPECT_EQ(folderContents(h), before);
}

// Bytes of the arguments that a terminal would act on reach it escaped, in
// every command's messages.
TEST_F(CompanionCommandLine, ArgumentsReachTheTerminalEscaped) {
    const std::string bytes = "\x1B]0;OWNED\x07\xC2\x9B" "2J\xFF";
    const std::string shown = "\\x1B]0;OWNED\\x07\\xC2\\x9B2J\\xFF";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string said;
    };
    const Case cases[] = {
        {{"--bogus" + bytes}, 2, "unknown option \"--bogus" + shown + "\""},
        {{"--export", bytes}, 2, "unknown export \"" + shown + "\""},
        {{"--export", "roster", bytes}, 2, "unexpected argument \"" + shown + "\""},
        {{"--report", h.path("gone" + bytes + "/season.html")}, 1, "gone" + shown + "/season.html could not be written"},
        {{"--report", h.path("career.html"), "--player", bytes}, 1, "no player with ID " + shown + " on the roster"},
        {{"--report", h.path(bytes + ".html")}, 0, "season report to " + h.path(shown + ".html")},
        {{"--backup", h.path("copies" + bytes)}, 0, "to " + h.path("copies" + shown + "/")},
        {{"--box-score", "--date", "9/2/26", "--opponent", bytes}, 1, "versus " + shown},
    };
    for (const Case& c : cases) {
        CommandRun run = runCommand(h.folder, c.args);
        EXPECT_EQ(run.status, c.status) << c.said << "\n" << run.err;
        EXPECT_NE((run.err + run.out).find(c.said), std::string::npos) << c.said << "\n" << run.err << run.out;
        for (char ch : run.err + run.out)
            EXPECT_TRUE(ch == '\n' || (static_cast<uint8_t>(ch) >= 0x20 && static_cast<uint8_t>(ch) < 0x7F))
                << c.args.front() << ": " << static_cast<int>(static_cast<uint8_t>(ch));
    }
}

// The full-screen program's own arguments are left to it, whatever their case.
TEST_F(CompanionCommandLine, TheProgramsOwnArgumentsAreNoCommands) {
    for (const char* argument : {"M", "m", "C", "c", "--help", "-h", "--version", "--check"})
        EXPECT_EQ(runCommand(h.folder, {argument}).status, -1) << argument;
}

// A command is found wherever it stands, in either form of its value.
TEST_F(CompanionCommandLine, OptionsInAnyOrderAndEitherForm) {
    CommandRun plain = runCommand(h.folder, {"--export", "matches", "--season", "26"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--season", "26", "--export", "matches"}, {"--export=matches", "--season=26"}}) {
        CommandRun run = runCommand(h.folder, args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, plain.out);
    }
}

TEST(CompanionUsage, EveryLineFitsEightyColumns) {
    std::istringstream usage(companionUsage());
    int lines = 0;
    for (std::string line; std::getline(usage, line); ++lines) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_GT(lines, 10);
}

}  // namespace
}  // namespace ct::test
