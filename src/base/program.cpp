#include "base/program.h"

#include <string_view>

namespace ct {

void stopProgram(int exitCode) { throw ProgramStop{exitCode}; }

// The location shows as two groups of four hex digits: a hash of the source
// file name, and the line.
void failAt(int failureCode, const char* file, int line) {
    uint16_t hash = 0x5A5A;
    std::string_view path(file);
    if (auto slash = path.find_last_of('/'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
    for (char c : path) hash = static_cast<uint16_t>(hash * 31 + static_cast<uint8_t>(c));
    throw FatalFailure(failureCode, hash, static_cast<uint16_t>(line));
}

}  // namespace ct
