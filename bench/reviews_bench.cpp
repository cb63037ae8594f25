// The review screens at full scale, each from reading the files to the
// first page on the screen, left at once with Esc; beside the plain read of
// the files each one reads.
#include <stdexcept>

#include "bench_support.h"
#include "shell/session.h"
#include "data/file_set.h"
#include "data/match_record.h"
#include "data/roster.h"
#include "stats/box_score.h"
#include "stats/player_totals.h"
#include "stats/report_lines.h"
#include "stats/season_summary.h"
#include "stats/statistics_review.h"
#include "data/team.h"
#include "dialogs/team_files.h"

namespace ct::bench {
namespace {

// Runs a screen with its keys; every key must have been taken.
template <typename Screen>
void runScreen(const std::string& folder, const std::vector<std::string>& keys, Screen screen) {
    HeadlessPlatform& machine = freshProgram(folder);
    pushKeys(machine, keys);
    screen(benchSession());
    if (machine.pendingKeys() != 0) throw std::logic_error("the screen left keys untaken");
}

std::vector<std::string> firstPlayerFiles() { return {rosterFileName(), *playerFileName(fullTeamPlayerId(1))}; }

void BM_FloorTeamFiles(benchmark::State& state) {
    const auto& team = teamOf(static_cast<int>(state.range(0)));
    auto names = teamFileNames(team.options());
    for (auto _ : state) benchmark::DoNotOptimize(readRaw(team.path(), names));
}
BENCHMARK(BM_FloorTeamFiles)->Arg(10)->Arg(100)->Arg(499)->Unit(benchmark::kMicrosecond);

void BM_FloorFirstPlayer(benchmark::State& state) {
    const auto& team = teamOf(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(readRaw(team.path(), firstPlayerFiles()));
}
BENCHMARK(BM_FloorFirstPlayer)->Arg(10)->Arg(100)->Arg(499)->Unit(benchmark::kMicrosecond);

void BM_SeasonSummary(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    const auto& team = teamOf(n);
    for (auto _ : state) runScreen(team.path(), {"Esc"}, [](Session& s) { showSeasonSummary(s.team); });
    againstFloor(state, "BM_FloorTeamFiles/" + std::to_string(n));
}
BENCHMARK(BM_SeasonSummary)->Arg(10)->Arg(100)->Arg(499)->Unit(benchmark::kMicrosecond);

// The last match of the schedule, which every player played.
void BM_BoxScore(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    const auto& team = teamOf(n);
    ScheduledMatch last = fullTeamSchedule(team.options()).back();
    BoxScoreMatch match;
    match.date = last.date;
    match.opponent = last.opponent;
    auto boxScore = [&](Session& s) {
        loadRoster(s.team.roster);
        showBoxScore(s.team, {}, match);
    };
    for (auto _ : state) runScreen(team.path(), {"1", "Esc"}, boxScore);
    againstFloor(state, "BM_FloorTeamFiles/" + std::to_string(n));
}
BENCHMARK(BM_BoxScore)->Arg(10)->Arg(100)->Arg(499)->Unit(benchmark::kMicrosecond);

// The review opens on the first player.
void BM_StatisticsReview(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    const auto& team = teamOf(n);
    for (auto _ : state) runScreen(team.path(), {"Esc"}, [](Session& s) { reviewStatistics(s.team, {}); });
    againstFloor(state, "BM_FloorFirstPlayer/" + std::to_string(n));
}
BENCHMARK(BM_StatisticsReview)->Arg(10)->Arg(100)->Arg(499)->Unit(benchmark::kMicrosecond);

// The history cannot go below its report file: the floor writes the same
// text, reads it back and deletes it, besides reading the player's files.
void BM_FloorMatchHistory(benchmark::State& state) {
    const auto& team = teamOf(static_cast<int>(state.range(0)));
    freshProgram(team.path());
    loadRoster(benchSession().team.roster);
    benchSession().team.roster.currentPlayer = 1;
    loadRosterPlayerMatches(benchSession().team);
    std::string text;
    for (auto heading : matchHistoryHeadings) text.append(heading).append("\r\n");
    for (int i = 1; i <= loadedMatchCount(benchSession().team.matchList); ++i)
        text.append(matchHistoryRow(i, benchSession().team.matchList.slots[static_cast<size_t>(i)])).append("\r\n");
    for (auto _ : state) {
        benchmark::DoNotOptimize(readRaw(team.path(), firstPlayerFiles()));
        reportFileRaw(team.path(), text);
    }
}
BENCHMARK(BM_FloorMatchHistory)->Arg(10)->Arg(100)->Arg(499)->Unit(benchmark::kMicrosecond);

// The review, then F9 for the first player's match history.
void BM_MatchHistory(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    const auto& team = teamOf(n);
    for (auto _ : state) runScreen(team.path(), {"F9", "Esc", "Esc"}, [](Session& s) { reviewStatistics(s.team, {}); });
    againstFloor(state, "BM_FloorMatchHistory/" + std::to_string(n));
}
BENCHMARK(BM_MatchHistory)->Arg(10)->Arg(100)->Arg(499)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ct::bench
