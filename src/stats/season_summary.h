// The season summary on the screen.
#pragma once

namespace ct {

void showSeasonSummary();

}  // namespace ct
