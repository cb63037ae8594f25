/*
 * Builds the tally screen's text and draws it. A frame holds a heading row and up to 15 line-up
 * rows, and below it come three event rows, the message, the typed line and the key labels. Each
 * count column names its MatchRecord member through a pointer to member, so headings and countsRow
 * walk the same table. A player's row is found from his place in the line-up, which is also the
 * index of his name.
 */
#include "live/live_layout.h"

#include <array>
#include <cstdio>

#include "dialogs/popups.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"

namespace ct {

namespace {

using M = MatchRecord;

constexpr int tableTop = 2, headingRow = 3, firstPlayerRow = 4;
// tableBottom is 4 + 15 = 19, so the events take rows 20 to 22, just above the message on row 23.
constexpr int tableBottom = firstPlayerRow + mostOnTheScreen;
constexpr int firstEventRow = tableBottom + 1, messageRow = 23, lineRow = 24, keyRow = 25;
constexpr int nameWidth = 22;

// The table's columns after the name, grouped as on the entry form: a
// count alone, or made/attempted.
struct CountColumn {
    std::string_view heading;
    MatchCounter made;
    // When made is also nullptr, the column is unused: both headings and countsRow skip the last,
    // empty entry.
    MatchCounter attempted;  // nullptr for a count alone
};
constexpr std::array<CountColumn, 11> countColumns = {{
    {"In", &M::servesIn, nullptr},
    {"Out", &M::servesOut, nullptr},
    {"Ace", &M::aces, nullptr},
    {"Pts", &M::points, nullptr},
    {"Recep", &M::receptionsMade, &M::receptionsAttempted},
    {"Block", &M::blocksMade, &M::blocksAttempted},
    {"Kill", &M::killsMade, &M::killsAttempted},
    {"Dink", &M::dinksMade, &M::dinksAttempted},
    {"Dig", &M::digsMade, &M::digsAttempted},
    {"Fl", &M::fouls, nullptr},
    {"", nullptr, nullptr},
}};

constexpr std::array<std::string_view, 12> helpLines = {
    "Type a line and Enter: jersey number, skill letter and result.",
    " S serve  R reception  A attack  T dink  B block  D dig  F foul",
    " # point or perfect   = error   none: in play      12A# kill",
    " 12S# ace, 12S= serve error, 12R= reception error, 12D= dig error",
    " + rally won   - rally lost   G game over (the score must not be level)",
    "An ace, kill, dink point or block wins the rally by itself; a serve or",
    "reception error loses it; any other rally ends with + or -.",
    "G gives a game played to each line-up player who had a touch in the",
    "game; before the next serve 12G+ or 12G- adds or takes one off.",
    "Backspace on an empty line takes back the last event, again and again.",
    "F3 ends the match and saves it; Esc leaves, the match kept for later.",
    "Every event is on the disk before the screen shows it.",
};

// Cuts or pads the text to exactly width characters; for example, field("AB", 4) gives "AB  ".
std::string field(std::string_view text, size_t width) {
    std::string s(text.substr(0, width));
    s.resize(width, ' ');
    return s;
}

std::string countText(const MatchRecord& counts, const CountColumn& c) {
    char text[8];
    if (c.attempted == nullptr)
        std::snprintf(text, sizeof text, "%3d", counts.*c.made);
    else
        std::snprintf(text, sizeof text, "%2d/%-2d", counts.*c.made, counts.*c.attempted);
    return text;
}

int rowOf(const Tally& tally, int jersey) {
    const auto& lineUp = tally.lineUp();
    for (size_t i = 0; i < lineUp.size() && i < mostOnTheScreen; ++i)
        if (lineUp[i].jersey == jersey) return firstPlayerRow + static_cast<int>(i);
    // Row 0 means the jersey has no row: it is not in the line-up, or it lies past the 15th place.
    // showCountsOf then draws nothing.
    return 0;
}

std::string headings() {
    std::string text = "No " + field("Player", nameWidth) + " G";
    for (const auto& c : countColumns) {
        if (c.made == nullptr) continue;
        const size_t width = c.attempted == nullptr ? 3 : 5;
        // Headings are right-aligned to the widths countText uses, so "In" becomes " In" and
        // "Recep" fills its 5 characters.
        text += " " + std::string(width - std::min(width, c.heading.size()), ' ') + std::string(c.heading);
    }
    return text;
}

}  // namespace

// The filter admits printable characters other than the space, codes 33 to 126.
const LineField tallyLineField = {6, lineRow, 8, [](uint8_t c) { return c > ' ' && c < 127; }};

std::string eventText(const TallyEvent& event, const LineUp& lineUp, const TallyNames& names) {
    if (event.kind != EventKind::touch && event.kind != EventKind::gamesPlayed) return std::string(eventWords(event));
    std::string who = std::to_string(event.jersey);
    for (size_t i = 0; i < lineUp.size(); ++i)
        if (lineUp[i].jersey == event.jersey && i < names.players.size()) who += " " + names.players[i];
    return who + "  " + std::string(eventWords(event));
}

std::string countsRow(int jersey, std::string_view name, const MatchRecord& counts) {
    char number[4];
    std::snprintf(number, sizeof number, "%2d", jersey);
    // Only the last digit of games fits under "G"; 12 games show as 2.
    std::string text = std::string(number) + " " + field(name, nameWidth) + " " + std::to_string(counts.games % 10);
    for (const auto& c : countColumns)
        if (c.made != nullptr) text += " " + countText(counts, c);
    return text;
}

std::string scoreText(const TallyFigures& f) {
    char text[64];
    // The game number is the count of closed games plus one.
    std::snprintf(text, sizeof text, "Game %d  Score %2d-%-2d  Games %d-%d", static_cast<int>(f.closedGames.size()) + 1,
                  f.score.us, f.score.them, f.gamesWon, f.gamesLost);
    return text;
}

void drawTallyScreen(const Tally& tally, const TallyNames& names) {
    hideCursor();
    setColorSlot(slotMain);
    clearArea(1, 1, screenColumns, screenRows);
    setColorSlot(slotMain2);
    writeAt(1, 1, field(" COURTSIDE TALLY   vs " + names.opponent + "  " + names.date, screenColumns));
    setColorSlot(slotMain);
    drawFrame(1, tableTop, screenColumns, tableBottom, frameSingle);
    setColorSlot(slotMain3);
    writeAt(3, headingRow, headings());
    setColorSlot(slotMain);
    // Rows are drawn through showCountsOf, so only the first 15 line-up players appear.
    for (const auto& p : tally.lineUp()) showCountsOf(tally, names, p.jersey);
    showScore(tally.figures());
    showRecentEvents(tally, names);
    setColorSlot(slotKeyHighlight);
    writeAt(1, lineRow, "Line");
    for (auto [column, keyName, word] : std::array<std::tuple<int, std::string_view, std::string_view>, 4>{
             {{20, "F1", "Help"}, {30, "F3", "End match"}, {45, "Bksp", "Undo"}, {56, "Esc", "Leave"}}}) {
        setColorSlot(slotKeyHighlight);
        writeAt(column, keyRow, keyName);
        setColorSlot(slotMain);
        writeText(" " + std::string(word));
    }
    showLine("", tallyLineField);
}

void showCountsOf(const Tally& tally, const TallyNames& names, int jersey) {
    const int row = rowOf(tally, jersey);
    if (row == 0) return;
    // The row gives back the line-up index, which also picks the player's name.
    const auto index = static_cast<size_t>(row - firstPlayerRow);
    setColorSlot(slotMain);
    writeAt(3, row, countsRow(jersey, index < names.players.size() ? names.players[index] : "", tally.countsOf(jersey)));
}

void showScore(const TallyFigures& figures) {
    setColorSlot(slotMain2);
    writeAt(44, 1, field(scoreText(figures), 36));
}

void showRecentEvents(const Tally& tally, const TallyNames& names) {
    const auto& events = tally.events();
    setColorSlot(slotMain);
    for (int i = 0; i < recentEventRows; ++i) {
        const auto back = static_cast<size_t>(i);
        std::string text;
        // Row 0 shows the newest event, marked with "> ". Rows with no event are blanked to the
        // full width.
        if (back < events.size()) text = eventText(events[events.size() - 1 - back], tally.lineUp(), names);
        writeAt(3, firstEventRow + i, field((i == 0 && !text.empty() ? "> " : "  ") + text, 76));
    }
}

void showTallyMessage(std::string_view text) {
    setColorSlot(slotMain3);
    writeAt(3, messageRow, field(text, 76));
}

void showTallyHelp() {
    saveScreen(saveArea(3));
    selectInverseMain();
    // The panel's middle has exactly as many lines as the help text.
    const PanelGeometry g = openPanel({.head = 1, .middle = static_cast<int>(helpLines.size()), .foot = 1, .width = 74});
    writeAt(g.left + 3, g.top + 1, "HELP                                                               F1");
    for (size_t i = 0; i < helpLines.size(); ++i) writeAt(g.left + 3, g.top + 3 + static_cast<int>(i), helpLines[i]);
    writeCentered(g.bottom - 1, "Press any key to continue");
    hideCursor();
    // Any key closes the help, and area 3 puts the tally screen back.
    readWholeKey();
    restoreScreen(saveArea(3));
}

}  // namespace ct
