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
