// The players of a live match: the jersey number the coach calls each one
// by, and his roster ID.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ct {

constexpr int highestJersey = 99;
constexpr int jerseyCount = highestJersey + 1;

struct LineUpPlace {
    uint8_t jersey = 0;  // 0 to 99
    std::string id;      // four digits
    bool operator==(const LineUpPlace&) const = default;
};
using LineUp = std::vector<LineUpPlace>;

bool isPlayerId(std::string_view id);
// Jerseys 0 to 99 and IDs of four digits, each at most once.
bool validLineUp(std::span<const LineUpPlace> lineUp);
// The place of the jersey, nullptr when nobody wears it.
const LineUpPlace* placeOf(std::span<const LineUpPlace> lineUp, int jersey);

}  // namespace ct
