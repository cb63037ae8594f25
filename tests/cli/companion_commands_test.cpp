// The command lines of the companions: what is a command, what is a usage
// error (status 2) and what the usage text looks like.
#include "cli/companion_commands.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "cli/companion_support.h"

namespace ct::test {
namespace {

// Each test works on a demo team of season 26 written fresh before it.
class CompanionCommandLine : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(writeDemoTeam(h, 26, "DEMO HIGH")); }
    Harness h;
};

// A mistyped option is a usage error naming what was meant, never a start of
// the full-screen program, and nothing is written.
TEST_F(CompanionCommandLine, UsageErrorsAreStatusTwoAndNameTheNearestOption) {
    // Each case pairs the arguments with the message expected after the "court-tally: " prefix.
    // The cases show several rules. A shortened "--rep" is read as --report and lacks its value. A
    // leading program argument such as "M" does not hide a mistyped option. A misspelled value
    // gets the nearest choice, while an unrelated one gets the full list. Options given to the
    // wrong command are named with the command they belong to.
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
        {{"--export"}, "--export needs a KIND"},
        {{"--rep"}, "--report needs a FILE.html"},
        {{"--report"}, "--report needs a FILE.html"},
        {{"--import-roster"}, "--import-roster needs a FILE.csv"},
        {{"--report", "x.html", "--player"}, "--player needs an ID"},
        {{"--box-score", "--opponent", "EASTSIDE", "--date"}, "--date needs MM/DD/YY"},
        {{"--box-score", "--date", "9/2/26", "--opponent"}, "--opponent needs a NAME"},
        {{"--export", "summary", "--season"}, "the season must be a number from 0 to 99"},
        {{"--export", "summary", "--season", "100"}, "the season must be a number from 0 to 99"},
        {{"--export", "roster", "--backup"}, "unexpected argument \"--backup\""},
        {{"--backup", "one", "two"}, "unexpected argument \"two\""},
        {{"--rebuild-records", "now"}, "unexpected argument \"now\""},
        {{"--yes", "--export", "roster"}, "--yes belongs to --rebuild-records"},
        {{"--backup", "--allow-duplicates"}, "--allow-duplicates belongs to --import-roster"},
        {{"--backup", "--season", "26"}, "--season belongs to --export and --report"},
        {{"--export", "roster", "--player", "7"}, "--player belongs to --report"},
        {{"--report", "x.html", "--player", "7", "--season", "26"},
         "--season does not apply to a player's career report"},
        {{"--report", "x.html", "--date", "9/2/26"},
         "--date and --opponent belong to --box-score, --export boxscore and --live"},
        {{"--backup", "--lineup", "12=0001"}, "--lineup belongs to --live"},
        {{"--live", "--lineup", "12=1"}, "--lineup takes jersey=ID pairs, 12=0001,7=0002; \"12=1\" is not one"},
        {{"--live", "--date", "9/2/26"}, "--date takes the match's date as MM/DD/YY"},
        {{"--live", "--opponent", "EAST*SIDE"},
         "--opponent: The opponent takes letters, digits, blanks and ' - . /"},
        {{"--export", "roster", "--opponent", "EASTSIDE"},
         "--date and --opponent belong to --box-score and --export boxscore"},
        {{"--export", "boxscore", "--date", "9/2/26"}, "a box score needs --date MM/DD/YY and --opponent NAME"},
        {{"--box-score", "--opponent", "EASTSIDE"}, "a box score needs --date MM/DD/YY and --opponent NAME"},
        {{"--export", "boxscore", "--date", "9/2/26", "--opponent", "EASTSIDE", "--season", "26"},
         "--season does not apply to a box score"},
        {{"--box-score", "--date", "9/2/26", "--opponent", "EASTSIDE", "--season", "26"},
         "--season belongs to --export and --report"},
        {{"--allow-duplicates"}, "a command is missing: --export, --box-score, --report, --rebuild-records, "
                                 "--import-roster, --backup or --live"},
        {{"--export", "roster", "--version"}, "\"--version\" takes no command with it"},
    };
    // The folder is snapshotted so the run can show that no usage error writes anything.
    auto before = folderContents(h);
    for (const auto& [args, message] : cases) {
        CommandRun run = runCommand(h.folder, args);
        EXPECT_EQ(run.status, 2) << args.front() << " " << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("court-tally: " + message), std::string::npos) << message << "\n" << run.err;
        // Every usage error ends by pointing to --help.
        EXPECT_NE(run.err.find("(see court-tally --help)\n"), std::string::npos) << run.err;
    }
    EXPECT_EQ(folderContents(h), before);
}

// Bytes of the arguments that a terminal would act on reach it escaped, in
// every command's messages.
TEST_F(CompanionCommandLine, ArgumentsReachTheTerminalEscaped) {
    // The bytes mix control and non-ASCII bytes. The shown text is the same bytes in the \xNN form
    // each message must print instead.
    const std::string bytes = "\x1B]0;OWNED\x07\xC2\x9B" "2J\xFF";
    const std::string shown = "\\x1B]0;OWNED\\x07\\xC2\\x9B2J\\xFF";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string said;
    };
    // The cases cover usage errors (status 2), failures (status 1) and successes (status 0), so
    // escaping is checked in success messages too, such as the report and backup paths.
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
        // Every byte written to either stream must be printable ASCII or a newline.
        for (char ch : run.err + run.out)
            EXPECT_TRUE(ch == '\n' || (static_cast<uint8_t>(ch) >= 0x20 && static_cast<uint8_t>(ch) < 0x7F))
                << c.args.front() << ": " << static_cast<int>(static_cast<uint8_t>(ch));
    }
}

