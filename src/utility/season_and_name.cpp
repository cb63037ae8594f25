#include "utility/season_and_name.h"

namespace ct {

void changeSeason() {}
void changeTeamName() {}

}  // namespace ct
