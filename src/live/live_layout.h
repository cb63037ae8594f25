// The courtside tally's screen: the line-up with its running counts, the
// score, the last events in words, the message line and the typed line,
// drawn in the setup's colours; and its F1 help.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "live/live_line.h"
#include "live/tally.h"
#include "live/tally_journal.h"

namespace ct {

// The most line-up players the table has rows for.
constexpr int mostOnTheScreen = 15;
constexpr int mostPlayersInLineUp = mostOnTheScreen;
constexpr int recentEventRows = 3;

// What the screen names: the match's header and the line-up's names, in
// line-up order.
struct TallyNames {
    std::string opponent, date;
    std::vector<std::string> players;
};

// "12 ADAMS, KELLY  kill", "rally won".
std::string eventText(const TallyEvent& event, const LineUp& lineUp, const TallyNames& names);
// A player's row: jersey, name, games, then the counts grouped as the entry form groups them.
std::string countsRow(int jersey, std::string_view name, const MatchRecord& counts);
std::string scoreText(const TallyFigures& figures);

extern const LineField tallyLineField;

void drawTallyScreen(const Tally& tally, const TallyNames& names);
void showCountsOf(const Tally& tally, const TallyNames& names, int jersey);
void showScore(const TallyFigures& figures);
void showRecentEvents(const Tally& tally, const TallyNames& names);
// The line under the events: a refusal, what was undone, or the codes.
void showTallyMessage(std::string_view text);
void showTallyHelp();

}  // namespace ct
