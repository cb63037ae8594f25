/*
 * Keeps a match's figures as the result of its list of events. record checks for a refusal,
 * applies an accepted event through applyEvent and appends it to the list; a refused event changes
 * nothing. undo drops the last event and rebuilds the figures by replaying the rest from zero, so
 * the figures always match the list. The refusal functions guard what applyEvent assumes, such as
 * one serve per rally and counts held below their limit.
 */
#include "live/tally.h"

#include <algorithm>

#include "stats/stat_line.h"

namespace ct {

namespace {

std::string jerseyText(int jersey) { return "No. " + std::to_string(jersey); }

std::string touchRefusal(const TallyFigures& f, const TallyEvent& e) {
    // The code is checked against the table before it is used. applyTouch indexes the table
    // without a check.
    if (e.code >= touchCodes.size()) return "Unknown code";
    const TouchCode& code = touchCodes[e.code];
    if (code.serve && f.rallyOpen) return "A serve starts a rally: end this one with + or - first";
    // Each counter the code adds must still be below mostOfACount, so no count passes that limit.
    for (MatchCounter c : code.adds)
        if (c != nullptr && f.counts[e.jersey].*c >= mostOfACount)
            return "A count of " + jerseyText(e.jersey) + " would pass 99, the most a match holds";
    return "";
}

std::string gameOverRefusal(const TallyFigures& f) {
    if (f.rallyOpen) return "End the rally with + or - first";
    // A game can close only after at least one rally and with one side ahead.
    if (f.score.us == 0 && f.score.them == 0) return "No rally has been played in this game";
    if (f.score.us == f.score.them) return "The score is level: the game is not over";
    if (std::ssize(f.closedGames) >= mostGames) return "A match holds at most 9 games";
    return "";
}

std::string gamesPlayedRefusal(const TallyFigures& f, const TallyEvent& e) {
    if (e.change != 1 && e.change != -1) return "Games played change by one";
    // Games played can change only right after a G, while gamesChangeable holds. A +1 needs a
    // player not yet credited with that game, and a -1 needs one who is.
    if (!f.gamesChangeable) return "Games played change only after G, before the next serve";
    if (e.change == 1 && f.creditedLastGame[e.jersey]) return jerseyText(e.jersey) + " already has this game";
    if (e.change == -1 && !f.creditedLastGame[e.jersey]) return jerseyText(e.jersey) + " has no game to take off";
    return "";
}

void endRally(TallyFigures& f, RallyEnd end) {
    if (end == RallyEnd::won) {
        ++f.score.us;
        // A point goes to the server only when a serve opened the rally. A rally begun by another
        // touch has server -1 and credits nobody.
        if (f.server >= 0) ++f.counts[static_cast<size_t>(f.server)].points;
    } else {
        ++f.score.them;
    }
    f.rallyOpen = false;
    f.server = -1;
}

void applyTouch(TallyFigures& f, const TallyEvent& e) {
    const TouchCode& code = touchCodes[e.code];
    // Only a serve that opens the rally sets the server. Every touch leaves the rally open.
    if (!f.rallyOpen && code.serve) f.server = e.jersey;
    f.rallyOpen = true;
    f.touchedInGame[e.jersey] = true;
    for (MatchCounter c : code.adds)
        if (c != nullptr) ++(f.counts[e.jersey].*c);
    // The touch code itself may end the rally, as won or lost.
    if (code.ends != RallyEnd::none) endRally(f, code.ends);
}

void closeGame(TallyFigures& f, const LineUp& lineUp) {
    f.closedGames.push_back(f.score);
    // A score of 25-20 adds a game won. A level score never reaches here.
    ++(f.score.us > f.score.them ? f.gamesWon : f.gamesLost);
    f.creditedLastGame = {};
    // Only line-up players who touched the ball in this game are credited with it, and their flags
    // are set for a correction right after the G.
    for (const auto& p : lineUp) {
        if (!f.touchedInGame[p.jersey]) continue;
        ++f.counts[p.jersey].games;
        f.creditedLastGame[p.jersey] = true;
    }
    f.score = {};
    f.touchedInGame = {};
}

void changeGamesPlayed(TallyFigures& f, const TallyEvent& e) {
    // The refusal rules allow -1 only after a credit, so accepted events do not take games below
    // zero.
    f.counts[e.jersey].games = static_cast<uint8_t>(f.counts[e.jersey].games + e.change);
    f.creditedLastGame[e.jersey] = e.change > 0;
}

}  // namespace

std::string refusalOf(const TallyFigures& figures, const LineUp& lineUp, const TallyEvent& event) {
    switch (event.kind) {
        case EventKind::touch:
        case EventKind::gamesPlayed:
            if (placeOf(lineUp, event.jersey) == nullptr) return jerseyText(event.jersey) + " is not in the line-up";
            return event.kind == EventKind::touch ? touchRefusal(figures, event) : gamesPlayedRefusal(figures, event);
        case EventKind::rallyWon:
        case EventKind::rallyLost:
            // Rally results are always accepted, even when no rally is open.
            return "";
        case EventKind::gameOver:
            return gameOverRefusal(figures);
    }
    return "Unknown event";
}

void applyEvent(TallyFigures& figures, const LineUp& lineUp, const TallyEvent& event) {
    const bool changing = event.kind == EventKind::gamesPlayed;
    switch (event.kind) {
        case EventKind::touch:
            applyTouch(figures, event);
            break;
        case EventKind::rallyWon:
            endRally(figures, RallyEnd::won);
            break;
        case EventKind::rallyLost:
            endRally(figures, RallyEnd::lost);
            break;
        case EventKind::gameOver:
            closeGame(figures, lineUp);
            break;
        case EventKind::gamesPlayed:
            changeGamesPlayed(figures, event);
            break;
    }
    // gamesChangeable turns on with a G and stays on through games-played changes; any other event
    // turns it off. The sequence G, +1, -1 keeps it on, and a touch after that ends it.
    figures.gamesChangeable = event.kind == EventKind::gameOver || (changing && figures.gamesChangeable);
}

const MatchRecord& Tally::countsOf(int jersey) const {
    // The jersey is clamped to 0..highestJersey, so any int indexes the counts.
    return figures_.counts[static_cast<size_t>(std::clamp(jersey, 0, highestJersey))];
}

bool Tally::record(const TallyEvent& event) {
    if (!refusal(event).empty()) return false;
    applyEvent(figures_, lineUp_, event);
    events_.push_back(event);
    return true;
}

std::optional<TallyEvent> Tally::undo() {
    if (events_.empty()) return std::nullopt;
    TallyEvent last = events_.back();
    events_.pop_back();
    // The figures are rebuilt from zero by replaying every remaining event, so the work grows with
    // the length of the match.
    figures_ = {};
    for (const auto& e : events_) applyEvent(figures_, lineUp_, e);
    return last;
}

std::vector<LineUpPlace> Tally::playersWhoTookPart() const {
    std::vector<LineUpPlace> players;
    for (const auto& p : lineUp_) {
        const auto counts = counterBytes(figures_.counts[p.jersey]);
        // A line-up player took part when any of his counters is above zero, a credited game
        // included. The players keep the line-up's order.
        if (std::any_of(counts.begin(), counts.end(), [](uint8_t n) { return n > 0; })) players.push_back(p);
    }
    return players;
}

}  // namespace ct
