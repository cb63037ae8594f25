// Before the first serve of a live match: the opponent, the date and the
// line-up, asked on the screen or given on the command line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/team.h"
#include "live/jersey_numbers.h"
#include "live/live_layout.h"
#include "live/line_up.h"
#include "live/tally_journal.h"

namespace ct {

// What the command line gave; each step given is not asked.
struct LiveStart {
    std::optional<std::string> opponent;
    std::optional<std::string> date;  // MM/DD/YY
    std::optional<LineUp> lineUp;
};

// Why a start given or typed cannot open a match; empty when it can. The
// opponent and the date pass the entry screen's rules and checks, the
// line-up's IDs are active players of the loaded roster.
std::string opponentProblem(std::string_view opponent);
std::string dateProblem(std::string_view date, int season);
bool wellFormedDate(std::string_view date);  // MM/DD/YY, digits and slashes
std::string lineUpProblem(const LineUp& lineUp, const RosterState& roster);
// "12=0001,7=0002": jersey=ID, in the order given.
std::string parseLineUpOption(std::string_view text, LineUp& lineUp);

// The opponent as the entry screen stores it: 15 characters, blanks after.
FixedText<15> storedOpponent(std::string_view opponent);
std::string todayAsDate();
// A player's name on the loaded roster; empty when the ID is not on it.
std::string rosterNameOf(const RosterState& roster, std::string_view id);

// The header of a new match: the steps not given are asked, the line-up
// with the jersey numbers remembered. Nothing when the coach left.
std::optional<JournalHeader> askMatchStart(Team& team, const LiveStart& given, const JerseyMemory& remembered);

}  // namespace ct
