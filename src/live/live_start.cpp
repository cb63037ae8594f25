/*
 * Gathers a new match's opponent, date and line-up. Each step comes from the command line when
 * given and passing its check; otherwise it is typed on the start screen. askText is the shared
 * prompt: it edits one field on the bottom row and runs a problem function on Enter. It repeats
 * until that function returns an empty string or the coach confirms leaving with Esc. checkedStart
 * judges command-line values with the same problem functions, so given and typed steps meet the
 * same rules. askMatchStart packs the answers into a journal header.
 */
#include "live/live_start.h"

#include <cstdio>
#include <functional>

#include "base/text.h"
#include "dialogs/popups.h"
#include "entry/entry_edit.h"
#include "live/live_line.h"
#include "platform/platform.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"

namespace ct {

namespace {

// The opponent width matches the 15-character stored text, and the date width fits MM/DD/YY. Two
// jersey digits allow 0 to 99.
constexpr int opponentWidth = 15, dateWidth = 8, jerseyWidth = 2;
constexpr int askRow = 22, listTop = 5;

bool isDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// These are the characters that opponentProblem's message lists.
bool opponentCharacter(uint8_t c) {
    return c == ' ' || c == '\'' || c == '-' || c == '.' || c == '/' || isDigit(c) || isLetter(c);
}
bool dateCharacter(uint8_t c) { return isDigit(c) || c == '/'; }
bool jerseyCharacter(uint8_t c) { return isDigit(c); }

// Clears the whole screen, then draws the title bar on row 1, a frame from row 3 and the key hints
// on row 25.
void drawStartScreen(const std::string& title) {
    hideCursor();
    setColorSlot(slotMain);
    clearArea(1, 1, screenColumns, screenRows);
    setColorSlot(slotMain2);
    writeAt(1, 1, leftAligned(" COURTSIDE TALLY   " + title, screenColumns));
    setColorSlot(slotMain);
    drawFrame(1, 3, screenColumns, 20, frameSingle);
    setColorSlot(slotKeyHighlight);
    writeAt(3, 25, "Enter");
    setColorSlot(slotMain);
    writeText(" takes the line   ");
    setColorSlot(slotKeyHighlight);
    writeText("Esc");
    setColorSlot(slotMain);
    writeText(" leaves");
}

enum class Asked { taken, left };

// Asks at the bottom row until the check lets the text through; Esc asks
// before leaving.
Asked askText(std::string_view label, std::string& text, int width, bool (*accepts)(uint8_t),
              const std::function<std::string(const std::string&)>& problem) {
    for (;;) {
        setColorSlot(slotMain);
        // The label is padded to 30 columns, so the field always starts at column 33.
        writeAt(3, askRow, leftAligned(label, 30));
        LineEnd end = editLine(text, {33, askRow, width, accepts});
        hideCursor();
        // Answering N to the question goes back to editing the same text.
        if (end.kind == LineEnd::escape) {
            if (askYesNo({"Leave the courtside tally?", "Y/N"})) return Asked::left;
            continue;
        }
        // Function keys and Backspace on an empty line are ignored here.
        if (end.kind != LineEnd::enter) continue;
        // After a refusal the text stays as typed, so the coach corrects it rather than typing it
        // again.
        if (std::string why = problem(text); !why.empty()) {
            refusalSound();
            showNote({why, "Press any key"});
            continue;
        }
        return Asked::taken;
    }
}

void showLineUp(const LineUp& lineUp, const RosterState& roster) {
    setColorSlot(slotMain);
    for (int i = 0; i < mostPlayersInLineUp; ++i) {
        std::string text;
        if (static_cast<size_t>(i) < lineUp.size()) {
            char number[4];
            std::snprintf(number, sizeof number, "%2d", lineUp[static_cast<size_t>(i)].jersey);
            text = std::string(number) + "  " + rosterNameOf(roster, lineUp[static_cast<size_t>(i)].id);
        }
        // The line-up is shown in two columns of eight rows: slot 9 goes to column 42, row 6.
        // Every slot up to the line-up's limit is written, blank when empty, so names from an
        // earlier pass are wiped.
        writeAt(4 + (i / 8) * 38, listTop + i % 8, leftAligned(text, 36));
    }
}

// Each active player in roster order: his jersey number takes him, an
// empty line leaves him out.
Asked askLineUp(const RosterState& roster, const JerseyMemory& remembered, LineUp& lineUp) {
    for (;;) {
        // Each pass starts from an empty line-up, so answering N to the final question asks every
        // player again.
        lineUp.clear();
        drawStartScreen("LINE-UP");
        writeAt(3, 21, "Type each player's jersey number; an empty line leaves the player out.");
        for (int p = 0; p < roster.rosterCount; ++p) {
            const RosterEntry& entry = roster.entries[static_cast<size_t>(p)];
            if (!isActive(entry)) continue;
            auto known = remembered.find(entry.id);
            // The number remembered for him is typed in ahead, to be kept with Enter or changed.
            std::string jersey = known == remembered.end() ? "" : std::to_string(known->second);
            showLineUp(lineUp, roster);
            // The lambda captures the line-up by reference, so each check sees the players already
            // taken in this pass.
            const auto problem = [&](const std::string& text) -> std::string {
                if (text.empty()) return "";
                // The field takes at most two digits, so stoi always sees a number here. An empty
                // entry was already let through above.
                if (std::stoi(text) > highestJersey) return "Jersey numbers run from 0 to 99";
                if (placeOf(lineUp, std::stoi(text)) != nullptr) return "No. " + text + " is taken in this match";
                if (lineUp.size() >= static_cast<size_t>(mostPlayersInLineUp))
                    return "The line-up holds at most 15 players";
                return "";
            };
            if (askText(leftAligned(entry.name, 25) + " No.", jersey, jerseyWidth, jerseyCharacter, problem) ==
                Asked::left)
                return Asked::left;
            // An empty entry leaves the player out of the line-up.
            if (!jersey.empty()) lineUp.push_back({static_cast<uint8_t>(std::stoi(jersey)), entry.id});
        }
        showLineUp(lineUp, roster);
        if (lineUp.empty()) {
            showNote({"Nobody is in the line-up.", "Press any key"});
            continue;
        }
        if (askYesNo({"Start the match with these " + std::to_string(lineUp.size()) + " players?", "Y/N"}))
            return Asked::taken;
    }
}

}  // namespace

bool wellFormedDate(std::string_view date) {
    if (date.size() != 8) return false;
    for (size_t i = 0; i < date.size(); ++i)
        if ((i == 2 || i == 5) ? date[i] != '/' : !isDigit(static_cast<uint8_t>(date[i]))) return false;
    return true;
}

std::string opponentProblem(std::string_view opponent) {
    // A name made only of blanks counts as empty.
    if (opponent.empty() || opponent.find_first_not_of(' ') == std::string_view::npos) return "Type the opponent";
    if (opponent.size() > opponentWidth) return "The opponent takes at most 15 characters";
    for (char c : opponent)
        if (!opponentCharacter(static_cast<uint8_t>(c)))
            return "The opponent takes letters, digits, blanks and ' - . /";
    return "";
}

std::string dateProblem(std::string_view date, int season) {
    if (!wellFormedDate(date)) return "Type the date as MM/DD/YY";
    // A record holding only the date, the season and one game lets checkMatch judge the date the
    // way it judges a typed match.
    MatchRecord probe;
    probe.date.assign(date);
    probe.season = static_cast<uint8_t>(season);
    probe.games = 1;
    if (auto fault = checkMatch(probe)) return std::string(errorLine(fault->code));
    return "";
}

std::string lineUpProblem(const LineUp& lineUp, const RosterState& roster) {
    if (lineUp.empty()) return "the line-up is empty";
    if (lineUp.size() > static_cast<size_t>(mostPlayersInLineUp))
        return "the line-up holds at most " + std::to_string(mostPlayersInLineUp) + " players";
    if (!validLineUp(lineUp)) return "each jersey (0 to 99) and each ID may stand once in the line-up";
    for (const auto& p : lineUp) {
        const int i = rosterIndexOf(roster, p.id);
        // rosterIndexOf counts from 1, hence i - 1. A return of 0 means the ID is not on the
        // roster.
        if (i == 0 || !isActive(roster.entries[static_cast<size_t>(i - 1)])) return "ID " + p.id + " is not an active player of the roster";
    }
    return "";
}

std::string parseLineUpOption(std::string_view text, LineUp& lineUp) {
    lineUp.clear();
    while (!text.empty()) {
        // An npos from find is cut down to the text's size, so the last piece runs to the end.
        // Removing comma + 1, capped at the size, then empties the text and ends the loop.
        const size_t comma = std::min(text.find(','), text.size());
        std::string_view place = text.substr(0, comma);
        text.remove_prefix(std::min(comma + 1, text.size()));
        const size_t equals = place.find('=');
        std::string_view jersey = place.substr(0, std::min(equals, place.size()));
        // Each piece needs an '=', a jersey of one or two digits and, after the '=', an ID that
        // isPlayerId accepts. Two commas in a row give an empty piece that fails here, while a
        // single trailing comma just ends the loop. "12=0001,7=0002" gives jersey 12 for 0001,
        // then 7 for 0002.
        if (equals == std::string_view::npos || jersey.empty() || jersey.size() > 2 ||
            jersey.find_first_not_of("0123456789") != std::string_view::npos || !isPlayerId(place.substr(equals + 1)))
            return "--lineup takes jersey=ID pairs, 12=0001,7=0002; \"" + std::string(place) + "\" is not one";
        lineUp.push_back({static_cast<uint8_t>(std::stoi(std::string(jersey))), std::string(place.substr(equals + 1))});
    }
    // This is reached only with an empty option text, since each pass either adds a pair or
    // returns.
    if (lineUp.empty()) return "--lineup needs at least one jersey=ID";
    return "";
}

FixedText<15> storedOpponent(std::string_view opponent) {
    FixedText<15> stored;
    std::string upper(opponent);
    // The opponent is stored upper case and padded with blanks to 15.
    for (char& c : upper) c = static_cast<char>(upperCase(static_cast<uint8_t>(c)));
    stored.assign(leftAligned(upper, opponentWidth));
    return stored;
}

std::string todayAsDate() {
    const DateTime t = platform().now();
    char text[12];
    // Each field is cut to two digits, so a four-digit year keeps its last two and the text fits
    // the buffer.
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", t.month % 100, t.day % 100, t.year % 100);
    return text;
}

std::string rosterNameOf(const RosterState& roster, std::string_view id) {
    const int i = rosterIndexOf(roster, id);
    return i != 0 ? roster.entries[static_cast<size_t>(i - 1)].name : "";
}

// A step given on the command line that does not pass is asked instead.
LiveStart checkedStart(const Team& team, LiveStart given) {
    std::vector<std::string> problems;
    // Only a step that was given and has a problem is reset and listed. A single note then shows
    // every problem found.
    auto drop = [&problems](auto& step, std::string problem, std::string_view what) {
        if (!step || problem.empty()) return;
        problems.push_back(std::string(what) + ": " + problem);
        step.reset();
    };
    // The problem is worked out only for a step that was given.
    drop(given.opponent, given.opponent ? opponentProblem(*given.opponent) : "", "--opponent");
    drop(given.date, given.date ? dateProblem(*given.date, team.setup.currentSeason) : "", "--date");
    drop(given.lineUp, given.lineUp ? lineUpProblem(*given.lineUp, team.roster) : "", "--lineup");
    if (!problems.empty()) {
        problems.push_back("Asked on the screen instead.  Press any key");
        showNote(problems);
    }
    return given;
}

std::optional<JournalHeader> askMatchStart(Team& team, const LiveStart& start, const JerseyMemory& remembered) {
    const int season = team.setup.currentSeason;
    const LiveStart given = checkedStart(team, start);
    std::string opponent = given.opponent.value_or("");
    // An opponent given on the command line skips the prompt.
    if (!given.opponent) {
        drawStartScreen("NEW MATCH");
        if (askText("Opponent", opponent, opponentWidth, opponentCharacter, opponentProblem) == Asked::left)
            return std::nullopt;
    }
    // Today's date is typed in ahead, so Enter alone takes it. A given date skips the prompt.
    std::string date = given.date.value_or(todayAsDate());
    if (!given.date) {
        drawStartScreen("NEW MATCH   vs " + opponent);
        const auto problem = [season](const std::string& text) { return dateProblem(text, season); };
        if (askText("Date (MM/DD/YY)", date, dateWidth, dateCharacter, problem) == Asked::left) return std::nullopt;
    }
    JournalHeader header;
    header.opponent = storedOpponent(opponent);
    header.date.assign(date);
    header.season = static_cast<uint8_t>(season);
    // A command-line line-up was already checked by checkedStart, so it is taken as given.
    if (given.lineUp)
        header.lineUp = *given.lineUp;
    else if (askLineUp(team.roster, remembered, header.lineUp) == Asked::left)
        return std::nullopt;
    return header;
}

}  // namespace ct
