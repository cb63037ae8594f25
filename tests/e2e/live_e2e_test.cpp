// court-tally --live in a real terminal: a match killed half-way with
// SIGKILL and taken up again ends with the files of the match played through.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "e2e/e2e_folder.h"
#include "support/tmux.h"

namespace ct::test {
namespace {

using LiveE2e = E2eFolderTest;

// Each string is one line typed into the live screen followed by Enter; the killed run stops after
// the first six.
const std::vector<std::string> lines = {"12S", "7D", "12A#", "12S#", "12S=", "7R", "7A", "-", "7S", "12B#", "G"};
const std::string given = " --live --opponent EASTSIDE --date 09/14/92 --lineup 12=0001,7=0002";

// Only regular files directly in the folder, keyed by file name, so the two folders can be
// compared by name.
std::map<std::string, std::string> dataFiles(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        files[e.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
}

void typeLines(Tmux& t, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        t.sendText(lines[i]);
        t.sendKeys({"Enter"});
    }
}

// The end of the match: F3, Y, no box score output.
void endMatch(Tmux& t) {
    ASSERT_TRUE(t.waitFor("> game over")) << t.screenText();
    t.sendKeys({"F3"});
    ASSERT_TRUE(t.waitFor("End the match")) << t.screenText();
    t.sendKeys({"y"});
    ASSERT_TRUE(t.waitFor("Enter Output Choice")) << t.screenText();
    t.sendKeys({"Escape"});
    ASSERT_TRUE(t.waitFor("exit=0")) << t.screenText();
}

std::string command(const std::string& arguments) {
    return binaryDir + "/court-tally" + arguments + "; echo \"exit=$?\"; exec sleep 60";
}

TEST_F(LiveE2e, KilledMidMatchAndResumedEndsWithTheFilesOfTheMatchPlayedThrough) {
    // Both folders get identical demo data; one plays the match straight through, and the other is
    // killed and then resumed.
    const std::string through = folder + "/through", killed = folder + "/killed";
    for (const auto& f : {through, killed}) {
        std::filesystem::create_directory(f);
        std::string out;
        ASSERT_EQ(runProgram({binaryDir + "/court-tally-init", "--season", "92", "--demo", f}, &out), 0) << out;
    }
    {
        Tmux t(80, 25, command(given), through, environment());
        ASSERT_TRUE(t.waitFor("COURTSIDE TALLY")) << t.screenText();
        typeLines(t, 0, lines.size());
        endMatch(t);
    }
    {
        Tmux t(80, 25, command(given), killed, environment());
        ASSERT_TRUE(t.waitFor("COURTSIDE TALLY")) << t.screenText();
        typeLines(t, 0, 6);
        // This prompt shows that the sixth line has been taken and the program waits for the next,
        // so the kill comes between two lines.
        ASSERT_TRUE(t.waitFor("> 7 BROOKS, JADA  reception")) << t.screenText();
        std::vector<pid_t> children;
        ASSERT_TRUE(eventually([&] { return (children = childProcesses(t.panePid())).size() == 1; }));
        ASSERT_EQ(kill(children[0], SIGKILL), 0);
        // The shell reports 137, which is 128 plus the signal number of SIGKILL.
        ASSERT_TRUE(t.waitFor("exit=137")) << t.screenText();
    }
    // The file of the unfinished match is left behind by the kill, and the next --live start finds
    // it.
    EXPECT_TRUE(std::filesystem::exists(killed + "/LIVE.V02"));
    {
        // Only --live is given; opponent, date and lineup must come from the unfinished match.
        Tmux t(80, 25, command(" --live"), killed, environment());
        ASSERT_TRUE(t.waitFor("A match is unfinished")) << t.screenText();
        t.sendKeys({"y"});
        ASSERT_TRUE(t.waitFor("> 7 BROOKS, JADA  reception")) << t.screenText();
        typeLines(t, 6, lines.size());
        endMatch(t);
    }
    auto a = dataFiles(through), b = dataFiles(killed);
    EXPECT_EQ(a.count("LIVE.V02"), 0u);
    // Equal counts together with the loop below mean the resumed folder has no leftover file,
    // including LIVE.V02, and every file matches byte for byte.
    EXPECT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) EXPECT_TRUE(b[name] == bytes) << name;
}

}  // namespace
}  // namespace ct::test
