/*
 * Checks the IDs and jerseys of a line-up and finds the place that wears a jersey.
 */
#include "live/line_up.h"

#include <algorithm>
#include <array>
#include <set>

namespace ct {

bool isPlayerId(std::string_view id) {
    return id.size() == 4 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool validLineUp(std::span<const LineUpPlace> lineUp) {
    std::array<bool, jerseyCount> worn{};
    std::set<std::string> ids;
    for (const auto& p : lineUp) {
        // The range check runs before worn[p.jersey], so the array is never indexed past 99.
        // insert returns false on a repeated ID.
        if (p.jersey > highestJersey || worn[p.jersey] || !isPlayerId(p.id) || !ids.insert(p.id).second) return false;
        worn[p.jersey] = true;
    }
    return true;
}

const LineUpPlace* placeOf(std::span<const LineUpPlace> lineUp, int jersey) {
    auto it = std::find_if(lineUp.begin(), lineUp.end(), [&](const LineUpPlace& p) { return p.jersey == jersey; });
    return it == lineUp.end() ? nullptr : &*it;
}

}  // namespace ct
