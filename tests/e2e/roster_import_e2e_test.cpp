// A team started with court-tally-init --roster, by the real programs.
#include <filesystem>
#include <fstream>

#include "e2e/e2e_folder.h"

namespace ct::test {
namespace {

class RosterImportE2e : public E2eFolderTest {
protected:
    void SetUp() override {
        E2eFolderTest::SetUp();
        csv = folder + "/roster.csv";
    }
    int init(const std::string& team, const std::string& content, std::string& out,
             const std::vector<std::string>& more = {}) {
        std::ofstream(csv, std::ios::binary) << content;
        std::vector<std::string> argv = {binaryDir + "/court-tally-init", "--season", "26", "--roster", csv};
        argv.insert(argv.end(), more.begin(), more.end());
        argv.push_back(folder + "/" + team);
        return runProgram(argv, &out);
    }
    std::string run(const std::string& team, const std::string& arguments) {
        std::string out;
        runProgram({"sh", "-c", "cd '" + folder + "/" + team + "' && '" + binaryDir + "/court-tally' " + arguments}, &out);
        return out;
    }
    std::string csv;
};

TEST_F(RosterImportE2e, StartsATeamWithTheSpreadsheetsRoster) {
    std::string out;
    ASSERT_EQ(init("team", "\xEF\xBB\xBFName;Active\r\nann lee;yes\r\n\"o'neil; bo\";no\r\n", out), 0) << out;
    EXPECT_NE(out.find("ID.V02 and 2 player files"), std::string::npos) << out;
    EXPECT_EQ(run("team", "--export roster"), "ID,Name,Active\r\n0001,ANN LEE,yes\r\n0002,O'NEIL; BO,no\r\n");
    EXPECT_NE(run("team", "--check").find("The data folder is sound."), std::string::npos);
}

TEST_F(RosterImportE2e, ABadRowLeavesNoFolderBehind) {
    std::string out;
    EXPECT_EQ(init("team", "name\nann\n\nbob\n", out), 1);
    EXPECT_NE(out.find("roster.csv: line 3: the name is empty"), std::string::npos) << out;
    EXPECT_NE(out.find("nothing was written"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(folder + "/team"));
    EXPECT_EQ(init("team", "ann\n", out, {"--demo"}), 2);
    EXPECT_NE(out.find("--demo and --roster cannot go together"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(folder + "/team"));
}

// The roster's room is known before --force writes the new setup.
TEST_F(RosterImportE2e, AForcedStartWithoutRoomOnTheRosterChangesNothing) {
    std::string out;
    ASSERT_EQ(runProgram({binaryDir + "/court-tally-init", "--demo", folder + "/team"}, &out), 0) << out;
    auto before = run("team", "--export roster") + run("team", "--export records-life");
    std::string names = "name\n";
    for (int i = 1; i <= 91; ++i) names += "player " + std::to_string(i) + "\n";
    EXPECT_EQ(init("team", names, out, {"--force"}), 1);
    EXPECT_NE(out.find("line 92: more players than the roster holds (100; it has 10 already)"), std::string::npos)
        << out;
    EXPECT_EQ(run("team", "--export roster") + run("team", "--export records-life"), before);
}

}  // namespace
}  // namespace ct::test
