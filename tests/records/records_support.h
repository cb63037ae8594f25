// Shared pieces of the team-records tests: a fresh state and file images.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/match_record.h"
#include "records/team_records.h"

namespace ct::test {

inline void freshRecordState() {
    teamRecords = TeamRecordState{};
    matchList = MatchList{};
}

// The file image of an empty table, built byte by byte from the layout.
inline std::vector<uint8_t> emptyFileImage(bool lifetime) {
    std::vector<uint8_t> out;
    const int categories = lifetime ? 30 : 15;
    for (int c = 0; c < categories; ++c) {
        for (int k = 0; k < 15; ++k) out.insert(out.end(), {4, '0', '0', '0', '0'});
        for (int k = 0; k < 15; ++k) {
            out.push_back(25);
            out.insert(out.end(), 25, ' ');
        }
        out.insert(out.end(), 30, 0);
        if (lifetime)
            for (int k = 0; k < 15; ++k) out.insert(out.end(), {5, ' ', ' ', '-', ' ', ' '});
    }
    return out;
}

inline RecordEntry entry(const std::string& id, const std::string& name, int16_t value, const std::string& label = "") {
    RecordEntry e;
    e.idNumber.assign(id);
    e.name.assign(name);
    e.value = value;
    e.seasonLabel.assign(label);
    return e;
}

}  // namespace ct::test
