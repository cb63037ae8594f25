// The season report and the exports of a full team: 100 players with 499
// matches each, all in the current season. Set CT_BENCH_TEAM to a folder
// to keep the team there (to time the real program on it).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "data/match_record.h"
#include "data/roster.h"
#include "data/setup.h"
#include "platform/files.h"
#include "team/rebuilt_records.h"
#include "records/team_records.h"
#include "cli/export_csv.h"
#include "web/season_report.h"

namespace ct {
namespace {

// Each of the 100 player files holds a first record-sized block of zero bytes, then 499 match
// records.
constexpr int players = 100;
constexpr int matchesEach = 499;
// Written as the setup's current season, each match's season and the year of each date.
constexpr int season = 92;

// Writes the whole team once into a folder, which is removed on destruction unless it came from
// CT_BENCH_TEAM.
struct FullTeam {
    std::string folder;
    bool keep = false;
    Files files;

    FullTeam() {
        const char* wanted = std::getenv("CT_BENCH_TEAM");
        // An empty CT_BENCH_TEAM counts as unset.
        if (wanted != nullptr && *wanted != '\0') {
            folder = wanted;
            keep = true;
            std::filesystem::create_directories(folder);
        } else {
            // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array;
            // without a folder nothing can run, hence the abort.
            char pattern[] = "/tmp/court-tally-bench-XXXXXX";
            if (mkdtemp(pattern) == nullptr) std::abort();
            folder = pattern;
        }
        // Must come before write(), which writes every file through files.
        files.setDirectory(folder);
        write();
    }
    ~FullTeam() {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        if (!keep) std::filesystem::remove_all(folder, ignored);
    }

    void write() {
        SetupRecord setup;
        setup.currentSeason = season;
        // 101, the id after the 100 written.
        setup.nextId = players + 1;
        setup.teamName = "WESTVIEW HIGH SCHOOL VARSITY";
        auto setupBytes = encodeSetupRecord(setup);
        files.writeAll("SETUP.V02", {setupBytes.begin(), setupBytes.end()});
        // A fixed seed writes the same statistics each run, so timings compare.
        std::mt19937 random(7);
        std::vector<uint8_t> roster;
        for (int p = 1; p <= players; ++p) {
            char id[8], name[32];
            // p = 7 gives "0007" and the file "0007.V02".
            std::snprintf(id, sizeof id, "%04d", p);
            std::snprintf(name, sizeof name, "O'PLAYER-NAME, NUMBER %03d", p);
            auto entry = encodeRosterEntry(makeRosterEntry(id, name));
            roster.insert(roster.end(), entry.begin(), entry.end());
            std::vector<uint8_t> file(matchRecordSize);
            for (int i = 0; i < matchesEach; ++i) {
                MatchRecord m;
                m.opponent.assign("ST. MARY'S ACADEMY");
                char date[12];
                // i = 130 gives month 9 + 130/124 = 10 and day 1 + 130 % 31 = 7, so "10/07/92".
                std::snprintf(date, sizeof date, "%02d/%02d/%02d", 9 + i / 124, 1 + i % 31 / 1, season);
                m.date.assign(date);
                // Games from 2 to 5; each of the 15 statistics below is from 0 to 14.
                m.games = static_cast<uint8_t>(2 + random() % 4);
                for (int k = 0; k < 15; ++k) statisticByte(m, k) = static_cast<uint8_t>(random() % 15);
                m.season = season;
                auto record = encodeMatchRecord(m);
                file.insert(file.end(), record.begin(), record.end());
            }
            files.writeAll(std::string(id) + ".V02", file);
        }
        files.writeAll("ID.V02", roster);
        // The records tables are rebuilt from the roster and player files just written, so those
        // must come first.
        TeamFolder team;
        readTeamFolder(files, team);
        files.writeAll("YTD.V02", encodeTeamRecordTable(rebuiltYearToDate(team, season)));
        files.writeAll("LIFE.V02", encodeTeamRecordTable(rebuiltLifetime(team)));
    }
};

// Built on first use and shared by both benchmarks, so the team is written once per process.
FullTeam& fullTeam() {
    static FullTeam instance;
    return instance;
}

// Opened once; the report's two output streams are sent here to be discarded.
std::FILE* devNull() {
    static std::FILE* sink = std::fopen("/dev/null", "w");
    return sink;
}

// Reading the folder, building the page and writing it, as the command does.
void BM_SeasonReportFullTeam(benchmark::State& state) {
    FullTeam& team = fullTeam();
    const std::string page = team.folder + "/season.html";
    for (auto _ : state)
        if (writeSeasonReport(team.files, page, std::nullopt, devNull(), devNull()) != 0) state.SkipWithError("failed");
    state.counters["page_bytes"] = static_cast<double>(std::filesystem::file_size(page));
}
BENCHMARK(BM_SeasonReportFullTeam)->Unit(benchmark::kMillisecond);

void BM_ExportMatchesFullTeam(benchmark::State& state) {
    FullTeam& team = fullTeam();
    std::string csv;
    for (auto _ : state) exportCsv(team.files, ExportKind::matches, std::nullopt, csv);
    // The size of what the last call left in csv.
    state.counters["csv_bytes"] = static_cast<double>(csv.size());
}
BENCHMARK(BM_ExportMatchesFullTeam)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ct
