// The companion commands of the real binary, without a terminal.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "e2e/e2e_folder.h"

namespace ct::test {
namespace {

namespace fs = std::filesystem;

class CompanionE2e : public E2eFolderTest {
protected:
    // Runs the shell command line in the data folder.
    int run(const std::string& command, std::string& out) {
        return runProgram({"sh", "-c", "cd '" + folder + "' && " + command}, &out);
    }
    std::string program(const std::string& arguments) const {
        return "'" + binaryDir + "/court-tally' " + arguments;
    }
    std::string init(const std::string& arguments) const {
        return "'" + binaryDir + "/court-tally-init' " + arguments;
    }
    // Every file under the folder and its bytes.
    std::map<std::string, std::string> contents() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            files[entry.path().string()] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        }
        return files;
    }
    // Each command ends with status 1 saying the folder is in use, and the
    // folder stays as it was.
    void expectRefused(const std::vector<std::string>& commands) {
        auto before = contents();
        for (const std::string& command : commands) {
            std::string out;
            EXPECT_EQ(run(command, out), 1) << command << "\n" << out;
            EXPECT_NE(out.find("the data folder " + folder + " is in use by another court-tally"), std::string::npos)
                << command << "\n" << out;
        }
        EXPECT_EQ(contents(), before);
    }
    void expectRun(const std::vector<std::string>& commands) {
        for (const std::string& command : commands) {
            std::string out;
            EXPECT_EQ(run(command, out), 0) << command << "\n" << out;
        }
    }
    const std::vector<std::string> writers = {init("--force ."), program("--rebuild-records --yes")};
    const std::vector<std::string> readers = {program("--check"), program("--export roster"),
                                              program("--report season.html"), program("--backup")};
};

TEST_F(CompanionE2e, HelpListsTheCommands) {
    std::string out;
    ASSERT_EQ(runProgram({binaryDir + "/court-tally", "--help"}, &out), 0);
    for (const char* command : {"--export KIND", "--report FILE.html", "--rebuild-records", "--backup [DIR]"})
        EXPECT_NE(out.find(command), std::string::npos) << command << "\n" << out;
}

TEST_F(CompanionE2e, RunWithoutATerminalInTheDataFolder) {
    initFolder({"--season", "92", "--team", "WESTVIEW", "--demo"});
    auto run = [&](const std::string& arguments, std::string& out) {
        return runProgram({"sh", "-c", "cd '" + folder + "' && '" + binaryDir + "/court-tally' " + arguments}, &out);
    };
    std::string out;
    ASSERT_EQ(run("--export roster", out), 0) << out;
    EXPECT_EQ(out.rfind("\xEF\xBB\xBFID,Name,Active\r\n0001,\"ADAMS, KELLY\",yes\r\n", 0), 0u) << out;
    EXPECT_EQ(run("--rebuild-records", out), 1) << out;  // no answer on standard input
    EXPECT_NE(out.find("Nothing was changed."), std::string::npos);
    EXPECT_EQ(run("--rebuild-records --yes", out), 0) << out;
    EXPECT_EQ(run("--backup", out), 0) << out;
    EXPECT_NE(out.find("Backed up 17 files"), std::string::npos) << out;
    std::filesystem::remove(folder + "/SETUP.V02");
    EXPECT_EQ(run("--export summary", out), 1);
    EXPECT_EQ(out, "court-tally: SETUP.V02 is missing; nothing was exported\n");
}

TEST_F(CompanionE2e, NoCommandWorksOnTheFolderWhileTheProgramHasIt) {
    initFolder({"--season", "92", "--team", "WESTVIEW", "--demo"});
    Tmux t(80, 25, program("") + "; echo \"exit=$?\"; exec sleep 60", folder, environment());
    ASSERT_TRUE(t.waitFor("Version 1.0"));
    expectRefused(writers);
    expectRefused(readers);
    t.sendKeys({"Space"});
    ASSERT_TRUE(t.waitFor("MAIN MENU"));
    t.sendKeys({"Escape"});
    ASSERT_TRUE(t.waitFor("exit=0")) << t.screenText();
    expectRun(readers);
    expectRun(writers);
}

