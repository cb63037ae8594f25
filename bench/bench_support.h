// What every benchmark needs: a headless machine on a full-team folder with
// fresh program state, the folders of each size made once per run, and the
// floor: the same files read into memory with plain system calls.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "full_team/full_team.h"
#include "shell/session.h"
#include "support/headless.h"

namespace ct::bench {

// The full team of this many matches per player (10, 100 or 499), made on
// first use and kept for the run.
const FullTeamFolder& teamOf(int matchesPerPlayer);

// Points the program at the folder with a fresh machine and program state.
HeadlessPlatform& freshMachine(const std::string& folder);
// The program of the last freshMachine: its team and printer.
Session& benchSession();
// The same, with the setup colours and record read as start-up reads them.
HeadlessPlatform& freshProgram(const std::string& folder);
// Keys for the next screen, by the harness's names ("Esc", "Enter", "PgDn", ...).
void pushKeys(HeadlessPlatform& machine, const std::vector<std::string>& names);

// Reads each file whole into memory: open, fstat, read, close. Returns the bytes read.
size_t readRaw(const std::string& folder, const std::vector<std::string>& names);
// A report file the plain way: written, read back whole, deleted.
void reportFileRaw(const std::string& folder, const std::string& text);
// The names of the roster and every player file of the team.
std::vector<std::string> teamFileNames(const FullTeamOptions& options);
// Replaces a file the plain way: write a temporary, fsync, rename, fsync the folder.
void replaceRaw(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes);

// Marks a benchmark as measured against the floor benchmark of that name
// (the benchmark script reports the ratio of the two).
void againstFloor(benchmark::State& state, const std::string& floorName);

}  // namespace ct::bench
