/*
 * Holds the fixed names and background links the colour screens use. Each slot table is indexed by
 * colour slot number, so its entries must stay in slot order.
 */
#include "utility/colour_tables.h"

namespace ct {

namespace {
// Owner -1 marks a slot with its own background; applyColourChoice refuses only linked slots, so
// this empty refusal is not shown.
constexpr BackgroundLink ownBackground{-1, ""};
constexpr BackgroundLink editAreaBackground{slotEditArea, "Background must be set to what EDIT AREA is..press any key"};
constexpr BackgroundLink mainBackground{slotMain, "Background must be set to what MAIN is..press any key"};
}  // namespace

const std::array<std::string_view, colourCount> colourNames = {
    "Black", "Blue",       "Green",       "Cyan",       "Red",       "Magenta",       "Brown",  "White",
    "Gray",  "Light Blue", "Light Green", "Light Cyan", "Light Red", "Light Magenta", "Yellow", "Bright White",
};

// The list texts are padded to 20 characters so every entry covers the same width in the selection
// list.
const std::array<SlotNames, colorSlotCount> slotNames = {{
    {"Edit Area           ", "Edit Area"},
    {"Key Highlight       ", "Key Highlight"},
    {"Main Fore/Background", "Main Foreground/BackGround"},
    {"Main Foreground #2  ", "Main Foreground #2"},
    {"Main Foreground #3  ", "Main Foreground #3"},
    {"Window #1           ", "Window #1"},
    {"Window #2           ", "Window #2"},
    {"Window #3           ", "Window #3"},
    {"Window #4           ", "Window #4"},
    {"Menu Area           ", "Menu Color"},
    {"Menu Select         ", "Menu Select"},
}};

// Key Highlight follows Edit Area; Main Foreground #2 and #3 follow Main.
const std::array<BackgroundLink, colorSlotCount> backgroundLinks = {
    ownBackground, editAreaBackground, ownBackground, mainBackground, mainBackground, ownBackground,
    ownBackground, ownBackground,      ownBackground, ownBackground,  ownBackground,
};

}  // namespace ct
