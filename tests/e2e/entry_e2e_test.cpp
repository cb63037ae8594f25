// Typing a match in the real program in a real terminal (tmux).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/roster.h"
#include "e2e/e2e_folder.h"
#include "entry/entry_support.h"
#include "support/fixtures.h"
#include "support/harness.h"
#include "support/tmux.h"

namespace ct::test {
namespace {

// Truncates on open, so the file holds exactly these bytes even if a longer file was there.
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Reads the whole file as raw bytes; a missing file gives an empty vector, and the comparisons
// below then fail.
std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Time a process has run on a CPU, in seconds: the scheduler's own figure
// (exact), or the user and system clock ticks when it is not there.
double cpuSeconds(pid_t pid) {
    // The first field of schedstat is the time spent on a CPU in nanoseconds.
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    long long ns = 0;
    if (schedstat >> ns) return static_cast<double>(ns) / 1e9;
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Splits after the ") " that closes the command name, which may itself hold spaces or
    // parentheses; the first field left is field 3 (the state).
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    // Fields 14 and 15 are user and system time in clock ticks, so the loop stops after 15 and
    // divides by the ticks per second.
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15) ticks += std::stol(field);
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Builds the keystrokes of one match row: the opponent padded to 15 columns, the games, the
// six-digit date, then each count right-aligned in two columns. For example, "EASTSIDE" becomes
// "EASTSIDE       " and is followed by "3091590", then " 9 2 1 3…"; a count of 12 adds "12" with
// no space.
std::string matchKeys(const MatchLine& m) {
    std::string keys = m.opponent;
    keys.resize(15, ' ');
    keys += std::to_string(m.games) + m.date;
    for (int c : m.counts) keys += (c < 10 ? " " : "") + std::to_string(c);
    return keys;
}

using EntryE2e = E2eFolderTest;

// The screen line (from 0) of the clock at the top right of the entry form.
constexpr int clockRow = 1;

TEST_F(EntryE2e, TwoPlayersMatchesFromTheMainMenu) {
    initFolder({"--season", "90"});
    std::vector<uint8_t> rosterBytes;
    for (auto [id, name] : {std::pair{"0001", "ALVAREZ"}, std::pair{"0002", "BROWN"}}) {
        auto entry = encodeRosterEntry(makeRosterEntry(id, name));
        rosterBytes.insert(rosterBytes.end(), entry.begin(), entry.end());
        // Each player starts with a file of 46 zero bytes, written before the roster that names
        // it.
        writeBytes(folder + "/" + id + ".V02", std::vector<uint8_t>(46, 0));
    }
    writeBytes(folder + "/ID.V02", rosterBytes);
    // The model of the expected year-to-date and lifetime files is started inside a scope, so the
    // harness pointed at the folder is gone before the real program opens it.
    RecordsModel model;
    {
        Harness bench;  // reads the folder's records as the entry screen will
        bench.machine.files().setDirectory(folder);
        model.start();
    }

    Tmux t(80, 25, programThenStatus, folder, environment());
    ASSERT_TRUE(t.waitFor("Version 1.0"));
    t.sendKeys({"Space"});
    ASSERT_TRUE(t.waitFor("MAIN MENU"));
    t.sendKeys({"Enter"});
    ASSERT_TRUE(t.waitFor("ALVAREZ")) << t.screenText();
    // Entering the form is not enough: the test waits until the clock text with " am " or " pm "
    // shows that the timer drives the screen.
    ASSERT_TRUE(eventually([&] {
        const std::string screen = t.screenText();
        return screen.find(" am ") != std::string::npos || screen.find(" pm ") != std::string::npos;
    })) << t.screenText();  // the clock runs

    // Waiting on the form with the clock running: measured over four of its
    // ticks (the colon blinks each second), so a program that hung fails.
    auto programs = childProcesses(t.panePid());
    // The pane's shell runs the program as its only child; that process is the one whose CPU time
    // is measured.
    ASSERT_EQ(programs.size(), 1u);
    const std::string piped = folder + "/terminal-output";
    // Everything the program writes to the terminal during the idle interval goes to this file,
    // and its size gives the bytes per second.
    t.pipeOutput(piped);
    double cpuBefore = cpuSeconds(programs[0]);
    auto start = std::chrono::steady_clock::now();
    // Four changes of the clock row span about four seconds, because the colon blinks each second;
    // a hung program never changes it and fails here.
    ASSERT_TRUE(t.waitForChanges(clockRow, 4)) << "the clock stood still:\n" << t.screenText();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double cpu = cpuSeconds(programs[0]) - cpuBefore;
    t.stopPipe();
    double bytesPerSecond = static_cast<double>(std::filesystem::file_size(piped)) / seconds;
    std::cout << "idle on the form: " << 100.0 * cpu / seconds << "% of a core, " << bytesPerSecond
              << " bytes/s to the terminal\n";
    RecordProperty("idle_cpu_percent", std::to_string(100.0 * cpu / seconds));
    RecordProperty("idle_terminal_bytes_per_second", std::to_string(bytesPerSecond));
    // Idle must cost under 1% of one core, measured as CPU seconds over wall seconds.
    EXPECT_LT(cpu / seconds, 0.01);
    EXPECT_LT(bytesPerSecond, 100.0);  // the blinking colon and the minutes, not whole rows

    const MatchLine first{"EASTSIDE", 3, "091590", {9, 2, 1, 3, 4, 6, 2, 5, 7, 9, 1, 1, 3, 4, 2}};
    const MatchLine second{"EASTSIDE", 2, "091590", {12, 1, 2, 5, 8, 10, 0, 1, 11, 20, 0, 0, 6, 9, 0}};
    t.sendText(matchKeys(first));
    t.sendKeys({"F3"});
    ASSERT_TRUE(t.waitFor("BROWN")) << t.screenText();
    t.sendText(matchKeys(second));
    t.sendKeys({"F3"});
    ASSERT_TRUE(t.waitFor("END OF ROSTER")) << t.screenText();
    t.sendKeys({"Escape"});
    ASSERT_TRUE(t.waitFor("MAIN MENU")) << t.screenText();
    t.sendKeys({"Escape"});
    ASSERT_TRUE(t.waitFor("exit=0")) << t.screenText();

    // Each player file holds only the match typed for that player, and the roster file is left
    // byte for byte as written.
    EXPECT_EQ(readBytes(folder + "/0001.V02"), playerFileBytes({first}));
    EXPECT_EQ(readBytes(folder + "/0002.V02"), playerFileBytes({second}));
    EXPECT_EQ(readBytes(folder + "/ID.V02"), rosterBytes);
    model.update("0001", "ALVAREZ", {first});
    model.update("0002", "BROWN", {second});
    // The expected totals come from the model started before the run, updated with the same two
    // matches.
    EXPECT_EQ(readBytes(folder + "/YTD.V02"), model.yearToDateFile());
    EXPECT_EQ(readBytes(folder + "/LIFE.V02"), model.lifetimeFile());
    EXPECT_FALSE(std::filesystem::exists(folder + "/0001.XXX"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/0002.XXX"));
}

// A forgotten match typed for the whole team: the date carried to the next
// player is older than his last match, and his file stays in date order.
TEST_F(EntryE2e, CarriedOlderDateKeepsTheFileInOrder) {
    initFolder({"--season", "26"});
    std::vector<uint8_t> rosterBytes;
    for (auto [id, name] : {std::pair{"0001", "ALVAREZ"}, std::pair{"0002", "BROWN"}}) {
        auto entry = encodeRosterEntry(makeRosterEntry(id, name));
        rosterBytes.insert(rosterBytes.end(), entry.begin(), entry.end());
    }
    writeBytes(folder + "/ID.V02", rosterBytes);
    writeBytes(folder + "/SETUP.V02", setupBytes(26, 3));
    writeBytes(folder + "/0001.V02", std::vector<uint8_t>(46, 0));
    const MatchLine last{"WESTVIEW", 2, "101626", {8, 1, 1, 2, 3, 5, 1, 2, 6, 9, 1, 1, 2, 4, 0}, 26};
    writeBytes(folder + "/0002.V02", playerFileBytes({last}));
    // Rebuilding the records after planting the player files makes the totals agree with them
    // before the program starts.
    const std::string rebuild = "cd '" + folder + "' && " + binaryDir + "/court-tally --rebuild-records --yes";
    std::string out;
    ASSERT_EQ(runProgram({"sh", "-c", rebuild}, &out), 0) << out;

    Tmux t(80, 25, programThenStatus, folder, environment());
    ASSERT_TRUE(t.waitFor("Version 1.0"));
    t.sendKeys({"Space"});
    ASSERT_TRUE(t.waitFor("MAIN MENU"));
    t.sendKeys({"Enter"});
    ASSERT_TRUE(t.waitFor("ALVAREZ")) << t.screenText();
    // Its date, 101526, is one day before the 101626 of BROWN's last match, so it must go ahead of
    // that match in his file.
    const MatchLine forgotten{"EASTSIDE", 3, "101526", {9, 2, 1, 3, 4, 6, 2, 5, 7, 9, 1, 1, 3, 4, 2}, 26};
    t.sendText(matchKeys(forgotten));
    t.sendKeys({"F3"});
    ASSERT_TRUE(t.waitFor("BROWN")) << t.screenText();
    // The carried date is kept with Enter.
    std::string keys = matchKeys(forgotten);
    // The first 16 keys are the opponent (15 columns) and the one-digit games; Enter keeps the
    // date carried from ALVAREZ, and substr(22) skips the six date digits to type only the counts.
    t.sendText(keys.substr(0, 16));
    t.sendKeys({"Enter"});
    t.sendText(keys.substr(22));
    t.sendKeys({"F3"});
    ASSERT_TRUE(t.waitFor("END OF ROSTER")) << t.screenText();
    t.sendKeys({"Escape"});
    ASSERT_TRUE(t.waitFor("MAIN MENU")) << t.screenText();
    t.sendKeys({"Escape"});
    ASSERT_TRUE(t.waitFor("exit=0")) << t.screenText();

    // The forgotten match comes first, ahead of the later one that was already in the file.
    EXPECT_EQ(readBytes(folder + "/0002.V02"), playerFileBytes({forgotten, last}));
    const std::string check = "cd '" + folder + "' && " + binaryDir + "/court-tally --check";
    EXPECT_EQ(runProgram({"sh", "-c", check}, &out), 0) << out;
}

// As a user without the right to read the player's file: the entry screen
// reports it and leaves the file as it was.
TEST_F(EntryE2e, UnreadablePlayerFileIsReportedNotRecreated) {
    initFolder({"--season", "90"});
    auto entry = encodeRosterEntry(makeRosterEntry("0005", "EVANS"));
    writeBytes(folder + "/ID.V02", std::vector<uint8_t>(entry.begin(), entry.end()));
    const MatchLine match{"EASTSIDE", 3, "091590", {9, 2, 1, 3, 4, 6, 2, 5, 7, 9, 1, 1, 3, 4, 2}};
    const auto bytes = playerFileBytes({match});
    writeBytes(folder + "/0005.V02", bytes);
    // The folder is opened to everyone and its files are handed to uid 65534, the user the program
    // runs as below.
    std::filesystem::permissions(folder, std::filesystem::perms::all);
    for (const auto& f : std::filesystem::directory_iterator(folder))
        ASSERT_EQ(::chown(f.path().c_str(), 65534, 65534), 0);
    // With no permission bits at all, even the file's owner cannot read it.
    std::filesystem::permissions(folder + "/0005.V02", std::filesystem::perms::none);

    Tmux t(80, 25, "setpriv --reuid=65534 --regid=65534 --clear-groups " + programThenStatus,
           folder, environment());
    ASSERT_TRUE(t.waitFor("Version 1.0")) << t.screenText();
    t.sendKeys({"Space"});
    ASSERT_TRUE(t.waitFor("MAIN MENU"));
    t.sendKeys({"Enter"});
    ASSERT_TRUE(t.waitFor("File access denied")) << t.screenText();
    t.sendKeys({"A"});
    ASSERT_TRUE(t.waitFor("exit=0")) << t.screenText();
    // The bits are given back so the test can read the file and compare it with what was written.
    std::filesystem::permissions(folder + "/0005.V02", std::filesystem::perms::owner_read);
    EXPECT_EQ(readBytes(folder + "/0005.V02"), bytes);
    EXPECT_FALSE(std::filesystem::exists(folder + "/0005.XXX"));
}

}  // namespace
}  // namespace ct::test
