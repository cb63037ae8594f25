// court-tally --live: the courtside tally run as the program runs, with its
// start-up, colours and stops.
#pragma once

#include "live/live_start.h"
#include "shell/startup.h"

namespace ct {

RunResult runLiveTally(const LiveStart& given, bool forceMonochrome = false);

}  // namespace ct
