// The companion commands of the real binary, without a terminal.
#include "e2e/e2e_folder.h"

namespace ct::test {
namespace {

using CompanionE2e = E2eFolderTest;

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

}  // namespace
}  // namespace ct::test
