// The courtside tally: an event appended to the journal and on the disk,
// against the plain write and fsync of as many bytes; the CPU cost of
// recording one event, of an undo (the match played again) and of reading a
// whole match back from its journal.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "bench_support.h"
#include "live/tally_journal.h"

namespace ct::bench {
namespace {

const LineUp lineUp = {{1, "0001"}, {4, "0002"}, {7, "0003"}, {9, "0004"}, {12, "0005"}, {15, "0006"}};

// Rallies of a match: ours served and won, theirs received and lost, and
// the points that end a rally by themselves. 26 events.
const std::vector<TallyEvent>& rallies() {
    static const std::vector<TallyEvent> events = [] {
        std::vector<TallyEvent> e;
        for (const char* text : {"1S",  "4D",  "7A",  "9D",  "12A#", "7R", "9A",  "-",  "4R=", "+", "15S", "1B",   "4D",
                                 "7T#", "9S=", "12R", "15A", "1B",   "+",  "4S#", "7S", "9D=", "-", "12R", "15A#", "+"})
            e.push_back(parseTallyLine(text, lineUp).event.value());
        return e;
    }();
    return events;
}

// A match of n events: rallies, with G after every fourth round of them.
std::vector<TallyEvent> matchOf(size_t n) {
    std::vector<TallyEvent> events;
    Tally tally(lineUp);
    for (size_t round = 0; events.size() < n; ++round) {
        for (const auto& e : rallies())
            if (events.size() < n && tally.record(e)) events.push_back(e);
        const TallyEvent gameOver{EventKind::gameOver, 0, 0, 0};
        if (round % 4 == 3 && events.size() < n && tally.record(gameOver)) events.push_back(gameOver);
    }
    return events;
}

struct BenchFolder {
    BenchFolder() {
        path = std::filesystem::temp_directory_path() / ("ct-live-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        files.setDirectory(path.string());
    }
    ~BenchFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
    Files files;
};

void BM_FloorJournalAppend(benchmark::State& state) {
    BenchFolder folder;
    const auto record = encodeEventRecord(rallies()[0]);
    int fd = ::open((folder.path / "LIVE.RAW").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    for (auto _ : state) {
        if (::write(fd, record.data(), record.size()) != static_cast<ssize_t>(record.size()) || ::fsync(fd) != 0)
            state.SkipWithError("cannot write");
    }
    ::close(fd);
}
BENCHMARK(BM_FloorJournalAppend)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_JournalAppend(benchmark::State& state) {
    BenchFolder folder;
    JournalWriter writer(folder.files);
    JournalHeader header;
    header.lineUp = lineUp;
    if (writer.start(header) != io::ok) state.SkipWithError("cannot start the journal");
    size_t i = 0;
    for (auto _ : state)
        if (writer.appendEvent(rallies()[i++ % rallies().size()]) != io::ok) state.SkipWithError("cannot append");
    state.SetItemsProcessed(state.iterations());
    againstFloor(state, "BM_FloorJournalAppend");
}
BENCHMARK(BM_JournalAppend)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Refusal check and record of one typed event; a fresh match every 200
// events, so that no count reaches its limit.
void BM_TallyRecordEvent(benchmark::State& state) {
    const auto match = matchOf(200);
    Tally tally(lineUp);
    size_t i = 0;
    for (auto _ : state) {
        if (i == match.size()) {
            tally = Tally(lineUp);
            i = 0;
        }
        const auto& e = match[i++];
        benchmark::DoNotOptimize(tally.refusal(e));
        tally.record(e);
    }
}
BENCHMARK(BM_TallyRecordEvent)->Unit(benchmark::kNanosecond);

// An undo at n events plays the n - 1 before it again.
void BM_TallyUndo(benchmark::State& state) {
    const auto match = matchOf(static_cast<size_t>(state.range(0)));
    Tally tally(lineUp);
    for (const auto& e : match) tally.record(e);
    for (auto _ : state) {
        auto undone = tally.undo();
        tally.record(*undone);
    }
}
BENCHMARK(BM_TallyUndo)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A resume: the journal of a match of n events read and played.
void BM_JournalReadMatch(benchmark::State& state) {
    JournalHeader header;
    header.lineUp = lineUp;
    auto bytes = encodeJournalStart(header);
    for (const auto& e : matchOf(static_cast<size_t>(state.range(0)))) {
        auto r = encodeEventRecord(e);
        bytes.insert(bytes.end(), r.begin(), r.end());
    }
    for (auto _ : state) benchmark::DoNotOptimize(readJournal(bytes).records);
}
BENCHMARK(BM_JournalReadMatch)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ct::bench
