// Small data folders for tests: setup record, roster.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/match_record.h"
#include "support/harness.h"

namespace ct::test {

std::vector<uint8_t> setupBytes(int season = 92, int nextId = 1, const std::string& teamName = "");
void writeSetup(const Harness& h, int season = 92, int nextId = 1, const std::string& teamName = "");
// Entries of ID and name, all active.
void writeRoster(const Harness& h, const std::vector<std::pair<std::string, std::string>>& players);

// A player file: an empty header record, then the matches.
void writePlayer(const Harness& h, const std::string& id, const std::vector<MatchRecord>& matches);

}  // namespace ct::test
