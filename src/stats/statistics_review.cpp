/*
 * Runs the individual statistics screen. reviewStatistics loads the roster and draws the fixed
 * form once. It then alternates between showPlayerStatistics, which shows one player, and keyLoop,
 * which waits for a key. Each player's year-to-date figures go in the left half and lifetime
 * figures in the right, both built as row and text pairs by statisticsFigures. Review carries the
 * Find flag and the end-of-roster flag between these calls. Save area 3 holds the empty form and
 * save area 4 the screen beneath it.
 */
#include "stats/statistics_review.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "data/match_record.h"
#include "data/player_file.h"
#include "data/roster.h"
#include "data/setup.h"
#include "data/team.h"
#include "dialogs/popups.h"
#include "dialogs/roster_window.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "stats/match_history.h"
#include "stats/player_totals.h"
#include "dialogs/team_files.h"

namespace ct {

namespace {

std::string spelledOut(const std::string& name);

std::vector<StatisticsFigure> statisticsFigures(const StatLine& t);

using namespace stat;

// The lifetime half repeats the year-to-date layout 38 columns further right (labels 4 to 42,
// figures 16 to 54), with the divider between them at column 40.
constexpr int yearToDateLabelColumn = 4, lifetimeLabelColumn = 42;
constexpr int yearToDateFigureColumn = 16, lifetimeFigureColumn = 54;
constexpr int dividerColumn = 40;
constexpr uint8_t findKey = 60, nextKey = 63, historyKey = 67;  // F2, F5, F9

struct Label {
    int row;
    std::string_view text;
};
// These rows must match the rows statisticsFigures writes: games on 7, total serves on 9, serve
// figures on 10-12, the made/attempted pairs from 16 and fouls on 22.
constexpr std::array<Label, 13> formLabels = {{
    {7, "Games     :"},
    {9, "Serves    :          Pct %"},
    {10, "   In     :"},
    {11, "   Aces   :"},
    {12, "   Points :"},
    {14, "            Made  Atts.   Pct %"},
    {15, "Service"},
    {16, "Receptions:"},
    {17, "Blocks    :"},
    {18, "Kills     :"},
    {19, "Dinks     :"},
    {20, "Digs      :"},
    {22, "Fouls     :"},
}};

struct KeyCaption {
    int column;
    std::string_view text;
};
// Each caption goes on row 24 at its own column, beside the key names drawKeyBar writes first in
// the highlight slot.
constexpr std::array<KeyCaption, 5> keyCaptions = {
    {{9, "-Find"}, {21, "-Next"}, {33, "-Match history"}, {55, "-Roster"}, {69, "-QUIT  "}}};

// Serve figures: the count and its ratio over all serves.
constexpr std::array<std::pair<int, int>, 3> serveFigures = {{{10, servesIn}, {11, aces}, {12, points}}};
// Row of the first made/attempted pair; each later counter in the loop goes one row lower.
constexpr int firstPairRow = 16;

// How a keyLoop ended: nextPlayer shows another player, leave ends the screen.
enum class LoopEnd { nextPlayer, leave };

// One visit of the screen.
struct Review {
    Team& team;
    const BoxScorePrinter& print;
    bool found = false;        // a Find chose the player shown next
    bool endOfRoster = false;  // the position is past the last player
};

// Views the parameter as a one-byte string; the view lives only for the call.
void putGlyph(int column, int row, char glyph) { writeAt(column, row, std::string_view(&glyph, 1)); }

void drawKeyBar() {
    setColorSlot(slotKeyHighlight);
    clearArea(3, 24, 78, 24);
    writeAt(5, 24, "  F2          F5          F9                   F10");
    writeText("           Esc");
    setColorSlot(slotEditArea);
    for (const KeyCaption& caption : keyCaptions) writeAt(caption.column, 24, caption.text);
}

// Draws everything that stays the same between players, then saves it as area 3 so a restore wipes
// the previous player's figures.
void drawForm() {
    setColorSlot(slotMain);
    setWindow(1, 1, 80, 25);
    clearWindow();
    openPanel({.middle = 16, .width = 77, .back = PanelBack::plain, .yShift = 3});
    drawFrame(2, 1, 79, 4, frameDouble);
    putGlyph(2, 4, '\xCC');
    putGlyph(79, 4, '\xB9');
    writeAt(11, 5, "YEAR-TO-DATE STATISTICS");
    writeAt(51, 5, "LIFETIME STATISTICS");
    // The divider fills rows 5-22; rows 4, 6 and 23 take different glyphs at the same column.
    for (int row = 5; row <= 22; ++row) putGlyph(dividerColumn, row, '\xB3');
    putGlyph(dividerColumn, 4, '\xD1');
    putGlyph(dividerColumn, 6, '\xD8');
    putGlyph(dividerColumn, 23, '\xCF');
    setColorSlot(slotMain3);
    // Each label is written once per half, so both halves share one layout.
    for (const Label& label : formLabels) {
        writeAt(yearToDateLabelColumn, label.row, label.text);
        writeAt(lifetimeLabelColumn, label.row, label.text);
    }
    drawKeyBar();
    saveScreen(saveArea(3));
}

void writeFigures(int column, const StatLine& total) {
    for (const StatisticsFigure& figure : statisticsFigures(total)) writeAt(column, figure.row, figure.text);
}

// Shows the end banner on a freshly restored form and sets endOfRoster, which makes F9 refuse
// until another player is shown.
void showEndOfRoster(Review& review) {
    restoreScreen(saveArea(3));
    setColorSlot(slotMain);
    writeCentered(2, "E N D   O F   R O S T E R");
    writeCentered(3, "No. 0000");
    playSweep(440, 440, 1, 50, 2, 50);
    review.endOfRoster = true;
}

// F2: true when a player was found and is to be shown next.
bool findPlayer(Review& review) {
    openPrompt(PromptKind::findPlayer);
    // The input field is the four cells to the left of where the prompt leaves the cursor.
    clearInputField(cursorColumn() - 4, cursorRow(), 4);
    showCursor();
    std::string id;
    uint8_t keyCode = 0;
    readText(id, keyCode, 4);
    id = id.substr(0, 4);
    restoreScreen(saveArea(1));
    bool found = false;
    // Escape or the ID 0000 cancels without a message; an ID not on the roster shows an error
    // popup and waits for a key.
    if (keyCode != key::escape && id != "0000") {
        // A zero index counts as not found.
        if (int index = rosterIndexOf(review.team.roster, id)) {
            review.team.roster.currentPlayer = index;
            // review.found keeps showPlayerStatistics from stepping past the chosen player.
            review.found = found = true;
        } else {
            showErrorPopup(99, popupAnchorAt(dateFieldColumn, dateFieldRow));
            readWholeKey();
            restoreScreen(saveArea(1));
        }
    }
    hideCursor();
    return found;
}

// True when a box score was shown.
bool openMatchHistory(Review& review) {
    // At the end of the roster there are no matches to show, so only a tone plays and the key loop
    // carries on.
    if (review.endOfRoster) {
        playSweep(660, 660, 1, 50, 1, 1);
        return false;
    }
    return showMatchHistory(review.team, review.print);
}

LoopEnd keyLoop(Review& review) {
    setColorSlot(slotEditArea);
    for (;;) {
        uint8_t character = 0, scanCode = 0;
        bool extended = false;
        while (!pollKey(character, extended, scanCode)) idleWait();
        // Ordinary keys other than Escape are ignored.
        if (!extended) {
            if (upperCase(character) == key::escape) return LoopEnd::leave;
            continue;
        }
        switch (scanCode) {
            case findKey:
                if (findPlayer(review)) return LoopEnd::nextPlayer;
                break;
            case nextKey:
                return LoopEnd::nextPlayer;
            case historyKey:
                if (openMatchHistory(review)) return LoopEnd::leave;
                break;
            case key::f10:
                showRosterWindow(review.team.roster, "F10");
                break;
            default:
                break;
        }
        // Reselects the edit area slot after every extended key, whatever its handler drew.
        setColorSlot(slotEditArea);
    }
}

void showPlayerStatistics(Review& review) {
    Team& team = review.team;
    // Cleared on every showing, so F9 works again once a real player is shown.
    review.endOfRoster = false;
    if (review.found)
        review.found = false;
    else  // past the last player the position stays on the first empty slot
        team.roster.currentPlayer = std::min(team.roster.currentPlayer + 1, team.roster.rosterCount + 1);
    // Example: with 12 players and the position at 12, F5 gives 13, which is past the last player,
    // so the end banner shows; a further F5 keeps 13.
    if (team.roster.currentPlayer > team.roster.rosterCount) {
        showEndOfRoster(review);
        return;
    }
    // The message stays until area 3 is restored once the totals are ready.
    showMessageBox("Computing Stats...");
    loadRosterPlayerMatches(team);
    // Both halves come from the matches just loaded, split by the setup's current season.
    PlayerTotals totals = totalsOfLoadedMatches(team.matchList, team.setup.currentSeason);
    restoreScreen(saveArea(3));
    setColorSlot(slotMain);
    writeCentered(2, spelledOut(team.matchList.playerName));
    writeCentered(3, "No. " + currentPlayerId(team.roster));
    setColorSlot(slotMain2);
    writeFigures(yearToDateFigureColumn, totals.yearToDate);
    writeFigures(lifetimeFigureColumn, totals.lifetime);
}

}  // namespace

namespace {

// Puts one space between characters: "ABC" becomes "A B C"; an empty name stays empty.
std::string spelledOut(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (!out.empty()) out += ' ';
        out += c;
    }
    return out;
}

}  // namespace

