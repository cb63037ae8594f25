// The colour settings: the COLOR SELECTIONS screen and the colour choice of
// one slot with its sample window.
#pragma once

#include "data/team.h"

namespace ct {

void changeColours(Team& team);
// The colour choice for one slot (0-10); true when a choice was accepted.
[[nodiscard]] bool chooseSlotColours(int slot);

}  // namespace ct