// The full-screen program's own arguments are left to it, whatever their case.
TEST_F(CompanionCommandLine, TheProgramsOwnArgumentsAreNoCommands) {
    // Status -1 means runCommand took no command, leaving these arguments to the full-screen
    // program.
    for (const char* argument : {"M", "m", "C", "c", "--help", "-h", "--version"})
        EXPECT_EQ(runCommand(h.folder, {argument}).status, -1) << argument;
}

// The check runs in the folder it is given and stands alone on its line: a
// folder named after it is a usage error, never a silent check of another.
TEST_F(CompanionCommandLine, TheCheckStandsAlone) {
    CommandRun run = runCommand(h.folder, {"--check"});
    EXPECT_EQ(run.status, 0) << run.err;
    // A sound folder yields one line on standard output and nothing on standard error.
    EXPECT_EQ(run.out, "The data folder is sound.\n");
    EXPECT_EQ(run.err, "");
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--check", "elsewhere"}, "unexpected argument \"elsewhere\""},
        {{"M", "--check"}, "unexpected argument \"M\""},
        {{"--check", "--export", "roster"}, "\"--check\" takes no command with it"},
        {{"--export", "roster", "--check"}, "\"--check\" takes no command with it"},
        {{"--check", "--help"}, "\"--help\" takes no command with it"},
    };
    for (const auto& [args, message] : cases) {
        CommandRun refused = runCommand(h.folder, args);
        EXPECT_EQ(refused.status, 2) << message;
        EXPECT_EQ(refused.out, "");
        // Standard error is compared whole: prefix, message, the help pointer and one newline.
        EXPECT_EQ(refused.err, "court-tally: " + message + " (see court-tally --help)\n");
    }
}

// A command is found wherever it stands, in either form of its value.
TEST_F(CompanionCommandLine, OptionsInAnyOrderAndEitherForm) {
    // The plain order's output is the reference that the reordered and "=" forms must match
    // exactly.
    CommandRun plain = runCommand(h.folder, {"--export", "matches", "--season", "26"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--season", "26", "--export", "matches"}, {"--export=matches", "--season=26"}}) {
        CommandRun run = runCommand(h.folder, args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, plain.out);
    }
}

// Each command takes the folder as it declares: one that only reads shares
// it with another reader, one that writes data files has it alone, and
// while the program has it no command works on it.
TEST_F(CompanionCommandLine, EachCommandTakesTheFolderAsItsKindDoes) {
    // The CSV is written beside the data folder, not inside it, so folderContents sees only what
    // the commands change.
    const std::string csvPath = h.folder + "-players.csv";
    std::ofstream(csvPath, std::ios::binary) << "Name\nNEWMAN, PAT\n";
    const std::vector<std::string> match = {"--date", "9/2/26", "--opponent", "EASTSIDE"};
    // Returns a copy of args with the extra arguments appended.
    auto with = [](std::vector<std::string> args, const std::vector<std::string>& more) {
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    // These commands only read the data folder. Reports and backups write their output outside it.
    const std::vector<std::vector<std::string>> readers = {
        {"--check"},
        {"--export", "roster"},
        with({"--export", "boxscore"}, match),
        with({"--box-score"}, match),
        {"--report", h.path("season.html")},
        {"--report", h.path("career.html"), "--player", "1"},
        {"--backup", h.path("copies")},
    };
    const std::vector<std::vector<std::string>> writers = {{"--rebuild-records", "--yes"},
                                                           {"--import-roster", csvPath}};
    // A refused command must print exactly this one line.
    const std::string inUse = "court-tally: " + folderInUseMessage(h.folder) + "\n";
    {
        // A held shared lock stands for another reader. Readers must not be refused, though only
        // the absence of the in-use message is checked, not their success.
        FolderLock reader;
        ASSERT_EQ(reader.acquire(h.folder, FolderAccess::shared), FolderLockResult::held);
        for (const auto& args : readers) {
            CommandRun run = runCommand(h.folder, args);
            EXPECT_EQ(run.err.find("is in use"), std::string::npos) << args.front() << "\n" << run.err;
        }
        auto before = folderContents(h);
        for (const auto& args : writers) {
            CommandRun run = runCommand(h.folder, args);
            EXPECT_EQ(run.status, 1) << args.front();
            EXPECT_EQ(run.err, inUse) << args.front();
        }
        // A refused writer must leave the folder unchanged.
        EXPECT_EQ(folderContents(h), before);
    }
    // An exclusive lock stands for the running program. While it is held, readers and writers
    // alike are refused with the same line.
    FolderLock program;
    ASSERT_EQ(program.acquire(h.folder, FolderAccess::alone), FolderLockResult::held);
    std::vector<std::vector<std::string>> all = readers;
    all.insert(all.end(), writers.begin(), writers.end());
    for (const auto& args : all) {
        CommandRun run = runCommand(h.folder, args);
        EXPECT_EQ(run.status, 1) << args.front();
        EXPECT_EQ(run.err, inUse) << args.front();
    }
    ::unlink(csvPath.c_str());
}

// Every line of the usage text must fit 80 columns, and the text must run past 10 lines, which
// guards against a truncated or empty text.
TEST(CompanionUsage, EveryLineFitsEightyColumns) {
    std::istringstream usage(companionUsage());
    int lines = 0;
    for (std::string line; std::getline(usage, line); ++lines) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_GT(lines, 10);
}

}  // namespace
}  // namespace ct::test
