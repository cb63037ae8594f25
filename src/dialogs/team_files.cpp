#include "dialogs/team_files.h"

#include <algorithm>
#include <vector>

#include "data/file_set.h"
#include "data/team.h"
#include "dialogs/file_errors.h"
#include "platform/platform.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "base/program.h"

namespace ct {

namespace {

void closePlayerFile(PlayerFileState& playerFile) {
    if (playerFile.file.isOpen()) platform().files().close(playerFile.file);
}

// The whole records from the start of the file, at most 500; a partial last
// record is left out. Only the file's size says where it ends: a failed read
// is a fault, never an early end.
int readWholeRecords(DosFile& file, std::vector<uint8_t>& bytes, bool& cut) {
    bytes.clear();
    Files& files = platform().files();
    int64_t size = files.size(file);
    if (size < 0) return io::readError;
    cut = size / static_cast<int64_t>(matchRecordSize) > playerFileMaxRecords;
    auto records = std::min<int64_t>(size / static_cast<int64_t>(matchRecordSize), playerFileMaxRecords);
    bytes.resize(static_cast<size_t>(records) * matchRecordSize);
    if (int code = files.seek(file, 0)) return code;
    int code = files.read(file, bytes.data(), bytes.size());
    if (code != io::ok) bytes.clear();
    return code;
}

}  // namespace

namespace {

bool replaceByRename(const std::string& name, const std::string& tempName, const std::vector<uint8_t>& bytes) {
    if (!checkDiskSpace(static_cast<uint32_t>(bytes.size()))) return false;
    replaceFile(name, tempName, bytes);
    return true;
}

}  // namespace

void replaceFile(const std::string& name, const std::string& tempName, const std::vector<uint8_t>& bytes) {
    for (;;) {
        bool renameFailed = false;
        int code = platform().files().replace(name, tempName, bytes, &renameFailed);
        if (code == 0) return;
        if (renameFailed) CT_FAIL(code);
        reportIoError(code);
    }
}

void loadRoster(RosterState& roster) {
    releaseRoster(roster);
    roster.held = true;
    std::vector<uint8_t> bytes;
    // Only a missing file is an empty roster: a roster read in part would
    // lose its other players at the next save.
    retryIo([&] {
        int code = platform().files().readAll(rosterFileName(), bytes);
        return code == io::fileNotFound ? io::ok : code;
    });
    std::vector<RosterEntry> entries = decodeRosterFile(bytes);
    roster.cut = entries.size() > rosterCapacity;
    size_t count = std::min<size_t>(entries.size(), rosterCapacity);
    std::copy_n(entries.begin(), count, roster.entries.begin());
    roster.rosterCount = static_cast<int>(count);
    roster.currentPlayer = 0;
}

bool saveRoster(const RosterState& roster) {
    if (roster.cut) {
        // Writing back only what was read would lose the other entries.
        showMessageBox("Roster holds over 100 players -- nothing was saved");
        playTone(1200);
        readWholeKey();
        return false;
    }
    std::vector<uint8_t> bytes;
    int count = std::clamp(roster.rosterCount, 0, rosterCapacity);
    bytes.reserve(static_cast<size_t>(count) * rosterEntrySize);
    for (int i = 0; i < count; ++i) {
        auto record = encodeRosterEntry(roster.entries[static_cast<size_t>(i)]);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return replaceByRename(rosterFileName(), "ID.XXX", bytes);
}

void writeSetupRecord(const SetupState& setup) { replaceFile(setupFileName(), setupTempName, setupFileImage(setup)); }

// Only a file that is not there is "not found": one that is there but cannot
// be opened must never be taken for a player without matches, or recreated.
PlayerFileOpen openCurrentPlayerFile(Team& team) {
    closePlayerFile(team.playerFile);
    auto name = playerFileName(currentPlayerId(team.roster));
    if (!name) return PlayerFileOpen::notFound;
    for (;;) {
        int code = platform().files().openRead(*name, team.playerFile.file);
        if (code == io::ok) return PlayerFileOpen::opened;
        if (code == io::fileNotFound) return PlayerFileOpen::notFound;
        reportIoError(code == io::writeError ? io::readError : code);  // an I/O error while opening to read
    }
}

int loadMatches(Team& team) {
    MatchList& matchList = team.matchList;
    releaseMatches(matchList);
    matchList.held = true;
    if (!team.playerFile.file.isOpen()) CT_FAIL(io::fileNotOpen);
    std::vector<uint8_t> bytes;
    bool cut = false;
    retryIo([&] { return readWholeRecords(team.playerFile.file, bytes, cut); });
    matchList.cut = cut;
    int records = static_cast<int>(bytes.size() / matchRecordSize);
    if (records > 0) std::copy_n(bytes.begin(), matchRecordSize, matchList.header.begin());
    for (size_t i = 0; i < static_cast<size_t>(records); ++i)
        decodeMatchRecord(bytes.data() + i * matchRecordSize, matchList.slots[i]);
    closePlayerFile(team.playerFile);
    matchList.playerName = currentPlayerName(team.roster);
    matchList.matchCount = records - 1;
    return matchList.matchCount;
}

bool savePlayerFile(Team& team) {
    const MatchList& matchList = team.matchList;
    closePlayerFile(team.playerFile);
    auto name = playerFileName(currentPlayerId(team.roster));
    auto temp = playerFileName(currentPlayerId(team.roster), ".XXX");
    if (!name || !temp) return false;
    int matches = std::max(matchList.matchCount, 0);  // the header slot never holds a match
    int records = matches + (matchList.editingExisting ? 1 : 2);
    if (matchList.cut) {
        // Writing back only what was read would lose the other matches.
        showMessageBox("File holds over 499 matches -- nothing was saved");
        playTone(1200);
        readWholeKey();
        return false;
    }
    if (records > playerFileMaxRecords) {
        showMessageBox("File full: 499 matches -- this match was not saved");
        playTone(1200);
        readWholeKey();
        return false;
    }
    std::vector<uint8_t> bytes = matchListBytes(matchList, records);
    if (!checkDiskSpace(static_cast<uint32_t>(bytes.size()))) return false;
    if (records == playerFileMaxRecords) {
        showMessageBox("No more data can be placed in this persons file");
        readWholeKey();
    }
    replaceFile(*name, *temp, bytes);
    return true;
}

// Through the temporary file like every save, so that a crash never leaves a
// torn header behind.
void createPlayerFile(const std::string& id) {
    auto name = playerFileName(id);
    auto temp = playerFileName(id, ".XXX");
    if (!name || !temp) return;
    const std::vector<uint8_t> header(matchRecordSize, 0);
    retryIo([&] { return platform().files().replace(*name, *temp, header); });
}

}  // namespace ct