// A command that reads the folder shares it with the others that read, never
// with one that writes; a writer waiting for its answer keeps every other out.
TEST_F(CompanionE2e, ReadersShareTheFolderAndAWriterHasItAlone) {
    initFolder({"--season", "92", "--team", "WESTVIEW", "--demo"});
    {
        Tmux reader(80, 25, "flock -s . sh -c 'echo reading; exec sleep 60'", folder, environment());
        ASSERT_TRUE(reader.waitFor("reading"));
        expectRefused(writers);
        expectRun(readers);
    }
    Tmux writer(80, 25, program("--rebuild-records") + "; echo \"exit=$?\"; exec sleep 60", folder, environment());
    ASSERT_TRUE(writer.waitFor("[y/N]")) << writer.screenText();
    expectRefused(writers);
    expectRefused(readers);
    writer.sendKeys({"y", "Enter"});
    ASSERT_TRUE(writer.waitFor("exit=0")) << writer.screenText();
    expectRun(readers);
}

// A start that is refused makes no folder, and in a folder without a team no
// command leaves a file.
TEST_F(CompanionE2e, ARefusedCommandLeavesNothingBehind) {
    const std::string badName = "--team " + std::string(31, 'X') + " ";
    std::string out;
    EXPECT_EQ(run(init(badName + "new"), out), 1) << out;
    EXPECT_NE(out.find("30 at most"), std::string::npos) << out;
    EXPECT_FALSE(fs::exists(folder + "/new"));
    EXPECT_EQ(run(init(badName + "."), out), 1) << out;
    std::vector<std::string> commands = readers;
    commands.push_back(program("--rebuild-records --yes"));
    for (const std::string& command : commands) EXPECT_EQ(run(command, out), 1) << command << "\n" << out;
    EXPECT_TRUE(fs::is_empty(folder)) << fs::directory_iterator(folder)->path();
}

// Every command example of the README's section on the companions, run as
// written on the demo folder whose dates and opponents they use.
TEST_F(CompanionE2e, TheReadmeExamplesRunOnTheDemoFolder) {
    initFolder({"--season", "26", "--team", "DEMO HIGH", "--demo"});
    std::ifstream in(std::string(CT_SOURCE_DIR) + "/README.md");
    std::string readme{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    size_t start = readme.find("\n## From the command line");
    ASSERT_NE(start, std::string::npos);
    std::string section = readme.substr(start, readme.find("\n## ", start + 1) - start);
    std::vector<std::string> examples;
    std::istringstream lines(section);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("    court-tally ", 0) == 0) examples.push_back(line.substr(4));
    EXPECT_GE(examples.size(), 8u) << section;
    const std::string environment = "PATH='" + binaryDir + "':\"$PATH\" HOME='" + folder + "/home' ";
    for (const std::string& example : examples) {
        std::string out;
        EXPECT_EQ(run("export " + environment + "&& " + example, out), 0) << example << "\n" << out;
    }
    EXPECT_TRUE(fs::exists(folder + "/box.txt"));
    EXPECT_GT(fs::file_size(folder + "/box.csv"), 200u);
}

// A mistyped option or export is a usage error, named, and no full-screen
// program starts; the program's own letters stay as they are.
TEST_F(CompanionE2e, UsageErrorsEndWithStatusTwo) {
    initFolder({"--season", "26", "--team", "DEMO HIGH", "--demo"});
    const std::pair<std::string, std::string> cases[] = {
        {"--exprot roster", "unknown option \"--exprot\"; did you mean --export?"},
        {"--export bogus", "unknown export \"bogus\""},
        {"--seson 26 --export summary", "did you mean --season?"},
    };
    for (const auto& [arguments, message] : cases) {
        std::string out;
        EXPECT_EQ(run(program(arguments) + " </dev/null", out), 2) << arguments << "\n" << out;
        EXPECT_NE(out.find(message), std::string::npos) << out;
    }
    for (const char* letter : {"M", "m", "C", "c"}) {
        std::string out;
        EXPECT_EQ(run(program(letter) + " </dev/null", out), 1) << letter;
        EXPECT_NE(out.find("needs a terminal"), std::string::npos) << out;
    }
}

