/*
 * Runs the courtside tally. playLiveMatch reads lines from editLine and dispatches on how each
 * line ended. A typed line is parsed against the line-up, checked by the tally's refusal, written
 * to the journal, recorded in the tally, and only then redrawn. Undo follows the same order: the
 * journal gets the undo before the tally takes the event back. F3 ends the match only after a yes
 * and after the open game has been closed or given up.
 */
#include "live/live_commands.h"

#include <vector>

#include "data/io_error.h"
#include "live/live_layout.h"
#include "live/live_line.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "dialogs/file_errors.h"

namespace ct {

namespace {

// F3's code is taken as two past F1's.
constexpr uint8_t f1Key = key::f1, f3Key = key::f1 + 2;
constexpr const char* codesReminder = "S R A T B D F, then # or =;  + - G;  F1 explains";

bool refuse(const std::string& why) {
    refusalSound();
    showTallyMessage(why);
    return false;
}

// The journal first: an event the screen shows is on the disk.
void keep(LiveMatch& match, const TallyEvent& event) {
    // The tally records the event only after the journal append has returned through retryIo.
    retryIo([&] { return match.journal.appendEvent(event); });
    match.tally.record(event);
}

// The rows an event changed: the player's, the server's for a point on
// serve, every row for a game's close.
void showEvent(const LiveMatch& match, const TallyEvent& event, int serverBefore) {
    const Tally& t = match.tally;
    // A game's close can change every line-up player's games, so each row is redrawn.
    if (event.kind == EventKind::gameOver) {
        for (const auto& p : t.lineUp()) showCountsOf(t, match.names, p.jersey);
    } else {
        if (event.kind == EventKind::touch || event.kind == EventKind::gamesPlayed)
            showCountsOf(t, match.names, event.jersey);
        // A negative server means there was none. The server's row is redrawn when he is not the
        // event's own player.
        if (serverBefore >= 0 && serverBefore != event.jersey) showCountsOf(t, match.names, serverBefore);
    }
    showScore(t.figures());
    showRecentEvents(t, match.names);
    showTallyMessage("");
}

// The open game closed as G closes it; false when the coach goes back to
// the match instead.
bool closeOpenGame(LiveMatch& match) {
    const TallyFigures& f = match.tally.figures();
    // With no rally open and the score at 0-0, there is no game to close.
    if (!f.rallyOpen && f.score.us == 0 && f.score.them == 0) return true;
    const TallyEvent gameOver{EventKind::gameOver, 0, 0, 0};
    const std::string why = match.tally.refusal(gameOver);
    if (why.empty()) {
        keep(match, gameOver);
        return true;
    }
    // An answer of S ends the match without this game. Any other answer keeps the match going.
    return askLetter({"The game in progress cannot be closed:", why + ".",
                      "S saves the match without this game's games played,",
                      "Esc goes back to the match.            S/Esc"},
                     "S") == 'S';
}

bool askToEnd(LiveMatch& match) {
    if (!askYesNo({"End the match and save every player who took part?", "Y/N"})) return false;
    return closeOpenGame(match);
}

}  // namespace

bool enterTallyLine(LiveMatch& match, const std::string& line) {
    ParsedLine parsed = parseTallyLine(line, match.tally.lineUp());
    if (!parsed.event) return refuse(parsed.refusal);
    if (std::string why = match.tally.refusal(*parsed.event); !why.empty()) return refuse(why);
    // The server is read before recording, since the event may change him.
    const int serverBefore = match.tally.figures().server;
    keep(match, *parsed.event);
    showEvent(match, *parsed.event, serverBefore);
    return true;
}

bool undoLastEvent(LiveMatch& match) {
    // The check guarantees an event to undo, so undo()'s result below can be dereferenced.
    if (match.tally.events().empty()) return refuse("Nothing to take back: the match is at its start");
    retryIo([&] { return match.journal.appendUndo(); });
    const TallyEvent undone = *match.tally.undo();
    // Every row is redrawn, since the undone event may have been a game's close.
    for (const auto& p : match.tally.lineUp()) showCountsOf(match.tally, match.names, p.jersey);
    showScore(match.tally.figures());
    showRecentEvents(match.tally, match.names);
    showTallyMessage("Taken back: " + eventText(undone, match.tally.lineUp(), match.names));
    return true;
}

MatchLeft playLiveMatch(LiveMatch& match, const std::string& firstMessage) {
    drawTallyScreen(match.tally, match.names);
    showTallyMessage(firstMessage.empty() ? codesReminder : firstMessage);
    std::string line;
    for (;;) {
        const LineEnd end = editLine(line, tallyLineField);
        switch (end.kind) {
            case LineEnd::enter:
                enterTallyLine(match, line);
                // The line is cleared whether it was recorded or refused. Esc and the function
                // keys keep it.
                line.clear();
                break;
            case LineEnd::emptyBackspace: undoLastEvent(match); break;
            case LineEnd::escape:
                if (askYesNo({"Leave the courtside tally?", "The match is kept; the next start goes on with it.",
                              "Y/N"}))
                    return MatchLeft::leftForLater;
                break;
            case LineEnd::functionKey:
                if (end.scanCode == f1Key) showTallyHelp();
                if (end.scanCode == f3Key && askToEnd(match)) return MatchLeft::ended;
                // Any other function key only sounds the refusal.
                if (end.scanCode != f1Key && end.scanCode != f3Key) refusalSound();
                break;
        }
    }
}

}  // namespace ct
