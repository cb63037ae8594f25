// The courtside tally during the match: a typed line recorded (journal
// first, then the screen), refused with the reason, Backspace on an empty
// line undoing, F1 help, F3 the end of the match and Esc leaving.
#pragma once

#include <string>

#include "live/live_match.h"

namespace ct {

enum class MatchLeft { ended, leftForLater };

// Until the coach ends the match (F3 and Y, the open game closed) or leaves.
MatchLeft playLiveMatch(LiveMatch& match, const std::string& firstMessage);

// The typed line recorded, or why it is not; the journal holds the event
// before anything on the screen shows it.
bool enterTallyLine(LiveMatch& match, const std::string& line);
bool undoLastEvent(LiveMatch& match);

}  // namespace ct
