/*
 * Saves each player of a finished live match through the entry screen's save, one player at a
 * time. saveLiveMatch walks the players who took part and moves the roster onto each one.
 * savePlayer then compares the match with that player's file and writes it, and the ID is noted in
 * the journal before the next player. A restart therefore skips players already noted. A full disk
 * offers retry or abort, and an abort leaves the journal holding the IDs saved so far.
 */
#include "live/live_save.h"

#include <algorithm>
#include <string>

#include "base/text.h"
#include "data/io_error.h"
#include "data/player_file.h"
#include "data/setup.h"
#include "dialogs/popups.h"
#include "entry/entry_edit.h"
#include "entry/entry_save.h"
#include "entry/entry_screen.h"
#include "live/live_line.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "dialogs/file_errors.h"

namespace ct {

namespace {

enum class OnFile { none, same, other };

// Whether the current player's file holds a match of the date and opponent:
// this very one (a save cut short before the journal noted it; his records
// are then brought up to date) or another.
OnFile matchOnFile(Team& team, const MatchRecord& record) {
    loadPlayerMatches(team);
    OnFile found = OnFile::none;
    const auto wanted = encodeMatchRecord(record);
    // A differing match of the same date and opponent marks other, but the search goes on. An
    // identical match later in the list still wins as same.
    for (const MatchRecord& m : team.matchList.firstMatches(team.matchList.matchCount)) {
        if (m.date.text() != record.date.text() || m.opponent.text() != record.opponent.text()) continue;
        if (encodeMatchRecord(m) == wanted) {
            found = OnFile::same;
            break;
        }
        found = OnFile::other;
    }
    // Only his records are rebuilt, from his matches: the same places whether
    // or not the save that was cut short had reached them.
    if (found == OnFile::same) rebuildPlayerRecords(team, team.matchList.matchCount, seasonLabel(record.season));
    releaseMatches(team.matchList);
    return found;
}

bool standOnPlayer(Team& team, const std::string& id) {
    // rosterIndexOf counts from 1 and gives 0 for an ID not on the roster. The current player
    // moves only on a hit, and savePlayer reads the name and file through that current player.
    int i = rosterIndexOf(team.roster, id);
    if (i != 0) team.roster.currentPlayer = i;
    return i != 0;
}

// False when the coach chose to abort: the journal keeps the match.
bool retryAfterFullDisk(const std::string& name) {
    saveScreen(saveArea(4));
    askAbortRetry("Disk full: the match of " + name + " is not saved");
    uint8_t answer = 0;
    // Any letter other than A or R is ignored.
    do answer = readLetterKey();
    while (answer != 'A' && answer != 'R');
    restoreScreen(saveArea(4));
    return answer == 'R';
}

void note(const std::string& id, LiveMatch& match) {
    // The journal is written first and the list in memory second, so an ID is skipped after a
    // restart only once the journal holds it.
    retryIo([&] { return match.journal.appendSaved(id); });
    match.saved.push_back(id);
}

enum class PlayerSave { saved, leftOut, aborted };

PlayerSave savePlayer(Team& team, LiveMatch& match, const LineUpPlace& place) {
    const std::string name = trimTrailingBlanks(team.roster.entries[static_cast<size_t>(team.roster.currentPlayer - 1)].name);
    MatchRecord record = liveMatchRecord(match, place.jersey);
    checkMatch(record);
    switch (matchOnFile(team, record)) {
        // The match is already on file, so nothing is written and the player counts as saved.
        case OnFile::same: return PlayerSave::saved;
        case OnFile::other:
            // Answering N leaves him out. The caller still notes him in the journal, so the
            // question does not come back after a restart.
            if (!askYesNo({name + " already has a match of " + std::string(record.date.text()) + " against " +
                               trimTrailingBlanks(record.opponent.text()) + ".",
                           "Save this one as a second match?  Y/N"}))
                return PlayerSave::leftOut;
            break;
        case OnFile::none: break;
    }
    for (;;) {
        const MatchSaveResult result = saveMatchFor(team, record);
        if (result.fault) {
            showNote({name + ": " + std::string(errorLine(result.fault->code)), "Not saved.  Press any key"});
            return PlayerSave::leftOut;
        }
        if (result.saved) return PlayerSave::saved;
        // A result that is neither saved nor a fault is taken as a full disk.
        if (!retryAfterFullDisk(name)) return PlayerSave::aborted;
    }
}

}  // namespace

MatchRecord liveMatchRecord(const LiveMatch& match, int jersey) {
    MatchRecord record = match.tally.countsOf(jersey);
    record.opponent = match.header.opponent;
    record.date = match.header.date;
    record.season = match.header.season;
    // A player with figures but no closed game is stored with one game.
    record.games = std::max<uint8_t>(record.games, 1);
    return record;
}

LiveSaveEnd saveLiveMatch(Team& team, LiveMatch& match) {
    for (const LineUpPlace& place : match.tally.playersWhoTookPart()) {
        // IDs the journal already holds are skipped.
        if (std::find(match.saved.begin(), match.saved.end(), place.id) != match.saved.end()) continue;
        if (!standOnPlayer(team, place.id)) {
            showNote({"ID " + place.id + " is no longer on the roster: not saved.", "Press any key"});
            // The ID is not noted here, so the same note comes up again on the next save of this
            // match.
            continue;
        }
        const PlayerSave result = savePlayer(team, match, place);
        // On abort the current player is not noted, so he is tried again when the journal is taken
        // up.
        if (result == PlayerSave::aborted) return LiveSaveEnd::aborted;
        note(place.id, match);
    }
    return LiveSaveEnd::allSaved;
}

}  // namespace ct
