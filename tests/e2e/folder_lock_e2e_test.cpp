// One court-tally per folder, whoever starts it and whatever is in the folder.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "e2e/e2e_folder.h"

namespace ct::test {
namespace {

namespace fs = std::filesystem;

constexpr int nobody = 65534;

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class FolderLockE2e : public E2eFolderTest {
protected:
    std::string program(const std::string& arguments) const {
        return "'" + binaryDir + "/court-tally' " + arguments;
    }
    static std::string asNobody(const std::string& command) {
        return "setpriv --reuid=" + std::to_string(nobody) + " --regid=" + std::to_string(nobody) +
               " --clear-groups " + command;
    }
    int run(const std::string& command, std::string& out) const {
        return runProgram({"sh", "-c", "cd '" + folder + "' && " + command}, &out);
    }
    // Every regular file under the folder and its bytes.
    std::map<std::string, std::string> contents() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) files[entry.path().string()] = readText(entry.path());
        return files;
    }
    void expectInUse(const std::string& command) const {
        std::string out;
        EXPECT_EQ(run(command, out), 1) << command << "\n" << out;
        EXPECT_NE(out.find("the data folder " + folder + " is in use by another court-tally"), std::string::npos)
            << command << "\n" << out;
    }
    // The folder of a team two users keep, as a group: set-group-ID, the
    // group may write every file.
    void shareWithNobody() const {
        ASSERT_EQ(::chown(folder.c_str(), 0, nobody), 0);
        ASSERT_EQ(::chmod(folder.c_str(), 02775), 0);
        for (const auto& entry : fs::directory_iterator(folder)) {
            ASSERT_EQ(::chown(entry.path().c_str(), 0, nobody), 0);
            ASSERT_EQ(::chmod(entry.path().c_str(), 0664), 0);
        }
    }
    // The lock file an earlier version left, owned by the first user alone.
    void leaveOldLockFile() const {
        writeText(folder + "/.court-tally.lock", "");
        ASSERT_EQ(::chown((folder + "/.court-tally.lock").c_str(), 0, 0), 0);
        ASSERT_EQ(::chmod((folder + "/.court-tally.lock").c_str(), 0644), 0);
    }
};

// A second user of the group folder is turned away while the first has it,
// whichever of them comes first; the folder stays as it was.
TEST_F(FolderLockE2e, TheOtherUserOfAGroupFolderIsTurnedAway) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to be two users";
    initFolder({"--season", "92", "--team", "WESTVIEW", "--demo"});
    writeText(folder + "/new.csv", "NEWCOMER\n");
    shareWithNobody();
    leaveOldLockFile();
    const auto before = contents();
    const std::string stays = "; echo \"exit=$?\"; exec sleep 60";
    {
        Tmux first(80, 25, program("") + stays, folder, environment());
        ASSERT_TRUE(first.waitFor("Version 1.0")) << first.screenText();
        Tmux second(80, 25, asNobody(program("")) + stays, folder, environment());
        ASSERT_TRUE(second.waitFor("exit=1")) << second.screenText();
        std::string shown = second.screenText();
        std::erase(shown, '\n');
        EXPECT_NE(shown.find("is in use by another court-tally"), std::string::npos) << second.screenText();
        expectInUse(asNobody(program("--import-roster new.csv")));
        expectInUse(asNobody(program("--rebuild-records --yes")));
        expectInUse(asNobody(program("--check")));
        EXPECT_EQ(contents(), before);
        first.sendKeys({"Space"});
        ASSERT_TRUE(first.waitFor("MAIN MENU"));
        first.sendKeys({"Escape"});
        ASSERT_TRUE(first.waitFor("exit=0")) << first.screenText();
    }
    {
        Tmux first(80, 25, asNobody(program("")) + stays, folder, environment());
        ASSERT_TRUE(first.waitFor("Version 1.0")) << first.screenText();
        expectInUse(program("--import-roster new.csv"));
        Tmux second(80, 25, program("") + stays, folder, environment());
        ASSERT_TRUE(second.waitFor("exit=1")) << second.screenText();
        EXPECT_EQ(contents(), before);
        first.sendKeys({"Space"});
        ASSERT_TRUE(first.waitFor("MAIN MENU"));
        first.sendKeys({"Escape"});
        ASSERT_TRUE(first.waitFor("exit=0")) << first.screenText();
    }
    // The folder free again, the second user may work in it.
    std::string out;
    EXPECT_EQ(run(asNobody(program("--import-roster new.csv")), out), 0) << out;
    EXPECT_NE(readText(folder + "/ID.V02").find("NEWCOMER"), std::string::npos);
}

