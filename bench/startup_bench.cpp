// Start-up on the headless machine until the title screen waits for a key,
// beside reading the files start-up reads.
#include <stdexcept>

#include "bench_support.h"
#include "shell/startup.h"

namespace ct::bench {
namespace {

const std::vector<std::string> startUpFiles = {"SETUP.V02", "PRT.FDF"};

void BM_FloorStartUp(benchmark::State& state) {
    const auto& team = teamOf(499);
    for (auto _ : state) benchmark::DoNotOptimize(readRaw(team.path(), startUpFiles));
}
BENCHMARK(BM_FloorStartUp)->Unit(benchmark::kMicrosecond);

// The title screen is the first wait for a key: with no idle time allowed
// the headless machine stops the program right there.
void startUpToTitle(const std::string& folder) {
    HeadlessPlatform& machine = freshMachine(folder);
    machine.setIdleLimit(0);
    try {
        runProgram("");
    } catch (const ScriptExhausted&) {
        return;
    }
    throw std::logic_error("start-up ended without waiting at the title");
}

void BM_StartUpToTitle(benchmark::State& state) {
    const auto& team = teamOf(499);
    startUpToTitle(team.path());
    if (platform().video().charAt(17, 8) != 'T') state.SkipWithError("no title screen");
    for (auto _ : state) startUpToTitle(team.path());
    againstFloor(state, "BM_FloorStartUp");
}
BENCHMARK(BM_StartUpToTitle)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ct::bench
