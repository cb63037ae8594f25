/*
 * Sets up each benchmark's program and measures its floor. teamOf builds each full-team folder
 * once and keeps it. freshMachine replaces the one shared headless machine and session, and
 * freshProgram also reads the setup, so benchSession can only be used after one of them has run.
 * pushKeys queues a screen's input on that machine. readRaw, reportFileRaw and replaceRaw do the
 * same file work with bare system calls, giving the floor that a benchmark is paired with through
 * againstFloor's label.
 */
#include "bench_support.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <stdexcept>

#include "data/file_set.h"
#include "data/match_record.h"
#include "data/player_file.h"
#include "data/roster.h"
#include "data/setup.h"
#include "records/team_records.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "shell/screens.h"
#include "shell/session.h"
#include "shell/startup.h"

namespace ct::bench {

const FullTeamFolder& teamOf(int matchesPerPlayer) {
    // One folder is kept for each distinct count, built on first request with the other options at
    // their defaults; later calls with the same count return the same folder, so teamOf(499) used
    // by two benchmarks is built only once.
    static std::map<int, std::unique_ptr<FullTeamFolder>> teams;
    auto& team = teams[matchesPerPlayer];
    if (!team) team = std::make_unique<FullTeamFolder>(FullTeamOptions{.matchesPerPlayer = matchesPerPlayer});
    return *team;
}

namespace {

// The bench's machine and program, made anew for each bench.
struct BenchProgram {
    std::unique_ptr<HeadlessPlatform> machine;
    std::unique_ptr<Session> session;
};

// Shared by every benchmark in the binary; each freshMachine call replaces both of its members.
BenchProgram& benchProgram() {
    static BenchProgram program;
    return program;
}

}  // namespace

Session& benchSession() { return *benchProgram().session; }

HeadlessPlatform& freshMachine(const std::string& folder) {
    std::unique_ptr<HeadlessPlatform>& machine = benchProgram().machine;
    benchProgram().session = std::make_unique<Session>();
    // The platform is cleared before the assignment below destroys the old machine, so it never
    // points at a freed machine.
    setPlatform(nullptr);
    machine = std::make_unique<HeadlessPlatform>();
    machine->files().setDirectory(folder);
    // Long idle waits are the screens' own pauses, not a hang.
    machine->setIdleLimit(int64_t{1} << 40);
    // The keyboard and video are reset only once the new machine is the platform.
    setPlatform(machine.get());
    resetKeyboard();
    initVideo();
    return *machine;
}

HeadlessPlatform& freshProgram(const std::string& folder) {
    HeadlessPlatform& machine = freshMachine(folder);
    // Short-circuits: if the colours fail to load, the record is not read; either failure throws.
    if (!loadSetupColours(benchSession().team.setup, benchSession().printer) ||
        !loadSetupRecord(benchSession().team.setup)) throw std::runtime_error("no setup file in " + folder);
    return machine;
}

namespace {

const std::map<std::string, KeyStroke> namedKeys = {
    {"Enter", {13, 28}}, {"Esc", {27, 1}},  {"F1", {0, 59}},   {"F2", {0, 60}},   {"F3", {0, 61}},
    {"F9", {0, 67}},     {"F10", {0, 68}},  {"Home", {0, 71}}, {"Up", {0, 72}},   {"PgUp", {0, 73}},
    {"End", {0, 79}},    {"Down", {0, 80}}, {"PgDn", {0, 81}}, {"Left", {0, 75}}, {"Right", {0, 77}},
};

}  // namespace

// A pause after each key: some screens take a key with another one right
// behind it as the two halves of an extended key.
void pushKeys(HeadlessPlatform& machine, const std::vector<std::string>& names) {
    for (const auto& name : names) {
        machine.pushPause(100);
        // A name in the table becomes one keystroke. Any other name is typed as its characters,
        // each with 0 as the second code, so "0001" gives four keystrokes after a single pause.
        if (auto it = namedKeys.find(name); it != namedKeys.end()) {
            machine.pushKey(it->second);
            continue;
        }
        for (char c : name) machine.pushKey({static_cast<uint8_t>(c), 0});
    }
}

size_t readRaw(const std::string& folder, const std::vector<std::string>& names) {
    size_t total = 0;
    std::vector<uint8_t> bytes;
    for (const auto& name : names) {
        int fd = ::open((folder + "/" + name).c_str(), O_RDONLY | O_CLOEXEC);
        // A file that cannot be opened is skipped and adds nothing; each file gets one read call,
        // and only the bytes that call returns are counted.
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0) {
            bytes.resize(static_cast<size_t>(st.st_size));
            ssize_t got = ::read(fd, bytes.data(), bytes.size());
            if (got > 0) total += static_cast<size_t>(got);
        }
        ::close(fd);
        // Keeps the compiler from dropping the read buffer as unused.
        benchmark::DoNotOptimize(bytes.data());
    }
    return total;
}

void reportFileRaw(const std::string& folder, const std::string& text) {
    std::string path = folder + "/REPORT.RAW";
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // Throws on a failed open or a short write; the file is then read back whole and removed, so
    // the folder is left as it was.
    if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        throw std::runtime_error("cannot write " + path);
    ::close(fd);
    readRaw(folder, {"REPORT.RAW"});
    ::unlink(path.c_str());
}

std::vector<std::string> teamFileNames(const FullTeamOptions& options) {
    // The roster comes first, then the player files of players 1 to players, in order.
    std::vector<std::string> names = {rosterFileName()};
    for (int p = 1; p <= options.players; ++p) names.push_back(*playerFileName(fullTeamPlayerId(p)));
    return names;
}

void replaceRaw(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string temp = folder + "/" + name + ".RAW";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot write " + temp);
    // The temporary is synced before the rename replaces the target; a failed write or sync throws
    // instead of renaming.
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(temp.c_str(), (folder + "/" + name).c_str()) != 0)
        throw std::runtime_error("cannot replace " + name);
    // Syncing the folder makes the rename itself durable; a folder that cannot be opened is passed
    // over without error.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

// The label names the floor benchmark, which the script pairs with this one.
void againstFloor(benchmark::State& state, const std::string& floorName) { state.SetLabel("vs " + floorName); }

}  // namespace ct::bench
