#include "entry/entry_support.h"

#include "data/roster.h"
#include "data/setup.h"
#include "entry/entry_screen.h"
#include "records/record_update.h"
#include "support/fixtures.h"

namespace ct::test {

std::vector<uint8_t> matchBytes(const MatchLine& m) {
    std::vector<uint8_t> out(46, 0);
    std::string opponent = m.opponent;
    opponent.resize(15, ' ');
    out[0] = 15;
    std::copy(opponent.begin(), opponent.end(), out.begin() + 1);
    out[16] = static_cast<uint8_t>(m.games);
    std::string date = m.date.substr(0, 2) + "/" + m.date.substr(2, 2) + "/" + m.date.substr(4, 2);
    out[17] = 8;
    std::copy(date.begin(), date.end(), out.begin() + 18);
    for (size_t i = 0; i < 15; ++i) out[26 + i] = static_cast<uint8_t>(m.counts[i]);
    out[45] = static_cast<uint8_t>(m.season);
    return out;
}

std::vector<uint8_t> playerFileBytes(const std::vector<MatchLine>& matches) {
    std::vector<uint8_t> out(46, 0);
    for (const auto& m : matches) {
        auto bytes = matchBytes(m);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

MatchRecord matchRecordOf(const MatchLine& m) { return decodeMatchRecord(matchBytes(m).data()); }

void writeEntryFolder(const Harness& h, const std::vector<std::pair<std::string, std::string>>& players, int season) {
    writeSetup(h, season, static_cast<int>(players.size()) + 1);
    writeRoster(h, players);
    for (const auto& [id, name] : players) h.writeFile(id + ".V02", std::vector<uint8_t>(46, 0));
    h.writeFile("YTD.V02", encodeTeamRecordTable(emptyTeamRecordTable(RecordTableKind::yearToDate)));
    h.writeFile("LIFE.V02", encodeTeamRecordTable(emptyTeamRecordTable(RecordTableKind::lifetime)));
    setup.currentSeason = season;
    setup.record.currentSeason = static_cast<uint8_t>(season);
}

void writeActiveByte(const Harness& h, int player, uint8_t active) {
    auto bytes = h.readFile("ID.V02");
    bytes.at(static_cast<size_t>(player - 1) * 32 + 31) = active;
    h.writeFile("ID.V02", bytes);
}

void typeMatch(Harness& h, const MatchLine& m, bool typeDate) {
    std::string opponent = m.opponent;
    opponent.resize(15, ' ');
    h.type(opponent).type(std::to_string(m.games));
    if (typeDate)
        h.type(m.date);
    else
        h.press("Enter");
    for (int c : m.counts) {
        std::string two = std::to_string(c);
        if (two.size() < 2) two = " " + two;
        h.type(two);
    }
}

void findPlayer(Harness& h, const std::string& id) {
    h.press("F2").type(id);
    if (id.size() < 4) h.press("Enter");
}

int nextKey(const Harness& h) {
    return static_cast<int>(h.machine.screensAtKeys.size() + h.machine.pendingKeys()) + 1;
}

int countSweeps(const Harness& h, int from, int stepTime) {
    int n = 0;
    for (const auto& s : h.machine.sounds) n += s.frequency == from && s.milliseconds == stepTime;
    return n;
}

void runEntry() { enterMatchStatistics(); }

void RecordsModel::start() {
    loadTeamRecords();
    tables_ = teamRecords;
}

void RecordsModel::update(const std::string& id, const std::string& name, const std::vector<MatchLine>& matches,
                          int season, const std::string& label) {
    std::vector<MatchRecord> records;
    for (const MatchLine& match : matches) records.push_back(matchRecordOf(match));
    removePlayerRecords(tables_.yearToDate, id);
    offerYearToDateTotals(tables_.yearToDate, records, season, id, name);
    removePlayerRecords(tables_.lifetime, id);
    offerLifetimeTotals(tables_.lifetime, records, id, name, label);
}

std::vector<uint8_t> RecordsModel::yearToDateFile() const { return encodeTeamRecordTable(tables_.yearToDate); }
std::vector<uint8_t> RecordsModel::lifetimeFile() const { return encodeTeamRecordTable(tables_.lifetime); }

}  // namespace ct::test
