// A player file that is there but cannot be opened is reported with abort or
// retry wherever it is read: it is never taken for a player without matches,
// never shown as zero figures and never recreated empty.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/roster.h"
#include "data/setup.h"
#include "entry/entry_support.h"
#include "screen/draw.h"
#include "screen/video.h"
#include "stats/box_score.h"
#include "stats/review_support.h"
#include "stats/season_summary.h"
#include "stats/statistics_review.h"
#include "support/fixtures.h"
#include "support/harness.h"
#include "data/team.h"
#include "dialogs/team_files.h"

namespace ct {
namespace {

using test::Harness;

const test::Counts counts = {12, 3, 2, 5, 5, 9, 1, 2, 12, 15, 3, 7, 4, 6, 1};

std::vector<uint8_t> adamsFile() {
    std::vector<uint8_t> bytes(matchRecordSize, 0);
    auto r = encodeMatchRecord(test::makeMatch("CENTRAL        ", "10/02/92", 3, counts, 92));
    bytes.insert(bytes.end(), r.begin(), r.end());
    return bytes;
}

// What each screen shows of ADAMS's one match once his file is read.
struct Reader {
    const char* name;
    std::vector<std::string> keysBefore;  // keys before the file is opened
    std::function<void(Team&)> run;
    int column, row;
    std::string figures;
};

std::vector<Reader> readers() {
    return {
        {"statistics review", {}, [](Team& team) { reviewStatistics(team, {}); }, 16, 7, "   3"},
        {"season summary", {}, [](Team& team) { showSeasonSummary(team); }, 3, 6, " ADAMS....................  3"},
        {"box score", {"1"}, [](Team& team) { showBoxScore(team, {}, BoxScoreMatch{"10/02/92", "CENTRAL        "}); }, 3, 7, " ADAMS"},
    };
}

// The file is a folder at first (access denied), then gives an I/O error on
// opening; R after each, and the key after them sees the real figures.
void failTwiceThenRead(Harness& h, int dialogKey) {
    h.machine.onTakeKey = [&h, dialogKey](size_t n) {
        if (static_cast<int>(n) != dialogKey) return;
        std::filesystem::remove(h.path("0001.V02"));
        h.writeFile("0001.V02", adamsFile());
        h.machine.files().failNext(FileOp::open, io::writeError);
    };
    h.pause(10).press("R").pause(10).press("R").pause(10);
}

void expectDialogs(const Harness& h, int dialogKey) {
    EXPECT_EQ(h.textAtKey(dialogKey, 31, 13, 18), "File access denied");
    EXPECT_EQ(h.textAtKey(dialogKey + 1, 33, 13, 15), "Disk read error");
}

TEST(UnreadablePlayerFile, ReviewsReadAgainInsteadOfShowingNoMatches) {
    for (const Reader& r : readers()) {
        SCOPED_TRACE(r.name);
        Harness h;
        test::writeRoster(h, {{"0001", "ADAMS"}});
        std::filesystem::create_directory(h.path("0001.V02"));
        h.team.setup.currentSeason = 92;
        setWindow(1, 1, 80, 25);
        loadRoster(h.team.roster);
        for (const auto& k : r.keysBefore) h.press(k);
        int dialogKey = static_cast<int>(r.keysBefore.size()) + 1;
        failTwiceThenRead(h, dialogKey);
        h.press("Esc").press("Esc");
        r.run(h.team);
        expectDialogs(h, dialogKey);
        EXPECT_EQ(h.textAtKey(dialogKey + 2, r.column, r.row, static_cast<int>(r.figures.size())), r.figures);
        EXPECT_EQ(h.readFile("0001.V02"), adamsFile());
    }
}

TEST(UnreadablePlayerFile, EntryScreenNeverRecreatesIt) {
    Harness h;
    test::writeEntryFolder(h, {{"0001", "ALVAREZ"}});
    std::filesystem::remove(h.path("0001.V02"));
    std::filesystem::create_directory(h.path("0001.V02"));
    failTwiceThenRead(h, 1);
    h.press("Esc");
    test::runEntry(h);
    expectDialogs(h, 1);
    EXPECT_EQ(h.machine.pendingKeys(), 0u);
    EXPECT_EQ(h.readFile("0001.V02"), adamsFile());
    EXPECT_FALSE(h.fileExists("0001.XXX"));
}

TEST(UnreadablePlayerFile, MissingOneIsStillAPlayerWithoutMatches) {
    Harness h;
    test::writeRoster(h, {{"0001", "ADAMS"}});
    h.team.setup.currentSeason = 92;
    setWindow(1, 1, 80, 25);
    loadRoster(h.team.roster);
    h.press("Esc");
    reviewStatistics(h.team, {});
    EXPECT_EQ(h.textAtKey(1, 16, 7, 4), "   0");
    EXPECT_FALSE(h.fileExists("0001.V02"));
}

}  // namespace
}  // namespace ct
