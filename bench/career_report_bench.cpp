// A player's career page and a box score from the command line on a full
// team: 100 players with 499 matches each over ten seasons.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "cli/box_score_text.h"
#include "web/career_report.h"
#include "full_team/full_team.h"
#include "platform/files.h"

namespace ct {
namespace {

struct CareerTeam {
    bench::FullTeamFolder folder;
    Files files;
    CareerTeam() { files.setDirectory(folder.path()); }
};

CareerTeam& careerTeam() {
    static CareerTeam instance;
    return instance;
}

std::FILE* devNull() {
    static std::FILE* sink = std::fopen("/dev/null", "w");
    return sink;
}

// Reading the folder, building the page of the last player and writing it,
// as the command does.
void BM_CareerReportFullTeam(benchmark::State& state) {
    CareerTeam& team = careerTeam();
    const std::string page = team.folder.path() + "/career.html";
    const std::string id = bench::fullTeamPlayerId(team.folder.options().players);
    for (auto _ : state)
        if (writeCareerReport(team.files, page, id, devNull(), devNull()) != 0) state.SkipWithError("failed");
    state.counters["page_bytes"] = static_cast<double>(std::filesystem::file_size(page));
}
BENCHMARK(BM_CareerReportFullTeam)->Unit(benchmark::kMillisecond);

void BM_BoxScoreTextFullTeam(benchmark::State& state) {
    CareerTeam& team = careerTeam();
    const bench::ScheduledMatch match = bench::fullTeamSchedule(team.folder.options()).back();
    for (auto _ : state)
        if (writeBoxScore(team.files, BoxScoreForm::text, match.date, match.opponent, devNull(), devNull()) != 0)
            state.SkipWithError("failed");
}
BENCHMARK(BM_BoxScoreTextFullTeam)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ct
