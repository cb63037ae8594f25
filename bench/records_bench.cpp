// A player's matches loaded and the records update after one save, for a
// player in the middle of the full team, at 10, 100 and 499 matches each.
#include "bench_support.h"
#include "shell/session.h"
#include "data/file_set.h"
#include "data/player_file.h"
#include "data/roster.h"
#include "data/setup.h"
#include "records/record_update.h"
#include "records/team_records.h"
#include "data/team.h"
#include "dialogs/team_files.h"

namespace ct::bench {
namespace {

constexpr int benchedPlayer = 50;

struct LoadedTeam {
    TeamRecordState tables;  // as the entry screen holds them
    std::string id, name, playerFile;
    int matches = 0;
};

// The program as the entry screen leaves it after a save: roster, tables
// and the player's matches in memory.
LoadedTeam loadTeam(int matchesPerPlayer) {
    freshProgram(teamOf(matchesPerPlayer).path());
    loadRoster(benchSession().team.roster);
    benchSession().team.roster.currentPlayer = benchedPlayer;
    LoadedTeam t;
    t.id = currentPlayerId(benchSession().team.roster);
    t.name = benchSession().team.roster.entries[benchedPlayer - 1].name;
    t.playerFile = *playerFileName(t.id);
    loadTeamRecords(benchSession().team.records);
    t.tables = benchSession().team.records;
    if (openCurrentPlayerFile(benchSession().team) == PlayerFileOpen::opened) t.matches = loadMatches(benchSession().team);
    return t;
}

void BM_FloorPlayerFile(benchmark::State& state) {
    const auto& team = teamOf(static_cast<int>(state.range(0)));
    const std::vector<std::string> names = {*playerFileName(fullTeamPlayerId(benchedPlayer))};
    for (auto _ : state) benchmark::DoNotOptimize(readRaw(team.path(), names));
}
BENCHMARK(BM_FloorPlayerFile)->Arg(10)->Arg(100)->Arg(499)->Unit(benchmark::kMicrosecond);

void BM_LoadMatches(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    loadTeam(n);
    for (auto _ : state) {
        openCurrentPlayerFile(benchSession().team);
        benchmark::DoNotOptimize(loadMatches(benchSession().team));
    }
    againstFloor(state, "BM_FloorPlayerFile/" + std::to_string(n));
}
BENCHMARK(BM_LoadMatches)->Arg(10)->Arg(100)->Arg(499)->Unit(benchmark::kMicrosecond);

// The bytes the update works from: the player's file and both tables.
void BM_FloorRecordsUpdate(benchmark::State& state) {
    const auto& team = teamOf(static_cast<int>(state.range(0)));
    const std::vector<std::string> names = {*playerFileName(fullTeamPlayerId(benchedPlayer)), "YTD.V02", "LIFE.V02"};
    for (auto _ : state) benchmark::DoNotOptimize(readRaw(team.path(), names));
}
BENCHMARK(BM_FloorRecordsUpdate)->Arg(10)->Arg(100)->Arg(499)->Unit(benchmark::kMicrosecond);

// Removals, sums and offers of both tables, no file written.
void BM_RecordsUpdateInMemory(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    LoadedTeam t = loadTeam(n);
    std::string label = seasonLabel(benchSession().team.setup.currentSeason);
    const auto matches = benchSession().team.matchList.firstMatches(t.matches);
    for (auto _ : state) {
        TeamRecordState tables = t.tables;
        removePlayerRecords(tables.yearToDate, t.id);
        offerYearToDateTotals(tables.yearToDate, matches, benchSession().team.setup.currentSeason, t.id, t.name);
        removePlayerRecords(tables.lifetime, t.id);
        offerLifetimeTotals(tables.lifetime, matches, t.id, t.name, label);
        benchmark::DoNotOptimize(tables);
    }
    againstFloor(state, "BM_FloorRecordsUpdate/" + std::to_string(n));
}
BENCHMARK(BM_RecordsUpdateInMemory)->Arg(10)->Arg(100)->Arg(499)->Unit(benchmark::kMicrosecond);

// Both files replaced the plain way: what the safe replace cannot go below.
void BM_FloorRecordsReplace(benchmark::State& state) {
    const auto& team = teamOf(499);
    loadTeam(499);
    auto ytd = encodeTeamRecordTable(benchSession().team.records.yearToDate);
    auto life = encodeTeamRecordTable(benchSession().team.records.lifetime);
    for (auto _ : state) {
        replaceRaw(team.path(), "YTD.V02", ytd);
        replaceRaw(team.path(), "LIFE.V02", life);
    }
}
BENCHMARK(BM_FloorRecordsReplace)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole update after a save, as the entry screen makes it.
void BM_RecordsUpdateWithReplace(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    LoadedTeam t = loadTeam(n);
    std::string label = seasonLabel(benchSession().team.setup.currentSeason);
    const auto matches = benchSession().team.matchList.firstMatches(t.matches);
    for (auto _ : state) {
        benchSession().team.records = t.tables;
        removePlayerRecords(benchSession().team.records.yearToDate, t.id);
        updateYearToDateRecords(benchSession().team.records.yearToDate, matches, benchSession().team.setup.currentSeason, t.id, t.name);
        removePlayerRecords(benchSession().team.records.lifetime, t.id);
        updateLifetimeRecords(benchSession().team.records.lifetime, matches, t.id, t.name, label);
    }
    againstFloor(state, "BM_FloorRecordsReplace");
}
BENCHMARK(BM_RecordsUpdateWithReplace)->Arg(10)->Arg(100)->Arg(499)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MakeFullTeam(benchmark::State& state) {
    FullTeamOptions options{.matchesPerPlayer = static_cast<int>(state.range(0))};
    for (auto _ : state) FullTeamFolder team(options);
}
BENCHMARK(BM_MakeFullTeam)->Arg(499)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace ct::bench
