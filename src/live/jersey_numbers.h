// The jersey numbers the coach called each player by in the last live match,
// offered again for the next: "JERSEYS.V02", up to 100 entries of 6 bytes,
// an ID (length byte 4 and four digits) and a jersey number (0 to 99).
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "live/line_up.h"
#include "platform/files.h"

namespace ct {

constexpr size_t jerseyEntrySize = 6;
constexpr size_t jerseyEntryCapacity = 100;

using JerseyMemory = std::map<std::string, uint8_t>;  // roster ID -> jersey

struct JerseyFileRead {
    JerseyMemory numbers;               // the sound entries
    std::vector<std::string> problems;  // one line per entry left out, and a cut end
};

std::string jerseyFileName();
JerseyFileRead decodeJerseyNumbers(std::span<const uint8_t> bytes);
// In ID order, the first 100.
std::vector<uint8_t> encodeJerseyNumbers(const JerseyMemory& numbers);

// The line-up's numbers take the place of the remembered ones; only players
// still on the roster are kept.
JerseyMemory rememberLineUp(const JerseyMemory& numbers, std::span<const LineUpPlace> lineUp,
                            std::span<const std::string> rosterIds);

// A missing file is an empty memory; the code is the file layer's.
int loadJerseyNumbers(Files& files, JerseyFileRead& read);
// Replaces the file through its temporary.
int saveJerseyNumbers(Files& files, const JerseyMemory& numbers);

}  // namespace ct
