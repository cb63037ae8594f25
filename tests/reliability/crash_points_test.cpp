// Crash points and injected I/O faults over every save path: each path runs
// once to count its file operations, then once for each crash point (in a
// forked child that the file layer ends there) and once for each fault.
// After each the folder must pass the check, hold every file as it was or
// as the save made it, and let the program start again normally.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <optional>

#include "data/io_error.h"
#include "live/tally_journal.h"
#include "support/headless.h"
#include "shell/screens.h"
#include "shell/startup.h"
#include "support/harness.h"
#include "support/save_paths.h"
#include "support/sound_folder.h"

namespace ct {
namespace {

using test::FolderImage;
using test::Harness;
using test::SavePath;

constexpr FileOp writingKinds[] = {FileOp::create, FileOp::write, FileOp::fsync,
                                   FileOp::close,  FileOp::rename, FileOp::erase};
constexpr int injectedErrors[] = {ENOSPC, EIO, EROFS};

const char* kindName(FileOp op) {
    static const char* names[] = {"open", "create", "read", "write", "fsync", "close", "erase", "rename"};
    return names[static_cast<size_t>(op)];
}

struct Baseline {
    FolderImage before, after;
    std::vector<std::string> warningsAfter;  // the finished save's own, e.g. records the editor changed
    std::array<int, static_cast<size_t>(FileOp::count)> operations{};
    // Folders the check and a fresh start have already judged: most crash
    // points and faults leave one of a few folders, and the judgement of a
    // folder depends on its bytes alone.
    mutable std::vector<FolderImage> judged;
    bool severalSaves = false;
};

bool isJournal(const std::string& name);

bool isTemporary(const std::string& name) {
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".XXX") == 0;
}

FolderImage withoutTemporaries(FolderImage image) {
    std::erase_if(image, [](const auto& item) { return isTemporary(item.first) || isJournal(item.first); });
    return image;
}

std::optional<std::vector<uint8_t>> fileIn(const FolderImage& image, const std::string& name) {
    auto it = image.find(name);
    return it == image.end() ? std::nullopt : std::optional(it->second);
}

Baseline baselineOf(const SavePath& path) {
    Harness h;
    test::useMemoryFolder(h);
    test::writeDemoFolder(h);
    Baseline b;
    b.severalSaves = path.severalSaves;
    b.before = test::folderImage(h.folder);
    EXPECT_EQ(test::runSavePath(path, h), test::RunEnd::completed) << h.dump();
    b.after = test::folderImage(h.folder);
    for (size_t k = 0; k < b.operations.size(); ++k) b.operations[k] = h.machine.files().operations(static_cast<FileOp>(k));
    EXPECT_NE(withoutTemporaries(b.before), withoutTemporaries(b.after)) << path.name << " wrote nothing";
    std::cout << path.name << " writes";
    for (const auto& [name, bytes] : withoutTemporaries(b.after))
        if (fileIn(b.before, name) != bytes) std::cout << " " << name;
    std::cout << "\n";
    EXPECT_TRUE(test::folderProblems(h.folder).empty());
    b.warningsAfter = test::folderProblems(h.folder, true);
    return b;
}

// The live match's journal: kept on purpose until the match is saved.
bool isJournal(const std::string& name) { return name == journalFileName(); }

bool allowedWarning(const std::string& line, bool recordsMayBeStale) {
    return line.find("left over from a save") != std::string::npos ||
           line.find("an unfinished live match") != std::string::npos ||
           line.find("the journal is read up to") != std::string::npos ||
           line.find("who is not on the roster") != std::string::npos ||
           (recordsMayBeStale && line.find("differs from what the player files give") != std::string::npos);
}

void expectNormalStart(const FolderImage& image) {
    Harness h;
    test::useMemoryFolder(h);
    test::writeFolderImage(h.folder, image);
    h.press({"Space", "Esc"});
    RunResult r = runProgram("");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_FALSE(r.stopped) << h.dump();
}

void expectSound(const std::string& folder, const Baseline& b, bool completed) {
    FolderImage now = test::folderImage(folder);
    // A save of several files that was cut short may leave the records behind
    // the player files or the season; nothing else may be off.
    bool stale = withoutTemporaries(now) != withoutTemporaries(b.before) &&
                 withoutTemporaries(now) != withoutTemporaries(b.after);
    bool judged = std::find(b.judged.begin(), b.judged.end(), now) != b.judged.end();
    if (!judged) {
        b.judged.push_back(now);
        for (const auto& line : test::folderProblems(folder, true))
            EXPECT_TRUE(line.find("warning: ") != std::string::npos &&
                        (allowedWarning(line, stale) || std::count(b.warningsAfter.begin(), b.warningsAfter.end(), line)))
                << line;
    }
    FolderImage all = b.before;
    all.insert(b.after.begin(), b.after.end());
    all.insert(now.begin(), now.end());
    for (const auto& [name, bytes] : withoutTemporaries(all)) {
        auto file = fileIn(now, name);
        EXPECT_TRUE(b.severalSaves || file == fileIn(b.before, name) || file == fileIn(b.after, name))
            << name << " is neither old nor new";
    }
    if (completed) {
        EXPECT_EQ(withoutTemporaries(now), withoutTemporaries(b.after)) << "reported as saved, but not";
    }
    if (!judged) expectNormalStart(now);
}

struct Totals {
    int crashPoints = 0;
    int faults = 0;
    int dialogs = 0;
    int completed = 0;
};
Totals totals;

void crashTrials(const SavePath& path, const Baseline& b) {
    for (FileOp kind : writingKinds) {
        for (int n = 1; n <= b.operations[static_cast<size_t>(kind)]; ++n) {
            SCOPED_TRACE(path.name + ": crash at " + kindName(kind) + " " + std::to_string(n));
            Harness h;
            test::useMemoryFolder(h);
            test::writeFolderImage(h.folder, b.before);
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                h.machine.files().crashAt(kind, n);
                test::runSavePath(path, h);
                _exit(0);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), crashExitCode) << "the crash point was not reached";
            expectSound(h.folder, b, false);
            ++totals.crashPoints;
        }
    }
}

