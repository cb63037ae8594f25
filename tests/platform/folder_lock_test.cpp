#include "platform/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/harness.h"

namespace ct {
namespace {

using test::Harness;

TEST(FolderLock, OneHolderAtATimeAndReadersWait) {
    Harness h;
    FolderLock reader;
    EXPECT_EQ(reader.acquire(h.folder, false), FolderLockResult::held);  // no lock file yet: nobody runs
    EXPECT_FALSE(h.fileExists(folderLockName));
    reader.release();
    FolderLock first, second;
    EXPECT_EQ(first.acquire(h.folder), FolderLockResult::held);
    EXPECT_EQ(second.acquire(h.folder), FolderLockResult::inUse);
    EXPECT_EQ(reader.acquire(h.folder, false), FolderLockResult::inUse);
    first.release();
    EXPECT_EQ(second.acquire(h.folder), FolderLockResult::held);
}

TEST(FolderLock, AKilledHolderLeavesTheFolderFree) {
    Harness h;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FolderLock lock;
        char ok = lock.acquire(h.folder) == FolderLockResult::held ? 'y' : 'n';
        [[maybe_unused]] auto n = write(ready[1], &ok, 1);
        pause();
        _exit(0);
    }
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, 'y');
    FolderLock mine;
    EXPECT_EQ(mine.acquire(h.folder), FolderLockResult::inUse);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(mine.acquire(h.folder), FolderLockResult::held);
    close(ready[0]);
    close(ready[1]);
}

TEST(FolderLock, MessageNamesTheWholeFolder) {
    Harness h;
    std::string message = folderInUseMessage(h.folder + "/.");
    EXPECT_EQ(message, "the data folder " + h.folder + " is in use by another court-tally; end that one first");
}

}  // namespace
}  // namespace ct
