// The end of a live match: every player who took part saved once through
// the entry screen's own checks and save, each noted in the journal.
#pragma once

#include "data/team.h"
#include "live/live_match.h"

namespace ct {

enum class LiveSaveEnd { allSaved, aborted };

// With the roster and the team records loaded. A player already noted in
// the journal is not saved again; one whose file holds a match of the same
// date and opponent is saved again only when the coach says so.
LiveSaveEnd saveLiveMatch(Team& team, LiveMatch& match);

}  // namespace ct