// Answers the ERROR dialog with the given key and leaves the menus with Esc;
// records the messages the user saw.
void answerDialogs(Harness& h, uint8_t answer, std::vector<std::string>& shown) {
    h.machine.whenIdle([&h, answer, &shown](HeadlessPlatform& m) {
        if (h.find(16, "A)bort  R)etry")) {
            shown.push_back(h.row(13));
            m.pushKey({answer, 0});
        } else if (h.shows("Press Esc to")) {
            m.pushKey({27, 1});
        }
    });
}

// The user retries a full disk and a write-protected one, and gives up on a
// failing one.
void faultTrials(const SavePath& path, const Baseline& b) {
    for (FileOp kind : writingKinds) {
        for (int n = 1; n <= b.operations[static_cast<size_t>(kind)]; ++n) {
            for (int error : injectedErrors) {
                int code = dosCodeOf(error);
                uint8_t answer = error == EIO ? 'A' : 'R';
                SCOPED_TRACE(path.name + ": " + kindName(kind) + " " + std::to_string(n) + " fails with " +
                             std::to_string(code) + ", answer " + static_cast<char>(answer));
                FolderImage after;
                bool completed = false;
                std::vector<std::string> shown;
                {
                    Harness h;
                    test::useMemoryFolder(h);
                    test::writeFolderImage(h.folder, b.before);
                    h.machine.files().failNext(kind, code, n);
                    // A screen left waiting once the script is spent has nothing more to
                    // show; a virtual minute is ample and keeps each trial short.
                    h.machine.setIdleLimit(60 * 1000);
                    answerDialogs(h, answer, shown);
                    completed = test::runSavePath(path, h) == test::RunEnd::completed;
                    after = test::folderImage(h.folder);
                }
                totals.dialogs += static_cast<int>(shown.size());
                totals.completed += completed ? 1 : 0;
                for (const auto& row : shown)
                    EXPECT_NE(row.find(std::string(ioErrorMessage(code))), std::string::npos) << row;
                Harness check;
                test::useMemoryFolder(check);
                test::writeFolderImage(check.folder, after);
                expectSound(check.folder, b, completed);
                ++totals.faults;
            }
        }
    }
}

// One test per save path, so that the shards of the suite share them out.
class CrashPoints : public ::testing::TestWithParam<size_t> {};

TEST_P(CrashPoints, SavePathSurvivesACrashAtEveryFileOperation) {
    const SavePath& path = test::savePaths()[GetParam()];
    Baseline b = baselineOf(path);
    crashTrials(path, b);
    std::cout << path.name << ": crash points tried so far: " << totals.crashPoints << "\n";
}

INSTANTIATE_TEST_SUITE_P(EverySavePath, CrashPoints, ::testing::Range<size_t>(0, test::savePaths().size()));

class InjectedFaults : public ::testing::TestWithParam<size_t> {};

TEST_P(InjectedFaults, SavePathSurvivesEachFaultAtEveryFileOperation) {
    const SavePath& path = test::savePaths()[GetParam()];
    Baseline b = baselineOf(path);
    faultTrials(path, b);
    std::cout << path.name << ": faults injected so far: " << totals.faults << " (error dialogs answered: "
              << totals.dialogs << ", saves completed: " << totals.completed << ")\n";
}

INSTANTIATE_TEST_SUITE_P(EverySavePath, InjectedFaults, ::testing::Range<size_t>(0, test::savePaths().size()));

}  // namespace
}  // namespace ct
