/*
 * Builds the binary data files of a test folder with the program's own encoders and writes them
 * through the harness. It writes the setup record with the test colour set, a roster of
 * concatenated entries, and player files of match records behind a zeroed header record.
 */
#include "support/fixtures.h"

#include "data/roster.h"
#include "data/setup.h"

namespace ct::test {

std::vector<uint8_t> setupBytes(int season, int nextId, const std::string& teamName) {
    SetupRecord r;
    // The casts keep only the low bits: a season of 300 would be stored as 44.
    r.currentSeason = static_cast<uint8_t>(season);
    r.nextId = static_cast<uint16_t>(nextId);
    for (size_t i = 0; i < 11; ++i) r.colours[i] = testSlotBytes[i];
    r.teamName = teamName;
    auto bytes = encodeSetupRecord(r);
    return {bytes.begin(), bytes.end()};
}

void writeSetup(const Harness& h, int season, int nextId, const std::string& teamName) {
    h.writeFile("SETUP.V02", setupBytes(season, nextId, teamName));
}

void writeRoster(const Harness& h, const std::vector<std::pair<std::string, std::string>>& players) {
    std::vector<uint8_t> bytes;
    for (const auto& [id, name] : players) {
        auto e = encodeRosterEntry(makeRosterEntry(id, name));
        bytes.insert(bytes.end(), e.begin(), e.end());
    }
    h.writeFile("ID.V02", bytes);
}

void writePlayer(const Harness& h, const std::string& id, const std::vector<MatchRecord>& matches) {
    // The first matchRecordSize bytes stay zero and form the header record.
    std::vector<uint8_t> bytes(matchRecordSize, 0);
    for (const auto& m : matches) {
        auto r = encodeMatchRecord(m);
        bytes.insert(bytes.end(), r.begin(), r.end());
    }
    h.writeFile(id + ".V02", bytes);
}

}  // namespace ct::test
