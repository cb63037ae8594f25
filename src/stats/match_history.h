// The MATCH HISTORY of the player shown on the statistics screen, from
// which one match can be picked for its box score.
#pragma once

namespace ct {

struct MatchHistoryState {
    bool boxScoreShown = false;  // a line was picked and its box score shown
};
extern MatchHistoryState matchHistory;

void showMatchHistory();

}  // namespace ct
