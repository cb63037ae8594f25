#include "data/player_file.h"

#include <algorithm>
#include <vector>

#include "data/file_set.h"
#include "data/roster.h"
#include "data/team.h"
#include "data/io_error.h"
#include "platform/platform.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "screen/video.h"
#include "base/program.h"

namespace ct {


namespace {

std::string currentRosterName(const RosterState& roster) {
    if (roster.currentPlayer < 1 || roster.currentPlayer > roster.rosterCount) return "";
    return roster.entries[static_cast<size_t>(roster.currentPlayer - 1)].name;
}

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

std::vector<uint8_t> playerFileBytes(const std::array<uint8_t, matchRecordSize>& header,
                                     std::span<const MatchRecord> matches) {
    std::vector<uint8_t> bytes(header.begin(), header.end());
    bytes.reserve((matches.size() + 1) * matchRecordSize);
    for (const MatchRecord& match : matches) {
        auto record = encodeMatchRecord(match);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

std::vector<MatchRecord> decodePlayerMatches(const std::vector<uint8_t>& bytes) {
    size_t records = std::min<size_t>(bytes.size() / matchRecordSize, playerFileMaxRecords);
    std::vector<MatchRecord> matches;
    for (size_t r = 1; r < records; ++r) matches.push_back(decodeMatchRecord(bytes.data() + r * matchRecordSize));
    return matches;
}

std::vector<uint8_t> matchListBytes(const MatchList& matchList, int records) {
    if (records <= 0) return {};
    return playerFileBytes(matchList.header, matchList.firstMatches(records - 1));
}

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
    matchList.playerName = currentRosterName(team.roster);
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

void startEmptyMatchList(Team& team) {
    MatchList& matchList = team.matchList;
    releaseMatches(matchList);
    matchList.held = true;
    matchList.playerName = currentRosterName(team.roster);
    matchList.matchCount = 0;
}

void releaseMatches(MatchList& matchList) {
    if (!matchList.held) return;
    matchList.slots.fill(MatchRecord{});
    matchList.header.fill(0);
    matchList.matchCount = 0;
    matchList.held = false;
    matchList.editingExisting = false;
    matchList.cut = false;
    matchList.playerName.clear();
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
