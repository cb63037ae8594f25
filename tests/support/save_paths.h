// Every way the program writes the data folder, as a test can drive it from
// the start of the program to its end: the save paths that crash points,
// injected faults and signals are tried on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "live/live_start.h"
#include "support/harness.h"

namespace ct::test {

struct SavePath {
    std::string name;
    // Pushes its keys and runs the program (or the save's own steps) on the
    // harness's folder; the folder holds the demo team when it starts.
    std::function<void(Harness&)> run;
    // Saves one after another, each whole (the players of a live match): a
    // file may stand between the old and the new, as the saves before left it.
    bool severalSaves = false;
};

const std::vector<SavePath>& savePaths();

// The live match of its save path: the typed lines, each recorded as one
// event, and the start given as on the command line.
const std::vector<std::string>& liveMatchLines();
LiveStart liveMatchStart();

// How a run of a save path ended.
enum class RunEnd { completed, stopped, waiting };
// Runs the path and sorts out how it ended: completed (the program went
// back to its menus and ended normally), stopped (Program Aborted, the
// fatal-error screen) or waiting (for a key the script does not hold).
RunEnd runSavePath(const SavePath& path, Harness& h);

}  // namespace ct::test
