/*
 * Converts one 46-byte match record to and from its MatchRecord fields, and orders and places
 * match dates by season. Decoding and encoding walk the same offsets: the opponent text at 0,
 * games at 16, the date at 17, the fifteen statistics at 26, the reserved bytes at 41 and the
 * season at 45. statisticByte is the only link between a statistics index and its field, so both
 * loops stay in step. dateKey and dateFitsSeason share yearOrder, which ranks the years 80-99
 * before 00-79.
 */
#include "data/match_record.h"

#include <cstddef>

#include "base/text.h"

namespace ct {

namespace {

// Offset of statistics byte k within the record.
constexpr size_t statisticsOffset = 26;
// Indices 0 to 14, which land on bytes 26 to 40.
constexpr int statisticsCount = 15;

}  // namespace

uint8_t& statisticByte(MatchRecord& record, int index) {
    switch (index) {
        case 0:
            return record.servesIn;
        case 1:
            return record.servesOut;
        case 2:
            return record.aces;
        case 3:
            return record.points;
        case 4:
            return record.receptionsMade;
        case 5:
            return record.receptionsAttempted;
        case 6:
            return record.blocksMade;
        case 7:
            return record.blocksAttempted;
        case 8:
            return record.killsMade;
        case 9:
            return record.killsAttempted;
        case 10:
            return record.dinksMade;
        case 11:
            return record.dinksAttempted;
        case 12:
            return record.digsMade;
        case 13:
            return record.digsAttempted;
        default:
            // Index 14 and every out-of-range index end here.
            return record.fouls;
    }
}

uint8_t statisticByte(const MatchRecord& record, int index) {
    // The const overload reuses the mutable switch and only reads the reference it gets back.
    return statisticByte(const_cast<MatchRecord&>(record), index);
}

void decodeMatchRecord(const uint8_t* bytes, MatchRecord& r) {
    r.opponent.decode(bytes);
    r.games = bytes[16];
    r.date.decode(bytes + 17);
    // Byte 26 + k goes to field k, so k = 14 reads byte 40 into fouls.
    for (int k = 0; k < statisticsCount; ++k) statisticByte(r, k) = bytes[statisticsOffset + static_cast<size_t>(k)];
    std::memcpy(r.reserved.data(), bytes + 41, r.reserved.size());
    r.season = bytes[45];
}

MatchRecord decodeMatchRecord(const uint8_t* bytes) {
    MatchRecord r;
    decodeMatchRecord(bytes, r);
    return r;
}

std::array<uint8_t, matchRecordSize> encodeMatchRecord(const MatchRecord& record) {
    // The pieces below cover every byte from 0 to 45: 16 bytes of opponent, games, 9 bytes of
    // date, 15 statistics, 4 reserved and the season.
    std::array<uint8_t, matchRecordSize> out{};
    record.opponent.encode(out.data());
    out[16] = record.games;
    record.date.encode(out.data() + 17);
    for (int k = 0; k < statisticsCount; ++k) out[statisticsOffset + static_cast<size_t>(k)] = statisticByte(record, k);
    std::memcpy(out.data() + 41, record.reserved.data(), record.reserved.size());
    out[45] = record.season;
    return out;
}

namespace {

// The date key's order of the two-digit years: 80-99, then 00-79.
int32_t yearOrder(int32_t year) { return year >= 80 ? year - 80 : year + 20; }

}  // namespace

int32_t dateKey(std::string_view date) {
    const std::string text(date);
    int32_t month = parseNumberField(text, 1, 2);
    int32_t day = parseNumberField(text, 4, 2);
    int32_t year = parseNumberField(text, 7, 2);
    // "07/04/85" gives (7 - 1) * 31 + 4 + 1000 * 5 = 5190, and "01/15/02" gives 0 + 15 + 1000 * 22
    // = 22015, so 2002 sorts after 1985.
    return (month - 1) * 31 + day + 1000 * yearOrder(year);
}

bool dateFitsSeason(std::string_view date, int season) {
    int32_t year = parseNumberField(std::string(date), 7, 2);
    if (year == season) return true;
    // The equality test comes first, so an out-of-range year still matches an equal season. Only
    // two-digit values reach the year-after test: season 26 takes 27 (47 == 46 + 1), but season 79
    // rejects 80 (0 is not 100).
    if (season < 0 || season > 99 || year < 0 || year > 99) return false;
    return yearOrder(year) == yearOrder(season) + 1;
}

}  // namespace ct
