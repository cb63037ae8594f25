// The commands that work on the data folder without a terminal: export,
// season report, records rebuild and backup.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace ct {

// Their lines of the usage text.
const char* companionUsage();

struct CommandStreams {
    std::FILE* in;
    std::FILE* out;
    std::FILE* err;
};

// Runs the command named by the arguments (program name left out) in the
// folder; no result when the arguments name none of these commands.
std::optional<int> runCompanionCommandIn(const std::string& folder, const std::vector<std::string>& arguments,
                                         const CommandStreams& streams);
// The same from main, in the current folder with the standard streams.
std::optional<int> runCompanionCommand(int argc, char** argv);

}  // namespace ct
