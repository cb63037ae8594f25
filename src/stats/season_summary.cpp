#include "stats/season_summary.h"

namespace ct {

void showSeasonSummary() {}

}  // namespace ct
