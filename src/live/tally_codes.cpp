/*
 * Turns one typed line into a TallyEvent or a refusal sentence, and holds the code tables the rest
 * of the tally reads. parseTallyLine trims spaces, tries a one-character team code first, and only
 * then reads a jersey number followed by a skill letter and an optional mark, or by G+ or G-. The
 * letter lists and mark phrases in refusals are built from touchCodes, so a new row shows up in
 * the messages with no other change. eventWords goes the other way, from an event to its words.
 */
#include "live/tally_codes.h"

#include <algorithm>

#include "base/text.h"

namespace ct {

namespace {

using M = MatchRecord;

// "S R A T B D F", as the table has them.
std::string skillLetters() {
    // Keeps each letter's first appearance in table order with a space between, so rows that share
    // a letter list it once.
    std::string letters;
    for (const auto& c : touchCodes)
        if (letters.find(c.letter) == std::string::npos) letters += std::string(letters.empty() ? "" : " ") + c.letter;
    return letters;
}

struct GamesWords {
    int change;
    std::string_view words;
};
// Matched on the change alone; in eventWords only events whose kind is in neither touchCodes nor
// teamCodes reach this table.
constexpr std::array<GamesWords, 2> gamesWords = {{{1, "games played +1"}, {-1, "games played -1"}}};

char upper(char c) { return static_cast<char>(upperCase(static_cast<uint8_t>(c))); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

ParsedLine refused(std::string text) { return {std::nullopt, std::move(text)}; }

// The marks a skill letter takes, in words: "stands alone or takes =".
std::string marksOf(char letter) {
    // For 'S', with a plain row and two marked rows, this gives "stands alone or takes # or =";
    // for 'F', with only a plain row, "stands alone".
    std::string marks;
    bool alone = false;
    for (const auto& c : touchCodes) {
        if (c.letter != letter) continue;
        if (c.mark == noMark)
            alone = true;
        else
            marks += std::string(marks.empty() ? "" : " or ") + c.mark;
    }
    if (marks.empty()) return "stands alone";
    return alone ? "stands alone or takes " + marks : "takes " + marks;
}

std::optional<TallyEvent> teamEvent(std::string_view line) {
    // Only a single character is a team code, so "G" alone closes the game while "12G+" goes on to
    // parseTouch; the letter is upper-cased, so "g" works too.
    if (line.size() != 1) return std::nullopt;
    for (const auto& c : teamCodes)
        if (c.letter == upper(line[0])) return TallyEvent{c.kind, 0, 0, 0};
    return std::nullopt;
}

// "12G+" and "12G-": the coach's change of a player's games after a G.
ParsedLine parseGamesChange(int jersey, std::string_view code, std::span<const LineUpPlace> lineUp) {
    // Exactly one sign must follow the G: "12G" and "12G+1" are refused.
    if (code.size() != 2 || (code[1] != '+' && code[1] != '-'))
        return refused("G+ or G- after a number adds or takes off a game played");
    if (placeOf(lineUp, jersey) == nullptr) return refused("No. " + std::to_string(jersey) + " is not in the line-up");
    return {TallyEvent{EventKind::gamesPlayed, static_cast<uint8_t>(jersey), 0, static_cast<int8_t>(code[1] == '+' ? 1 : -1)},
            ""};
}

ParsedLine parseTouch(std::string_view line, std::span<const LineUpPlace> lineUp) {
    size_t digits = 0;
    while (digits < line.size() && isDigit(line[digits])) ++digits;
    if (digits == 0) return refused("Type a jersey number and a code, or + - G");
    if (digits > 2) return refused("Jersey numbers run from 0 to 99");
    // At most two digits reach here: "7A" gives 7, "07A" gives 0*10+7 = 7, "12A#" gives 1*10+2 =
    // 12.
    const int jersey = (digits == 2 ? (line[0] - '0') * 10 : 0) + (line[digits - 1] - '0');
    std::string_view code = line.substr(digits);
    if (code.empty()) return refused("A skill letter must follow the number: " + skillLetters());
    const char letter = upper(code[0]);
    if (letter == gamesLetter) return parseGamesChange(jersey, code, lineUp);
    const bool knownLetter =
        std::any_of(touchCodes.begin(), touchCodes.end(), [&](const TouchCode& c) { return c.letter == letter; });
    if (!knownLetter)
        return refused(isLetter(static_cast<uint8_t>(letter))
                           ? std::string("No skill letter ") + letter + ": " + skillLetters()
                           : "Unknown code: the skill letters are " + skillLetters());
    // The mark is not upper-cased; a code with no second character looks up the letter's plain
    // row.
    const char mark = code.size() > 1 ? code[1] : noMark;
    auto index = touchCodeIndex(letter, mark);
    // A second mark, as in "12A##", or a mark the letter has no row for, as in "12R#", is refused
    // with the marks that letter takes.
    if (code.size() > 2 || !index) return refused(std::string("Unknown code: ") + letter + " " + marksOf(letter));
    // The line-up is checked last, so a bad code is reported before an unknown jersey.
    if (placeOf(lineUp, jersey) == nullptr) return refused("No. " + std::to_string(jersey) + " is not in the line-up");
    return {TallyEvent{EventKind::touch, static_cast<uint8_t>(jersey), *index, 0}, ""};
}

}  // namespace

// A touch event stores a row's index, while the journal stores letter and mark, so a journal is
// read back through touchCodeIndex whatever the row order. Both adds are counted, so attempted
// counters rise on made and missed touches alike: a kill adds killsMade and killsAttempted, a
// plain attack only killsAttempted.
const std::array<TouchCode, 14> touchCodes = {{
    {'S', noMark, {&M::servesIn, nullptr}, true, RallyEnd::none, "serve"},
    {'S', pointMark, {&M::servesIn, &M::aces}, true, RallyEnd::won, "ace"},
    {'S', errorMark, {&M::servesOut, nullptr}, true, RallyEnd::lost, "serve error"},
    {'R', noMark, {&M::receptionsMade, &M::receptionsAttempted}, false, RallyEnd::none, "reception"},
    {'R', errorMark, {&M::receptionsAttempted, nullptr}, false, RallyEnd::lost, "reception error"},
    {'A', noMark, {&M::killsAttempted, nullptr}, false, RallyEnd::none, "attack"},
    {'A', pointMark, {&M::killsMade, &M::killsAttempted}, false, RallyEnd::won, "kill"},
    {'T', noMark, {&M::dinksAttempted, nullptr}, false, RallyEnd::none, "dink"},
    {'T', pointMark, {&M::dinksMade, &M::dinksAttempted}, false, RallyEnd::won, "dink point"},
    {'B', noMark, {&M::blocksAttempted, nullptr}, false, RallyEnd::none, "block attempt"},
    {'B', pointMark, {&M::blocksMade, &M::blocksAttempted}, false, RallyEnd::won, "block"},
    {'D', noMark, {&M::digsMade, &M::digsAttempted}, false, RallyEnd::none, "dig"},
    {'D', errorMark, {&M::digsAttempted, nullptr}, false, RallyEnd::none, "dig error"},
    {'F', noMark, {&M::fouls, nullptr}, false, RallyEnd::none, "foul"},
}};

const std::array<TeamCode, 3> teamCodes = {{
    {'+', EventKind::rallyWon, "rally won"},
    {'-', EventKind::rallyLost, "rally lost"},
    {'G', EventKind::gameOver, "game over"},
}};

// The mark must match exactly, so noMark finds only the plain row of a letter.
std::optional<uint8_t> touchCodeIndex(char letter, char mark) {
    for (size_t i = 0; i < touchCodes.size(); ++i)
        if (touchCodes[i].letter == upper(letter) && touchCodes[i].mark == mark) return static_cast<uint8_t>(i);
    return std::nullopt;
}

TallyEvent touchEvent(uint8_t jersey, char letter, char mark) {
    // value() throws std::bad_optional_access when no row has this letter and mark.
    return {EventKind::touch, jersey, touchCodeIndex(letter, mark).value(), 0};
}

std::string_view eventWords(const TallyEvent& event) {
    // A touch whose code is outside the table gets empty words rather than a read past its end.
    if (event.kind == EventKind::touch) return event.code < touchCodes.size() ? touchCodes[event.code].words : "";
    for (const auto& c : teamCodes)
        if (c.kind == event.kind) return c.words;
    for (const auto& g : gamesWords)
        if (g.change == event.change) return g.words;
    return "";
}

ParsedLine parseTallyLine(std::string_view line, std::span<const LineUpPlace> lineUp) {
    // Only spaces are trimmed; any other blank stays in the line and is read as part of it.
    line = trimmed(line);
    if (line.empty()) return refused("Type a jersey number and a code, or + - G");
    if (auto team = teamEvent(line)) return {team, ""};
    return parseTouch(line, lineUp);
}

}  // namespace ct
