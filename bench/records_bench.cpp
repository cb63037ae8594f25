// The record update of one player with 499 matches against full tables,
// beside the plain read of that player's file for scale.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "data/match_record.h"
#include "platform/headless.h"
#include "records/record_update.h"
#include "records/team_records.h"

namespace ct {
namespace {

constexpr int matchCount = 499;
const char* const playerFile = "0012.V02";

struct Bench {
    HeadlessPlatform machine;
    std::string folder;
    TeamRecordState fullTables;

    Bench() {
        char pattern[] = "/tmp/court-tally-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) std::abort();
        folder = pattern;
        setPlatform(&machine);
        machine.files().setDirectory(folder);
        writeFullTables();
        writePlayerFile();
        loadTeamRecords();
        fullTables = teamRecords;
    }
    ~Bench() {
        setPlatform(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Every place of every category held by another player, values spread
    // so that the benchmarked player lands in the middle of most categories.
    void writeFullTables() {
        for (auto kind : {RecordTableKind::yearToDate, RecordTableKind::lifetime}) {
            TeamRecordTable table = emptyTeamRecordTable(kind);
            for (auto& category : table.categories)
                for (int k = 0; k < recordPlaces; ++k) {
                    RecordEntry& e = category.places[static_cast<size_t>(k)];
                    e.idNumber.assign(std::to_string(1000 + k));
                    e.name.assign("HOLDER NUMBER " + std::to_string(k));
                    e.value = static_cast<int16_t>(2000 - 130 * k);
                    if (kind == RecordTableKind::lifetime) e.seasonLabel.assign("85-86");
                }
            auto bytes = encodeTeamRecordTable(table);
            DosFile file;
            machine.files().create(teamRecordFileName(kind), file);
            machine.files().write(file, bytes.data(), bytes.size());
            machine.files().close(file);
        }
    }

    void writePlayerFile() {
        std::mt19937 random(5);
        std::vector<uint8_t> bytes(matchRecordSize);  // header record
        for (int i = 0; i < matchCount; ++i) {
            MatchRecord m;
            m.opponent.assign("CENTRAL");
            m.date.assign("10/02/90");
            m.games = 3;
            for (int k = 0; k < 15; ++k) statisticByte(m, k) = static_cast<uint8_t>(random() % 12);
            m.season = static_cast<uint8_t>(80 + i / 25);  // 20 seasons
            auto record = encodeMatchRecord(m);
            bytes.insert(bytes.end(), record.begin(), record.end());
        }
        DosFile file;
        machine.files().create(playerFile, file);
        machine.files().write(file, bytes.data(), bytes.size());
        machine.files().close(file);
    }
};

Bench& bench() {
    static Bench instance;
    return instance;
}

// What loading a player's matches costs: read the file, decode its records.
void readPlayerFile() {
    std::vector<uint8_t> bytes;
    platform().files().readAll(playerFile, bytes);
    size_t records = std::min<size_t>(bytes.size() / matchRecordSize, playerFileMaxRecords);
    for (size_t i = 0; i < records; ++i) matchList.slots[i] = decodeMatchRecord(bytes.data() + i * matchRecordSize);
    matchList.matchCount = static_cast<int>(records) - 1;
}

void updatePlayer() {
    teamRecords = bench().fullTables;
    removePlayerRecords(teamRecords.yearToDate, "0012");
    updateYearToDateRecords(matchCount, 90, "0012", "SMITH, JO");
    removePlayerRecords(teamRecords.lifetime, "0012");
    updateLifetimeRecords(matchCount, "0012", "SMITH, JO", "90-91");
}

void BM_ReadPlayerFile(benchmark::State& state) {
    bench();
    for (auto _ : state) {
        readPlayerFile();
        benchmark::DoNotOptimize(matchList.matchCount);
    }
}
BENCHMARK(BM_ReadPlayerFile)->Unit(benchmark::kMicrosecond);

// The whole update after a save, both records files written.
void BM_UpdatePlayer(benchmark::State& state) {
    bench();
    readPlayerFile();
    for (auto _ : state) updatePlayer();
}
BENCHMARK(BM_UpdatePlayer)->Unit(benchmark::kMicrosecond);

// The part of the update that is the two file replacements.
void BM_WriteRecordFiles(benchmark::State& state) {
    bench();
    for (auto _ : state) {
        writeTeamRecordFile(teamRecords.yearToDate);
        writeTeamRecordFile(teamRecords.lifetime);
    }
}
BENCHMARK(BM_WriteRecordFiles)->Unit(benchmark::kMicrosecond);

// The update without its file writes: sums, removals and offers only.
void BM_UpdatePlayerInMemory(benchmark::State& state) {
    bench();
    readPlayerFile();
    for (auto _ : state) {
        teamRecords = bench().fullTables;
        removePlayerRecords(teamRecords.yearToDate, "0012");
        offerYearToDateTotals(matchCount, 90, "0012", "SMITH, JO");
        removePlayerRecords(teamRecords.lifetime, "0012");
        offerLifetimeTotals(matchCount, "0012", "SMITH, JO", "90-91");
        benchmark::DoNotOptimize(teamRecords);
    }
}
BENCHMARK(BM_UpdatePlayerInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ct
