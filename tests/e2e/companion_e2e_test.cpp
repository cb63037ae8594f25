// The companion commands of the real binary, without a terminal.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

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
    EXPECT_EQ(out.rfind("ID,Name,Active\r\n0001,\"ADAMS, KELLY\",yes\r\n", 0), 0u) << out;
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

}  // namespace
}  // namespace ct::test
