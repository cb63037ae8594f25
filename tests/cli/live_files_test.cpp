// The live match's two files in the companions: --check names an unfinished
// match as a warning and finds damage in both, --backup copies both.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/companion_support.h"
#include "live/jersey_numbers.h"
#include "live/tally_journal.h"
#include "support/sound_folder.h"

namespace ct {
namespace {

using test::CommandRun;
using test::Harness;
using test::runCommand;

// A journal of one touch: the header of a season-92 match whose line-up gives jersey 12 to ID
// 0001, then one event of jersey 12; the opponent is padded with blanks to 15 characters.
std::vector<uint8_t> journalOfOneEvent() {
    JournalHeader header;
    header.opponent.assign("EASTSIDE       ");
    header.date.assign("09/14/92");
    header.season = 92;
    header.lineUp = {{12, "0001"}};
    auto bytes = encodeJournalStart(header);
    const auto event = encodeEventRecord(touchEvent(12, 'S', '#'));
    bytes.insert(bytes.end(), event.begin(), event.end());
    return bytes;
}

TEST(LiveFiles, CheckNamesAnUnfinishedMatchAsAWarning) {
    Harness h;
    test::writeDemoFolder(h);
    h.writeFile(journalFileName(), journalOfOneEvent());
    h.writeFile(jerseyFileName(), encodeJerseyNumbers({{"0001", 12}}));
    // With the journal and jersey files of an unfinished match the check finds only a warning, so
    // the status stays 0.
    CommandRun run = runCommand(h.folder, {"--check"});
    EXPECT_EQ(run.status, 0) << run.out;
    // The opponent appears without its padding, and the event count is that of journalOfOneEvent.
    EXPECT_NE(run.out.find("LIVE.V02: warning: an unfinished live match against EASTSIDE of 09/14/92, 1 events; "
                           "court-tally --live goes on with it or discards it"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("The data folder is sound; see the warnings above."), std::string::npos) << run.out;
}

TEST(LiveFiles, CheckFindsACutJournalAndDamagedFiles) {
    struct Case {
        const char* what;
        std::string file;
        std::vector<uint8_t> bytes;
        int status;
        std::string line;
    };
    // Dropping the last byte cuts the one event short, so the journal is readable only up to
    // record 0.
    auto cut = journalOfOneEvent();
    cut.pop_back();
    auto jerseys = encodeJerseyNumbers({{"0001", 12}});
    // One encoded entry takes 6 bytes; the extra byte makes 7.
    jerseys.push_back(1);
    // A journal cut inside its events is only a warning; one without a readable header, or a
    // jersey file of a broken length, is an error.
    const std::vector<Case> cases = {
        {"cut", journalFileName(), cut, 0, "LIVE.V02: warning: the journal is read up to record 0"},
        {"no header", journalFileName(), {'C', 'T'}, 1, "LIVE.V02: the live match's journal cannot be read"},
        {"jerseys cut", jerseyFileName(), jerseys, 1, "JERSEYS.V02: 7 bytes is not a whole number of 6-byte entries"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        test::writeDemoFolder(h);
        // Each case writes just one of the two files into a fresh demo folder.
        h.writeFile(c.file, c.bytes);
        CommandRun run = runCommand(h.folder, {"--check"});
        EXPECT_EQ(run.status, c.status) << run.out;
        EXPECT_NE(run.out.find(c.line), std::string::npos) << run.out;
    }
}

TEST(LiveFiles, BackupCopiesTheJournalAndTheJerseyNumbers) {
    Harness h;
    test::writeDemoFolder(h);
    h.writeFile(journalFileName(), journalOfOneEvent());
    h.writeFile(jerseyFileName(), encodeJerseyNumbers({{"0001", 12}, {"0002", 7}}));
    CommandRun run = runCommand(h.folder, {"--backup", h.path("copies")});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::filesystem::path> made;
    for (const auto& e : std::filesystem::directory_iterator(h.path("copies"))) made.push_back(e.path());
    // The backup makes exactly one entry in the target, a folder that must hold both files byte
    // for byte.
    ASSERT_EQ(made.size(), 1u);
    for (const std::string& name : {journalFileName(), jerseyFileName()})
        EXPECT_EQ(h.readFile("copies/" + made[0].filename().string() + "/" + name), h.readFile(name)) << name;
}

// Without the terminal program (as here) the command refuses, the folder untouched.
TEST(LiveFiles, LiveWithoutATerminalRefusesAndWritesNothing) {
    Harness h;
    test::writeDemoFolder(h);
    CommandRun run = runCommand(h.folder, {"--live", "--opponent", "EASTSIDE"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("court-tally: --live needs a terminal"), std::string::npos) << run.err;
    // No journal file is left in the folder.
    EXPECT_FALSE(h.fileExists(journalFileName()));
}

}  // namespace
}  // namespace ct