namespace {

// Total serves are the denominator of all three serve ratios. Each attempted counter sits
// attemptedShift past its made counter, and the loop relies on receptions to digs being
// consecutive counters.
std::vector<StatisticsFigure> statisticsFigures(const StatLine& t) {
    const int serves = totalServes(t);
    std::vector<StatisticsFigure> figures = {{7, formatStatCount(t[games])}, {9, formatStatCount(serves)}};
    for (auto [row, k] : serveFigures)
        figures.push_back({row, formatStatCount(t[k]) + "     " + formatStatRatio(t[k], serves)});
    for (int k = receptionsMade; k <= digsMade; ++k) {
        int made = t[k], attempted = t[k + attemptedShift];
        figures.push_back(
            {firstPairRow + k - receptionsMade,
             formatStatCount(made) + "  " + formatStatCount(attempted) + "    " + formatStatRatio(made, attempted)});
    }
    figures.push_back({22, formatStatCount(t[fouls])});
    return figures;
}

}  // namespace

// Save area 4 keeps the screen under this one; the roster and matches loaded here are released
// before it is restored.
void reviewStatistics(Team& team, const BoxScorePrinter& print) {
    Review review{team, print};
    keepMenuImage();
    saveScreen(saveArea(4));
    showMessageBox("Loading Statistics...");
    loadRoster(team.roster);
    drawForm();
    LoopEnd end = LoopEnd::nextPlayer;
    // The first pass always shows a player; after that, only F5 or a successful Find shows
    // another.
    while (end == LoopEnd::nextPlayer) {
        showPlayerStatistics(review);
        end = keyLoop(review);
    }
    releaseMatches(team.matchList);
    releaseRoster(team.roster);
    setWindow(1, 1, 80, 25);
    restoreScreen(saveArea(4));
}

}  // namespace ct
