// The colour settings: the COLOR SELECTIONS screen and the colour choice of
// one slot with its sample window.
#pragma once

namespace ct {

void changeColours();
// The colour choice for one slot (0-10); every accepted choice sets changed.
void chooseSlotColours(int slot, bool& changed);

enum class ColourChoice { none, refused, accepted };
// What a typed number does to the slot's colours: 1-8 the backgrounds 0-7,
// 9-24 the foregrounds 0-15, anything else nothing.
ColourChoice applyColourChoice(int slot, int number);

}  // namespace ct
