// Each printout of the full team to a file: destination, beside the plain
// read of the files it reads.
#include <unistd.h>

#include <stdexcept>

#include "bench_support.h"
#include "data/roster.h"
#include "platform/printer_port.h"
#include "print/printed_histories.h"
#include "print/printed_records.h"
#include "print/printed_statistics.h"
#include "stats/box_score.h"
#include "stats/report_lines.h"

namespace ct::bench {
namespace {

constexpr int fullScale = 499;

// Runs the printout to a file in the team's folder; the file is emptied
// between runs, outside the timing.
template <typename Printout>
void benchPrintout(benchmark::State& state, const std::vector<std::string>& keys, Printout printout) {
    const auto& team = teamOf(fullScale);
    std::string paper = team.path() + "/PRINTOUT.TXT";
    for (auto _ : state) {
        HeadlessPlatform& machine = freshProgram(team.path());
        machine.setPrinter(makePrinterPort("file:" + paper));
        pushKeys(machine, keys);
        printout();
        state.PauseTiming();
        if (machine.pendingKeys() != 0) state.SkipWithError("the printout left keys untaken");
        if (::truncate(paper.c_str(), 0) != 0) state.SkipWithError("nothing printed");
        state.ResumeTiming();
    }
}

void floorOf(benchmark::State& state, const std::vector<std::string>& names) {
    const auto& team = teamOf(fullScale);
    for (auto _ : state) benchmark::DoNotOptimize(readRaw(team.path(), names));
}

void BM_FloorPrintYearToDate(benchmark::State& state) { floorOf(state, {"YTD.V02"}); }
void BM_FloorPrintLifetime(benchmark::State& state) { floorOf(state, {"LIFE.V02"}); }
void BM_FloorPrintRoster(benchmark::State& state) { floorOf(state, {"ID.V02"}); }
void BM_FloorPrintTeam(benchmark::State& state) { floorOf(state, teamFileNames(teamOf(fullScale).options())); }
BENCHMARK(BM_FloorPrintYearToDate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorPrintLifetime)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorPrintRoster)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorPrintTeam)->Unit(benchmark::kMicrosecond);

void BM_PrintYearToDateRecords(benchmark::State& state) {
    benchPrintout(state, {}, printYearToDateRecords);
    againstFloor(state, "BM_FloorPrintYearToDate");
}
void BM_PrintLifetimeRecords(benchmark::State& state) {
    benchPrintout(state, {}, printLifetimeRecords);
    againstFloor(state, "BM_FloorPrintLifetime");
}
void BM_PrintRoster(benchmark::State& state) {
    benchPrintout(state, {}, printRoster);
    againstFloor(state, "BM_FloorPrintRoster");
}
void BM_PrintIndividualStatistics(benchmark::State& state) {
    benchPrintout(state, {"0001", "0100"}, printIndividualStatistics);
    againstFloor(state, "BM_FloorPrintTeam");
}
void BM_PrintMatchHistories(benchmark::State& state) {
    benchPrintout(state, {"0001", "0100"}, printMatchHistories);
    againstFloor(state, "BM_FloorPrintTeam");
}
void BM_PrintSeasonSummary(benchmark::State& state) {
    benchPrintout(state, {}, printSeasonSummary);
    againstFloor(state, "BM_FloorPrintTeam");
}
void BM_PrintBoxScore(benchmark::State& state) {
    ScheduledMatch last = fullTeamSchedule(teamOf(fullScale).options()).back();
    BoxScoreMatch match{last.date, last.opponent};
    benchPrintout(state, {"2"}, [&] {
        loadRoster();
        showBoxScore(match);
    });
    againstFloor(state, "BM_FloorPrintTeam");
}
BENCHMARK(BM_PrintYearToDateRecords)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PrintLifetimeRecords)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PrintRoster)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PrintIndividualStatistics)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PrintMatchHistories)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PrintSeasonSummary)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PrintBoxScore)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace ct::bench
