// The codes the stat-keeper types during a live match, as data: what each
// adds to the player's counts, whether it ends the rally and the words it is
// shown in; and the reading of one typed line into an event or a refusal.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/match_record.h"
#include "live/line_up.h"

namespace ct {

enum class EventKind : uint8_t { touch, rallyWon, rallyLost, gameOver, gamesPlayed };
enum class RallyEnd : uint8_t { none, won, lost };

constexpr char pointMark = '#';
constexpr char errorMark = '=';
constexpr char noMark = 0;
// After a jersey number with + or -: his games played changed after a G.
constexpr char gamesLetter = 'G';

using MatchCounter = uint8_t MatchRecord::*;

// One player's code: skill letter and result mark.
struct TouchCode {
    char letter;                  // upper case
    char mark;                    // pointMark, errorMark or noMark
    std::array<MatchCounter, 2> adds;  // each +1; nullptr for none
    bool serve;                   // begins a rally, so a rally won after it is a point on serve
    RallyEnd ends;
    std::string_view words;
};
extern const std::array<TouchCode, 14> touchCodes;

// The lines of the whole team: a rally won or lost, the game over.
struct TeamCode {
    char letter;
    EventKind kind;
    std::string_view words;
};
extern const std::array<TeamCode, 3> teamCodes;

// gamesPlayed is the coach's change of one player's games after a game is
// closed; it is never typed as a code.
struct TallyEvent {
    EventKind kind = EventKind::touch;
    uint8_t jersey = 0;  // touch and gamesPlayed
    uint8_t code = 0;    // touch: the place in touchCodes
    int8_t change = 0;   // gamesPlayed: +1 or -1
    bool operator==(const TallyEvent&) const = default;
};

// The place of the code in touchCodes; the letter in either case.
std::optional<uint8_t> touchCodeIndex(char letter, char mark);
TallyEvent touchEvent(uint8_t jersey, char letter, char mark);  // the code must exist
// The event in words, as the list of the last events shows it ("kill").
std::string_view eventWords(const TallyEvent& event);

// A typed line read: an event, or the reason there is none.
struct ParsedLine {
    std::optional<TallyEvent> event;
    std::string refusal;
};
ParsedLine parseTallyLine(std::string_view line, std::span<const LineUpPlace> lineUp);

}  // namespace ct
