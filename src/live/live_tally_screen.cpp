/*
 * Runs one session of the courtside tally. openMatch reads the journal file: a missing file starts
 * a new match, and an unreadable or unfinished one is offered for discarding or taking up. Every
 * path that plays leaves the journal started or resumed, so events can be written. An ended match
 * is then finished by saving every player, showing the box score and only after that discarding
 * the journal. The roster and team records are loaded first and released at the end, whichever way
 * the session went.
 */
#include "live/live_tally_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/text.h"
#include "data/io_error.h"
#include "data/roster.h"
#include "live/jersey_numbers.h"
#include "live/live_commands.h"
#include "live/live_line.h"
#include "live/live_match.h"
#include "live/live_save.h"
#include "platform/platform.h"
#include "records/team_records.h"
#include "screen/draw.h"
#include "screen/video.h"
#include "stats/report_lines.h"
#include "dialogs/team_files.h"
#include "dialogs/file_errors.h"

namespace ct {

namespace {

enum class Opening { play, leave };

TallyNames namesOf(const JournalHeader& header, const RosterState& roster) {
    // Names follow the line-up order. An ID no longer on the roster gets an empty name.
    TallyNames names{trimTrailingBlanks(header.opponent.text()), std::string(header.date.text()), {}};
    for (const auto& p : header.lineUp) names.players.push_back(rosterNameOf(roster, p.id));
    return names;
}

void takeUp(LiveMatch& match, const JournalRead& read) {
    match.header = read.header;
    match.tally = read.tally;
    match.saved = read.saved;
}

constexpr const char* jerseysNotKept = "The jersey numbers could not be kept for the next match";

// The numbers called in this match are offered for the next; a file that
// cannot be written costs only that offer.
bool rememberJerseys(Team& team, const LineUp& lineUp) {
    JerseyFileRead jerseys;
    // The numbers already on file are merged with this line-up, and ids hands the roster's IDs to
    // rememberLineUp.
    loadJerseyNumbers(platform().files(), jerseys);
    std::vector<std::string> ids;
    for (int i = 0; i < team.roster.rosterCount; ++i) ids.push_back(team.roster.entries[static_cast<size_t>(i)].id);
    return saveJerseyNumbers(platform().files(), rememberLineUp(jerseys.numbers, lineUp, ids)) == io::ok;
}

// The message line says it: a window would take the next key typed.
Opening startNew(Team& team, const LiveStart& given, LiveMatch& match, std::string& message) {
    JerseyFileRead jerseys;
    loadJerseyNumbers(platform().files(), jerseys);
    auto header = askMatchStart(team, given, jerseys.numbers);
    if (!header) return Opening::leave;
    match.header = *header;
    // The tally starts empty on the chosen line-up. The journal gets the header before play, so
    // even a match left before its first event is found on the next start.
    match.tally = Tally(header->lineUp);
    retryIo([&] { return match.journal.start(match.header); });
    // A failure only sets the message line, and play goes on.
    if (!rememberJerseys(team, header->lineUp)) message = jerseysNotKept;
    return Opening::play;
}

bool discardForGood(LiveMatch& match, const std::string& what) {
    if (!askYesNo({"Discard " + what + " for good?", "Its events cannot be brought back.  Y/N"})) return false;
    retryIo([&] { return match.journal.discard(); });
    return true;
}

// A journal on the disk: gone on with (Y), kept for later (N) or, after a
// second question, discarded for a new match.
Opening openJournal(Team& team, const LiveStart& given, LiveMatch& match, const std::vector<uint8_t>& bytes,
                    std::string& message) {
    const JournalRead read = readJournal(bytes);
    if (!read.readable) {
        for (;;) {
            // Only D or Esc answers. D then needs its confirmation, and a No there asks again.
            if (askLetter({journalFileName() + " cannot be read: " + read.problem + ".",
                           "D discards it for a new match, Esc leaves it for a look.   D/Esc"},
                          "D") != 'D')
                return Opening::leave;
            if (discardForGood(match, journalFileName())) return startNew(team, given, match, message);
        }
    }
    const std::string what = "the match against " + trimTrailingBlanks(read.header.opponent.text()) + " of " +
                               std::string(read.header.date.text());
    for (;;) {
        const uint8_t answer = askLetter({"A match is unfinished: " + what + ",",
                                          std::to_string(read.tally.events().size()) + " events kept" +
                                              (read.stoppedEarly ? " (" + read.problem + ")." : "."),
                                          "Go on with it?  Y/N, D discards it"},
                                         "YND");
        if (answer == 'Y') {
            takeUp(match, read);
            // The tally takes up the read state first, then the journal resumes from the bytes
            // already read.
            retryIo([&] { return match.journal.resume(bytes, read); });
            if (read.stoppedEarly) message = "The journal was read up to its last whole event: " + read.problem;
            return Opening::play;
        }
        // N and Esc both leave the journal on disk for the next start.
        if (answer == 'N' || answer == 0) return Opening::leave;
        if (discardForGood(match, what)) return startNew(team, given, match, message);
    }
}

Opening openMatch(Team& team, const LiveStart& given, LiveMatch& match, std::string& message) {
    std::vector<uint8_t> bytes;
    const int code = platform().files().readAll(journalFileName(), bytes);
    if (code == io::fileNotFound) return startNew(team, given, match, message);
    // Any other read error leaves without touching the file.
    if (code != io::ok) {
        showNote({journalFileName() + " cannot be read: " + std::string(ioErrorMessage(code)), "Press any key"});
        return Opening::leave;
    }
    return openJournal(team, given, match, bytes, message);
}

// Every player saved, then the box score; the journal goes last, so that a
// match cut short on the way is finished by the next start.
void finishMatch(Team& team, const BoxScorePrinter& print, LiveMatch& match) {
    // On abort the journal stays with the IDs saved so far, and the next start offers the match
    // again.
    if (saveLiveMatch(team, match) == LiveSaveEnd::aborted) return;
    // Again, for a match resumed after the numbers could not be kept at its start.
    if (!rememberJerseys(team, match.header.lineUp)) showNote({std::string(jerseysNotKept) + ".", "Press any key"});
    // The box score is looked up from a record carrying only the opponent and the date.
    MatchRecord shown;
    shown.opponent = match.header.opponent;
    shown.date = match.header.date;
    saveScreen(saveArea(2));
    showBoxScore(team, print, boxScoreMatchOfRecord(shown));
    // The journal is discarded only once every save and the box score are done.
    retryIo([&] { return match.journal.discard(); });
}

}  // namespace

void runCourtsideTally(Team& team, const BoxScorePrinter& print, const LiveStart& given) {
    loadRoster(team.roster);
    loadTeamRecords(team.records);
    LiveMatch match(platform().files());
    std::string message;
    if (openMatch(team, given, match, message) == Opening::play) {
        match.names = namesOf(match.header, team.roster);
        // Saves already noted: the coach had ended the match.
        if (!match.saved.empty() || playLiveMatch(match, message) == MatchLeft::ended)
            finishMatch(team, print, match);
    }
    // The journal is closed and the records and roster released, whether or not the match was
    // played.
    match.journal.close();
    closeTeamRecords(team.records);
    releaseRoster(team.roster);
    hideCursor();
}

}  // namespace ct
