// The commands that work on the data folder without a terminal: check,
// export, box score, reports, records rebuild, roster import and backup.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace ct {

// Their lines of the usage text: those listed among the program's own
// options, and the companions' after them.
std::string programCommandUsage();
std::string companionUsage();

class Files;
struct LiveStart;

struct CommandStreams {
    std::FILE* in;
    std::FILE* out;
    std::FILE* err;
    // The file layer the command reads and writes through; one of its own
    // when none is given (tests give one to inject faults).
    Files* files = nullptr;
    // Runs the courtside tally in the terminal with the folder taken; none
    // where there is no terminal program (the command then refuses).
    int (*live)(const LiveStart& given) = nullptr;
};

// Runs the command named by the arguments (program name left out) in the
// folder; no result when the arguments name none of these commands.
std::optional<int> runCompanionCommandIn(const std::string& folder, const std::vector<std::string>& arguments,
                                         const CommandStreams& streams);
// The same from main, in the current folder with the standard streams.
std::optional<int> runCompanionCommand(int argc, char** argv, int (*live)(const LiveStart&) = nullptr);

}  // namespace ct