// Whether the process waits in the open of a FIFO, for a writer.
bool waitsOnFifo(pid_t pid) {
    const std::string proc = "/proc/" + std::to_string(pid);
    if (readText(proc + "/wchan") == "wait_for_partner") return true;
    std::string call = readText(proc + "/syscall");
    return call.rfind(std::to_string(SYS_openat) + " ", 0) == 0;
}

// A backup of a folder without a lock file (one copied file by file) still
// keeps the program out while it reads; the backup is held in the middle of
// its reading by a player file that is a FIFO without a writer.
TEST_F(FolderLockE2e, TheProgramWaitsForABackupOfAFolderWithoutALockFile) {
    initFolder({"--season", "92", "--team", "WESTVIEW", "--demo"});
    fs::remove(folder + "/.court-tally.lock");
    const std::string player = folder + "/0003.V02";
    const std::string bytes = readText(player);
    fs::remove(player);
    ASSERT_EQ(::mkfifo(player.c_str(), 0644), 0);
    const auto before = contents();
    const std::string backups = folder + ".backups";

    pid_t backup = fork();
    ASSERT_GE(backup, 0);
    if (backup == 0) {
        int null = ::open("/dev/null", O_RDWR);
        if (null < 0 || ::chdir(folder.c_str()) != 0) _exit(127);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        const std::string binary = binaryDir + "/court-tally";
        execl(binary.c_str(), binary.c_str(), "--backup", backups.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    struct Reaped {  // a test that stops early leaves no backup waiting
        pid_t& pid;
        ~Reaped() {
            if (pid > 0 && kill(pid, SIGKILL) == 0) waitpid(pid, nullptr, 0);
        }
    } reaped{backup};
    ASSERT_TRUE(eventually([&] { return waitsOnFifo(backup); }));

    Tmux t(80, 25, program("") + "; echo \"exit=$?\"; exec sleep 60", folder, environment());
    ASSERT_TRUE(t.waitFor("exit=1")) << t.screenText();
    std::string shown = t.screenText();
    std::erase(shown, '\n');
    EXPECT_NE(shown.find("is in use by another court-tally"), std::string::npos) << t.screenText();
    expectInUse(program("--rebuild-records --yes"));
    EXPECT_EQ(contents(), before);

    int writer = ::open(player.c_str(), O_WRONLY | O_CLOEXEC);  // lets the backup read on
    ASSERT_GE(writer, 0);
    ::close(writer);
    int status = 0;
    ASSERT_EQ(waitpid(backup, &status, 0), backup);
    backup = -1;
    EXPECT_TRUE(WIFEXITED(status));
    fs::remove_all(backups);
    fs::remove(player);
    writeText(player, bytes);
    std::string out;
    EXPECT_EQ(run(program("--check"), out), 0) << out;
}

// Starts racing on a folder not there yet, with a refused start among them
// that removes the folder it made: no start writes into a folder another
// holds or removed, and what is left is a sound team or no team at all.
TEST_F(FolderLockE2e, RacingStartsLeaveOneTeamOrNone) {
    const std::string init = "'" + binaryDir + "/court-tally-init' ";
    const std::string refused = init + "--team " + std::string(31, 'X') + " new";
    int created = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        fs::remove_all(folder + "/new");
        std::string outcome;
        const std::string line = "{ " + refused + " 2>&1 & (" + init + "--season 92 new 2>&1; " +
                                 "echo \"a=$?\") & (" + init + "--demo new 2>&1; echo \"b=$?\") & " +
                                 "(cd new 2>/dev/null && " + program("--rebuild-records --yes") +
                                 " >/dev/null 2>&1; true) & wait; }";
        ASSERT_EQ(run(line, outcome), 0);
        int made = static_cast<int>(outcome.find("a=0") != std::string::npos) +
                   static_cast<int>(outcome.find("b=0") != std::string::npos);
        EXPECT_LE(made, 1) << outcome;
        created += made;
        if (!fs::exists(folder + "/new/SETUP.V02")) {
            EXPECT_EQ(made, 0) << outcome;
            EXPECT_TRUE(!fs::exists(folder + "/new") || fs::is_empty(folder + "/new"));
            continue;
        }
        EXPECT_EQ(made, 1) << outcome;
        std::string check;
        EXPECT_EQ(runProgram({"sh", "-c", "cd '" + folder + "/new' && " + program("--check")}, &check), 0) << check;
    }
    EXPECT_GT(created, 0);
}

}  // namespace
}  // namespace ct::test
