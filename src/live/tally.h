// A live match in memory: the line-up, the events in the order they were
// recorded, and everything shown or saved, derived from the events alone.
// Undo takes the last event off and plays the rest again, so an undone
// match, and one resumed from its journal, stand exactly as typed.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/match_record.h"
#include "live/line_up.h"
#include "live/tally_codes.h"

namespace ct {

// What the entry form holds: two digits a count, one digit the games.
constexpr int mostOfACount = 99;
constexpr int mostGames = 9;

struct GameScore {
    int us = 0, them = 0;
};

struct TallyFigures {
    std::array<MatchRecord, jerseyCount> counts{};  // by jersey; games is games played
    GameScore score;                                // the game in progress
    std::vector<GameScore> closedGames;
    int gamesWon = 0, gamesLost = 0;
    bool rallyOpen = false;  // a touch since the last rally ended
    int server = -1;         // the jersey whose serve began the open rally
    std::array<bool, jerseyCount> touchedInGame{};
    std::array<bool, jerseyCount> creditedLastGame{};
    bool gamesChangeable = false;  // the last events are a G and the coach's changes after it
};

// Why the event cannot be recorded now; empty when it can.
std::string refusalOf(const TallyFigures& figures, const LineUp& lineUp, const TallyEvent& event);
// Adds an event the refusal let through.
void applyEvent(TallyFigures& figures, const LineUp& lineUp, const TallyEvent& event);

class Tally {
public:
    explicit Tally(LineUp lineUp = {}) : lineUp_(std::move(lineUp)) {}
    const LineUp& lineUp() const { return lineUp_; }
    const std::vector<TallyEvent>& events() const { return events_; }
    const TallyFigures& figures() const { return figures_; }
    const MatchRecord& countsOf(int jersey) const;

    std::string refusal(const TallyEvent& event) const { return refusalOf(figures_, lineUp_, event); }
    // False, and nothing changes, when the event is refused.
    bool record(const TallyEvent& event);
    // The event taken back; none at the start of the match.
    std::optional<TallyEvent> undo();
    // The line-up players with a count or a game, in line-up order.
    std::vector<LineUpPlace> playersWhoTookPart() const;

private:
    LineUp lineUp_;
    std::vector<TallyEvent> events_;
    TallyFigures figures_;
};

}  // namespace ct
