// One match of one player as the player file holds it (46 bytes), the
// date key that orders matches, and the program-wide list of the matches
// of the player being worked on.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace ct {

// A text stored as a length byte and N character bytes. Bytes past the
// length are kept as read, so a record read and written again is unchanged;
// a length byte beyond N is clamped.
template <size_t N>
struct FixedText {
    uint8_t length = 0;
    std::array<char, N> chars{};

    std::string_view text() const { return {chars.data(), std::min<size_t>(length, N)}; }
    // Takes the first N characters and pads the rest with blanks.
    void assign(std::string_view s) {
        length = static_cast<uint8_t>(std::min(s.size(), N));
        chars.fill(' ');
        if (length > 0) std::memcpy(chars.data(), s.data(), length);
    }
    void decode(const uint8_t* at) {
        length = static_cast<uint8_t>(std::min<size_t>(at[0], N));
        std::memcpy(chars.data(), at + 1, N);
    }
    void encode(uint8_t* at) const {
        at[0] = static_cast<uint8_t>(std::min<size_t>(length, N));
        std::memcpy(at + 1, chars.data(), N);
    }
};

constexpr size_t matchRecordSize = 46;
constexpr int matchListSlots = 501;        // header, up to 499 matches, the new match
constexpr int playerFileMaxRecords = 500;  // records read from a player file

struct MatchRecord {
    FixedText<15> opponent;  // offset 0
    uint8_t games = 0;       // 16
    FixedText<8> date;       // 17, MM/DD/YY
    uint8_t servesIn = 0;    // 26
    uint8_t servesOut = 0;
    uint8_t aces = 0;
    uint8_t points = 0;
    uint8_t receptionsMade = 0;  // 30
    uint8_t receptionsAttempted = 0;
    uint8_t blocksMade = 0;
    uint8_t blocksAttempted = 0;
    uint8_t killsMade = 0;  // 34
    uint8_t killsAttempted = 0;
    uint8_t dinksMade = 0;
    uint8_t dinksAttempted = 0;
    uint8_t digsMade = 0;  // 38
    uint8_t digsAttempted = 0;
    uint8_t fouls = 0;                  // 40
    std::array<uint8_t, 4> reserved{};  // 41, written back as read
    uint8_t season = 0;                 // 45
};

MatchRecord decodeMatchRecord(const uint8_t* bytes);
// The same straight into a record in place: a whole match list loads several
// times faster without the copy of every record.
void decodeMatchRecord(const uint8_t* bytes, MatchRecord& record);
std::array<uint8_t, matchRecordSize> encodeMatchRecord(const MatchRecord& record);

// The statistics bytes at offsets 26 to 40 in record order (0 to 14), which
// is also the order of the entry fields 3 to 17. Out of range gives fouls.
uint8_t& statisticByte(MatchRecord& record, int index);
uint8_t statisticByte(const MatchRecord& record, int index);

// (MM - 1) * 31 + DD + 1000 * Y; the years 80-99 come before 00-79.
int32_t dateKey(std::string_view date);

// A season runs from autumn into spring: a date of season 26 may fall in 26
// or 27, of season 99 in 99 or 00. The year after is taken only where the
// date key orders it after the season's own year, so season 79 keeps to 79.
bool dateFitsSeason(std::string_view date, int season);

// Slot 0 is the file's header record, slots 1 to matchCount the matches in
// file order, slot matchCount + 1 the match being entered.
struct MatchList {
    std::array<MatchRecord, matchListSlots> slots{};
    // The header record as read: written back byte for byte, never decoded.
    std::array<uint8_t, matchRecordSize> header{};
    int matchCount = 0;
    bool held = false;             // a player's matches are loaded
    bool editingExisting = false;  // the match on the entry screen is a loaded one
    std::string playerName;        // at most 25 characters
    bool cut = false;              // the file holds more records than were read

    // Matches 1 to n; an n beyond the slots gives the slots there are.
    std::span<const MatchRecord> firstMatches(int n) const {
        const auto count = static_cast<size_t>(std::clamp(n, 0, matchListSlots - 1));
        return std::span<const MatchRecord>(slots).subspan(1, count);
    }
};

}  // namespace ct