TEST_F(CompanionE2e, HelpFitsEightyColumns) {
    for (const char* program : {"court-tally", "court-tally-init"}) {
        std::string out;
        ASSERT_EQ(runProgram({binaryDir + "/" + program, "--help"}, &out), 0) << program;
        std::istringstream lines(out);
        int count = 0;
        for (std::string line; std::getline(lines, line); ++count)
            EXPECT_LE(line.size(), 80u) << program << ": " << line;
        EXPECT_GE(count, 10) << out;
    }
}

// Without a terminal type the screens cannot be drawn: the program says what
// to do, draws nothing and ends with status 1.
TEST_F(CompanionE2e, NoTerminalTypeSaysWhatToSet) {
    initFolder({"--season", "26", "--team", "DEMO HIGH", "--demo"});
    for (const std::string& setting : {std::string("env -u TERM "), std::string("TERM=dumb "), std::string("TERM= "),
                                       std::string("TERM=no-such-terminal ")}) {
        Tmux t(80, 25, setting + program("") + "; echo \"exit=$?\"; exec sleep 60", folder, environment());
        ASSERT_TRUE(t.waitFor("exit=")) << t.screenText();
        std::string screen = t.screenText();
        EXPECT_NE(screen.find("set TERM, for example TERM=xterm-256color"), std::string::npos) << screen;
        EXPECT_NE(screen.find("exit=1"), std::string::npos) << screen;
        EXPECT_EQ(screen.find("Version"), std::string::npos) << screen;
    }
}

// A report named *.html that is a link, a FIFO or a device is refused and
// left as it is; the FIFO is never opened, so the command cannot hang.
TEST_F(CompanionE2e, AReportNeverReplacesALinkAFifoOrADevice) {
    initFolder({"--season", "26", "--team", "DEMO HIGH", "--demo"});
    fs::create_symlink("/dev/null", folder + "/null.html");
    fs::create_symlink(folder + "/SETUP.V02", folder + "/setup.html");
    std::string out;
    ASSERT_EQ(run("mkfifo pipe.html", out), 0) << out;
    auto before = contents();
    for (const char* name : {"null.html", "setup.html", "pipe.html"}) {
        for (const std::string& extra : {std::string(""), std::string(" --player 1")}) {
            int status = run("timeout 20 " + program(std::string("--report ") + name + extra), out);
            EXPECT_EQ(status, 1) << name << "\n" << out;
            EXPECT_NE(out.find("the report replaces what is there, so it goes only to a regular file or a new name"),
                      std::string::npos)
                << out;
        }
    }
    EXPECT_TRUE(fs::is_symlink(folder + "/null.html"));
    EXPECT_TRUE(fs::is_symlink(folder + "/setup.html"));
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(folder + "/pipe.html")));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    auto after = contents();
    after.erase(folder + "/.court-tally.lock");
    before.erase(folder + "/.court-tally.lock");
    EXPECT_EQ(after, before);
}

// What cannot go to a full standard output is never a silent failure: the
// commands that write their result there say why it is missing.
TEST_F(CompanionE2e, AFullStandardOutputIsNeverSilent) {
    initFolder({"--season", "26", "--team", "DEMO HIGH", "--demo"});
    const std::pair<std::string, std::string> cases[] = {
        {"--export roster", "court-tally: the export could not be written to standard output: No space left on device"},
        {"--box-score --date 9/2/26 --opponent eastside",
         "court-tally: the box score could not be written to standard output: No space left on device"},
        {"--export boxscore --date 9/2/26 --opponent eastside",
         "court-tally: the box score could not be written to standard output: No space left on device"},
    };
    for (const auto& [arguments, said] : cases) {
        std::string err;
        EXPECT_EQ(run(program(arguments) + " 2>&1 >/dev/full", err), 1) << arguments;
        EXPECT_EQ(err, said + "\n") << arguments;
    }
}

}  // namespace
}  // namespace ct::test
