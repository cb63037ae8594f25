#include "platform/folder_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>

#include "support/harness.h"

namespace ct {
namespace {

using test::Harness;

constexpr FolderLockResult held = FolderLockResult::held;
constexpr FolderLockResult inUse = FolderLockResult::inUse;
constexpr FolderLockResult unavailable = FolderLockResult::unavailable;

// Another process holding the folder until it is killed.
class Holder {
public:
    Holder(const std::string& folder, FolderAccess access) {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            FolderLock lock;
            char ok = lock.acquire(folder, access) == held ? 'y' : 'n';
            [[maybe_unused]] auto n = write(ready[1], &ok, 1);
            pause();
            _exit(0);
        }
        close(ready[1]);
        if (pid_ > 0 && read(ready[0], &answer_, 1) != 1) answer_ = 0;
        close(ready[0]);
    }
    ~Holder() { end(); }
    bool holds() const { return answer_ == 'y'; }
    void end() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    char answer_ = 0;
};

TEST(FolderLock, OneHasTheFolderAloneOrReadersShareIt) {
    Harness h;
    FolderLock first, second, reader, otherReader;
    EXPECT_EQ(first.acquire(h.folder, FolderAccess::alone), held);
    EXPECT_EQ(second.acquire(h.folder, FolderAccess::alone), inUse);
    EXPECT_EQ(reader.acquire(h.folder, FolderAccess::shared), inUse);
    first.release();
    EXPECT_EQ(reader.acquire(h.folder, FolderAccess::shared), held);
    EXPECT_EQ(otherReader.acquire(h.folder, FolderAccess::shared), held);
    EXPECT_EQ(second.acquire(h.folder, FolderAccess::alone), inUse);
    reader.release();
    otherReader.release();
    EXPECT_EQ(second.acquire(h.folder, FolderAccess::alone), held);
    EXPECT_TRUE(std::filesystem::is_empty(h.folder));  // the folder itself is locked, no file in it
}

// Between processes, and a holder killed leaves the folder free.
TEST(FolderLock, AnotherProcessHoldsTheFolderUntilItEnds) {
    struct Case {
        FolderAccess theirs, mine;
        FolderLockResult whileHeld;
    };
    const Case cases[] = {
        {FolderAccess::alone, FolderAccess::alone, inUse},
        {FolderAccess::alone, FolderAccess::shared, inUse},
        {FolderAccess::shared, FolderAccess::alone, inUse},
        {FolderAccess::shared, FolderAccess::shared, held},
    };
    for (const Case& c : cases) {
        Harness h;
        SCOPED_TRACE(static_cast<int>(c.theirs) * 2 + static_cast<int>(c.mine));
        Holder other(h.folder, c.theirs);
        ASSERT_TRUE(other.holds());
        FolderLock mine;
        EXPECT_EQ(mine.acquire(h.folder, c.mine), c.whileHeld);
        mine.release();
        other.end();
        EXPECT_EQ(mine.acquire(h.folder, FolderAccess::alone), held);
    }
}

// A missing or unlinked lock file once let a second program in; now the
// name of a file in the folder makes no difference at all.
TEST(FolderLock, AFileOfTheOldLockNameChangesNothing) {
    Harness h;
    h.writeFile(".court-tally.lock", {});
    ASSERT_EQ(::chmod(h.path(".court-tally.lock").c_str(), 0), 0);
    Holder reader(h.folder, FolderAccess::shared);
    ASSERT_TRUE(reader.holds());
    std::filesystem::remove(h.path(".court-tally.lock"));
    FolderLock program;
    EXPECT_EQ(program.acquire(h.folder, FolderAccess::alone), inUse);
}

// The program starts printer commands; none of them keeps the folder after
// the program lets it go.
TEST(FolderLock, AProgramStartedByTheHolderDoesNotKeepTheFolder) {
    Harness h;
    auto lock = std::make_unique<FolderLock>();
    ASSERT_EQ(lock->acquire(h.folder, FolderAccess::alone), held);
    int started[2];
    ASSERT_EQ(pipe2(started, O_CLOEXEC), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        execlp("sleep", "sleep", "60", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(started[1]);
    char none;
    ASSERT_EQ(read(started[0], &none, 1), 0);  // the end closes with the exec
    close(started[0]);
    lock.reset();
    FolderLock next;
    EXPECT_EQ(next.acquire(h.folder, FolderAccess::alone), held);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

// A folder that cannot be locked is said so with the reason, never taken as free.
TEST(FolderLock, AFolderThatCannotBeOpenedIsUnavailable) {
    Harness h;
    h.writeFile("SETUP.V02", {1});
    const std::pair<std::string, int> cases[] = {
        {h.path("gone"), ENOENT},
        {h.path("SETUP.V02"), ENOTDIR},
        {h.path("gone/deeper"), ENOENT},
    };
    for (const auto& [folder, error] : cases) {
        FolderLock lock;
        EXPECT_EQ(lock.acquire(folder, FolderAccess::shared), unavailable) << folder;
        EXPECT_EQ(lock.error(), error) << folder;
        EXPECT_EQ(lock.acquire(folder, FolderAccess::alone), unavailable) << folder;
    }
    // A folder removed is no folder to hold, even through a name that still leads to it.
    const std::string removed = h.path("removed");
    const std::string before = std::filesystem::current_path().string();
    ASSERT_EQ(::mkdir(removed.c_str(), 0755), 0);
    ASSERT_EQ(::chdir(removed.c_str()), 0);
    ASSERT_EQ(::rmdir(removed.c_str()), 0);
    FolderLock lock;
    EXPECT_EQ(lock.acquire(".", FolderAccess::alone), unavailable);
    EXPECT_EQ(lock.error(), ENOENT);
    ASSERT_EQ(::chdir(before.c_str()), 0);
}

// Another user who may not read the folder cannot lock it; neither does he
// run without the lock.
TEST(FolderLock, AFolderTheUserMayNotReadIsUnavailable) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    Harness h;
    ASSERT_EQ(::chmod(h.folder.c_str(), 0711), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        FolderLock lock;
        _exit(lock.acquire(h.folder, FolderAccess::shared) == unavailable && lock.error() == EACCES ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(FolderLock, MessageNamesTheWholeFolder) {
    Harness h;
    std::string message = folderInUseMessage(h.folder + "/.");
    EXPECT_EQ(message, "the data folder " + h.folder + " is in use by another court-tally; end that one first");
}

}  // namespace
}  // namespace ct
