// Each printout of the full team to a file: destination, beside its floor:
// the files it reads read raw, and as many bytes as it prints written to the
// same destination the way that destination writes them (appended, synced).
#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <sys/stat.h>

#include "bench_support.h"
#include "shell/session.h"
#include "data/roster.h"
#include "platform/printer_port.h"
#include "print/printed_histories.h"
#include "print/printed_records.h"
#include "print/printed_statistics.h"
#include "print/printed_box_score.h"
#include "print/printer.h"
#include "stats/box_score.h"
#include "stats/report_lines.h"
#include "dialogs/team_files.h"

namespace ct::bench {
namespace {

// Every printout runs against the 499-match team, so all entries share one folder.
constexpr int fullScale = 499;

// Chooses the files the floor reads for a printout; team means the roster and every player file.
enum class Reads { yearToDate, lifetime, roster, team };

// The name forms both benchmark names, keys are queued before run, and reads picks the floor's
// files.
struct Printout {
    const char* name;
    std::vector<std::string> keys;
    std::function<void()> run;
    Reads reads;
};

void printBoxScoreOfLastMatch() {
    // Uses the last match of the shared schedule, which every player played, and loads the roster
    // before the box score is shown.
    ScheduledMatch last = fullTeamSchedule(teamOf(fullScale).options()).back();
    loadRoster(benchSession().team.roster);
    showBoxScore(benchSession().team, boxScorePrinter(benchSession().printer), BoxScoreMatch{last.date, last.opponent});
}

// A PRINTER MENU printout on a printer as the program starts with it.
std::function<void()> onFreshPrinter(void (*print)(Team&, Printer&)) {
    // A new Printer for each run, so nothing from a previous printout carries over.
    return [print] {
        Printer printer;
        print(benchSession().team, printer);
    };
}

const std::vector<Printout>& printouts() {
    // Static, so the references captured at registration stay valid for the whole run. "0001" and
    // "0100" are the first and last IDs of the 100-player team.
    static const std::vector<Printout> table = {
        {"YearToDateRecords", {}, onFreshPrinter(printYearToDateRecords), Reads::yearToDate},
        {"LifetimeRecords", {}, onFreshPrinter(printLifetimeRecords), Reads::lifetime},
        {"Roster", {}, onFreshPrinter(printRoster), Reads::roster},
        {"IndividualStatistics", {"0001", "0100"}, onFreshPrinter(printIndividualStatistics), Reads::team},
        {"MatchHistories", {"0001", "0100"}, onFreshPrinter(printMatchHistories), Reads::team},
        {"SeasonSummary", {}, onFreshPrinter(printSeasonSummary), Reads::team},
        {"BoxScore", {"2"}, printBoxScoreOfLastMatch, Reads::team},
    };
    return table;
}

std::vector<std::string> filesRead(Reads reads) {
    switch (reads) {
        case Reads::yearToDate: return {"YTD.V02"};
        case Reads::lifetime: return {"LIFE.V02"};
        case Reads::roster: return {"ID.V02"};
        case Reads::team: break;
    }
    return teamFileNames(teamOf(fullScale).options());
}

std::string paperPath() { return teamOf(fullScale).path() + "/PRINTOUT.TXT"; }

off_t paperSize() {
    struct stat st {};
    // A missing file counts as empty.
    return ::stat(paperPath().c_str(), &st) == 0 ? st.st_size : 0;
}

void emptyPaper(benchmark::State& state) {
    int fd = ::open(paperPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) state.SkipWithError("cannot empty the printout file");
    else ::close(fd);
}

// Each run starts a fresh program on the team folder with the printer sent to the file, and
// detaches the printer afterwards; keys still queued mean the printout did not take all its input.
void printOnce(benchmark::State& state, const Printout& p) {
    HeadlessPlatform& machine = freshProgram(teamOf(fullScale).path());
    machine.setPrinter(makePrinterPort("file:" + paperPath()));
    pushKeys(machine, p.keys);
    p.run();
    machine.setPrinter(nullptr);
    if (machine.pendingKeys() != 0) state.SkipWithError("the printout left keys untaken");
}

// The printout's size, from one run outside any timing.
size_t bytesPrinted(benchmark::State& state, const Printout& p) {
    // Cached by name, so the untimed measuring run happens once per printout; the file is emptied
    // before and after it so the floor starts empty.
    static std::map<std::string, size_t> sizes;
    auto it = sizes.find(p.name);
    if (it != sizes.end()) return it->second;
    emptyPaper(state);
    printOnce(state, p);
    size_t size = static_cast<size_t>(paperSize());
    emptyPaper(state);
    return sizes[p.name] = size;
}

void appendSynced(const std::string& path, const std::vector<char>& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    // Short-circuits, so a failed open skips the write; the descriptor is closed whenever it was
    // opened.
    bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
              ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (!ok) throw std::runtime_error("cannot write " + path);
}

void benchFloor(benchmark::State& state, const Printout& p) {
    // Filler of the same length that the printout wrote.
    std::vector<char> bytes(bytesPrinted(state, p), 'x');
    std::vector<std::string> names = filesRead(p.reads);
    for (auto _ : state) {
        benchmark::DoNotOptimize(readRaw(teamOf(fullScale).path(), names));
        appendSynced(paperPath(), bytes);
        // Truncation is left out of the timing, as in the printout benchmark, so each iteration
        // appends to an empty file.
        state.PauseTiming();
        emptyPaper(state);
        state.ResumeTiming();
    }
}

void benchPrintout(benchmark::State& state, const Printout& p) {
    for (auto _ : state) {
        printOnce(state, p);
        state.PauseTiming();
        // Checked outside the timing: an empty file means the printout wrote nothing.
        if (paperSize() == 0) state.SkipWithError("nothing printed");
        emptyPaper(state);
        state.ResumeTiming();
    }
    // Pairs with the floor name registered below.
    againstFloor(state, std::string("BM_FloorPrint") + p.name);
}

// Registered from the table, each floor before its path.
const bool registered = [] {
    // Runs at static initialisation, before any benchmark starts; each floor is registered before
    // its printout.
    for (const Printout& p : printouts()) {
        benchmark::RegisterBenchmark((std::string("BM_FloorPrint") + p.name).c_str(),
                                     [&p](benchmark::State& s) { benchFloor(s, p); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark((std::string("BM_Print") + p.name).c_str(),
                                     [&p](benchmark::State& s) { benchPrintout(s, p); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    return true;
}();

}  // namespace
}  // namespace ct::bench
