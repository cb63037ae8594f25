// A live match cut off by a crash at any file operation, from its journal's
// start to the end of its save, taken up again by the next start: the rest
// of its lines typed, it ends with the files of the match played through.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/setup.h"
#include "live/live_tally_screen.h"
#include "live/tally_journal.h"
#include "support/harness.h"
#include "support/save_paths.h"
#include "support/sound_folder.h"

namespace ct {
namespace {

using test::FolderImage;
using test::Harness;

constexpr FileOp writingKinds[] = {FileOp::create, FileOp::write, FileOp::fsync,
                                   FileOp::close,  FileOp::rename, FileOp::erase};

void typeRest(Harness& h, size_t from) {
    const auto& lines = test::liveMatchLines();
    for (size_t i = from; i < lines.size(); ++i) h.type(lines[i]).press("Enter");
    h.press({"F3", "Y", "Esc"});
}

TEST(LiveCrash, EveryCrashPointResumesToTheFilesOfTheMatchPlayedThrough) {
    FolderImage before, played;
    std::array<int, static_cast<size_t>(FileOp::count)> operations{};
    {
        Harness h;
        test::useMemoryFolder(h);
        test::writeDemoFolder(h);
        before = test::folderImage(h.folder);
        ASSERT_TRUE(loadSetupRecord(h.team.setup));
        typeRest(h, 0);
        runCourtsideTally(h.team, {}, test::liveMatchStart());
        played = test::folderImage(h.folder);
        for (size_t k = 0; k < operations.size(); ++k) operations[k] = h.machine.files().operations(static_cast<FileOp>(k));
    }
    int trials = 0;
    for (FileOp kind : writingKinds) {
        for (int n = 1; n <= operations[static_cast<size_t>(kind)]; ++n) {
            SCOPED_TRACE("crash at operation kind " + std::to_string(static_cast<int>(kind)) + " " + std::to_string(n));
            Harness h;
            test::useMemoryFolder(h);
            test::writeFolderImage(h.folder, before);
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                h.machine.files().crashAt(kind, n);
                loadSetupRecord(h.team.setup);
                typeRest(h, 0);
                runCourtsideTally(h.team, {}, test::liveMatchStart());
                _exit(0);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            ASSERT_EQ(WEXITSTATUS(status), crashExitCode);
            ASSERT_TRUE(loadSetupRecord(h.team.setup));
            const auto journal = h.readFile(journalFileName());
            if (h.fileExists(journalFileName())) {
                const JournalRead read = readJournal(journal);
                if (read.readable) {
                    // Y goes on with the match; a match whose save began is saved at once.
                    h.press("Y");
                    if (read.saved.empty()) typeRest(h, read.tally.events().size());
                    else h.press("Esc");
                } else {
                    // Cut before its header was whole: discarded for the match typed anew.
                    h.press({"D", "Y"});
                    typeRest(h, 0);
                }
            } else if (test::folderImage(h.folder) != played) {
                typeRest(h, 0);  // cut before the journal was in place
            }
            if (test::folderImage(h.folder) != played) runCourtsideTally(h.team, {}, test::liveMatchStart());
            FolderImage now = test::folderImage(h.folder);
            std::erase_if(now, [](const auto& f) { return f.first.ends_with(".XXX"); });
            EXPECT_EQ(now, played) << h.dump();
            ++trials;
        }
    }
    std::cout << "live match: crash points tried: " << trials << "\n";
    EXPECT_GT(trials, 30);
}

}  // namespace
}  // namespace ct
