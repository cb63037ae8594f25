// Shared pieces of the team-records tests: a fresh state and file images.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/match_record.h"
#include "records/team_records.h"

namespace ct::test {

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

// A place of a file image: category and place from 1.
struct ImagePlace {
    int category, place;
    std::string id, name;
    int16_t value;
    std::string label;  // lifetime only
};

// The image of a table holding these places and no others, written byte by
// byte from the layout: a category is 15 IDs, 15 names, 15 values and, in
// the lifetime table, 15 season labels.
inline std::vector<uint8_t> fileImage(bool lifetime, const std::vector<ImagePlace>& places) {
    std::vector<uint8_t> out = emptyFileImage(lifetime);
    auto text = [&](size_t at, const std::string& s, size_t width) {
        out[at] = static_cast<uint8_t>(s.size());
        std::string padded = s;
        padded.resize(width, ' ');
        std::copy(padded.begin(), padded.end(), out.begin() + static_cast<std::ptrdiff_t>(at + 1));
    };
    for (const ImagePlace& p : places) {
        const size_t base = static_cast<size_t>(p.category - 1) * (lifetime ? 585 : 495);
        const size_t k = static_cast<size_t>(p.place - 1);
        text(base + 5 * k, p.id, 4);
        text(base + 75 + 26 * k, p.name, 25);
        out[base + 465 + 2 * k] = static_cast<uint8_t>(p.value & 0xFF);
        out[base + 466 + 2 * k] = static_cast<uint8_t>((p.value >> 8) & 0xFF);
        if (lifetime) text(base + 495 + 6 * k, p.label, 5);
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
