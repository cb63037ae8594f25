// The names of the sixteen colours and of the eleven colour slots, and which
// slots take their background from another.
#pragma once

#include <array>
#include <string_view>

#include "screen/video.h"

namespace ct {

constexpr int colourCount = 16;
constexpr int backgroundCount = 8;

extern const std::array<std::string_view, colourCount> colourNames;

struct SlotNames {
    std::string_view listText;     // 20 characters, for COLOR SELECTIONS
    std::string_view sampleTitle;  // for the COLOR SAMPLE window
};
extern const std::array<SlotNames, colorSlotCount> slotNames;

// The slot whose background a slot always shares, -1 when it has its own,
// and the message that refuses a background of its own.
struct BackgroundLink {
    int owner;
    std::string_view refusal;
};
extern const std::array<BackgroundLink, colorSlotCount> backgroundLinks;

}  // namespace ct
