// The season summary and the box score over a full team (100 players with
// 499 matches each), beside the plain read of the same player files.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "data/match_record.h"
#include "data/roster.h"
#include "data/setup.h"
#include "platform/headless.h"
#include "screen/video.h"
#include "stats/box_score.h"
#include "stats/season_summary.h"

namespace ct {
namespace {

constexpr int players = 100;
constexpr int matchesPerPlayer = 499;
constexpr int season = 92;
const BoxScoreMatch benchMatch{"10/02/92", "CENTRAL        "};

std::string idOf(int p) {
    char id[8];
    std::snprintf(id, sizeof id, "%04d", p % 10000);
    return id;
}

struct TeamBench {
    HeadlessPlatform machine;
    std::string folder;

    TeamBench() {
        char pattern[] = "/tmp/court-tally-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) std::abort();
        folder = pattern;
        setPlatform(&machine);
        machine.files().setDirectory(folder);
        initVideo();
        setup.currentSeason = season;
        setup.teamName = "WESTVIEW";
        std::mt19937 random(7);
        std::vector<uint8_t> rosterBytes;
        for (int p = 1; p <= players; ++p) {
            writePlayer(idOf(p), random);
            auto entry = encodeRosterEntry(makeRosterEntry(idOf(p), "PLAYER NUMBER " + std::to_string(p)));
            rosterBytes.insert(rosterBytes.end(), entry.begin(), entry.end());
        }
        machine.files().writeAll(rosterFileName(), rosterBytes);
    }
    ~TeamBench() {
        setPlatform(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Five seasons of matches; the benchmarked box score match is one of them.
    void writePlayer(const std::string& id, std::mt19937& random) {
        std::vector<uint8_t> bytes(matchRecordSize);
        for (int i = 0; i < matchesPerPlayer; ++i) {
            MatchRecord m;
            bool boxMatch = i == matchesPerPlayer / 2;
            m.opponent.assign(boxMatch ? benchMatch.opponent : "EASTSIDE       ");
            m.date.assign(boxMatch ? benchMatch.date : "09/02/92");
            m.games = 3;
            for (int k = 0; k < 15; ++k) statisticByte(m, k) = static_cast<uint8_t>(random() % 12);
            m.season = static_cast<uint8_t>(88 + i / 100);
            auto record = encodeMatchRecord(m);
            bytes.insert(bytes.end(), record.begin(), record.end());
        }
        machine.files().writeAll(id + ".V02", bytes);
    }

    void press(uint8_t character, uint8_t scan) { machine.pushKey({character, scan}); }
    void forgetScreens() {
        machine.screensAtKeys.clear();
        machine.sounds.clear();
    }
};

TeamBench& bench() {
    static TeamBench instance;
    return instance;
}

// What the reports cannot do without: read every player file and decode it.
void BM_ReadTeamFilesRaw(benchmark::State& state) {
    bench();
    for (auto _ : state) {
        for (int p = 1; p <= players; ++p) {
            std::vector<uint8_t> bytes;
            platform().files().readAll(idOf(p) + ".V02", bytes);
            size_t records = std::min<size_t>(bytes.size() / matchRecordSize, playerFileMaxRecords);
            for (size_t i = 0; i < records; ++i)
                matchList.slots[i] = decodeMatchRecord(bytes.data() + i * matchRecordSize);
            matchList.matchCount = static_cast<int>(records) - 1;
        }
        benchmark::DoNotOptimize(matchList.matchCount);
    }
}
BENCHMARK(BM_ReadTeamFilesRaw)->Unit(benchmark::kMillisecond);

// The whole screen: report file written, read back, first page shown, Esc.
void BM_SeasonSummary(benchmark::State& state) {
    bench();
    for (auto _ : state) {
        bench().press(27, 1);
        showSeasonSummary();
        bench().forgetScreens();
    }
}
BENCHMARK(BM_SeasonSummary)->Unit(benchmark::kMillisecond);

// Choice 1, the report of 100 rows paged, Esc.
void BM_BoxScore(benchmark::State& state) {
    bench();
    for (auto _ : state) {
        loadRoster();
        bench().press('1', 2);
        bench().press(27, 1);
        showBoxScore(benchMatch);
        bench().forgetScreens();
    }
}
BENCHMARK(BM_BoxScore)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ct
