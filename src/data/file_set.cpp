/*
 * Helpers for data file names and for the fields of fixed-layout records: little-endian 16-bit
 * values and texts stored as a length byte followed by a fixed capacity.
 */
#include "data/file_set.h"

#include <algorithm>
#include <cstring>

#include "platform/platform.h"
#include "base/program.h"

namespace ct {

std::string dataFileName(std::string_view stem) { return std::string(stem) + std::string(dataSuffix); }

// The ID must be exactly four ASCII digits: "0011" gives "0011.V02", while "11" or "00a1" give
// nothing.
std::optional<std::string> playerFileName(std::string_view id, std::string_view suffix) {
    if (id.size() != 4 || !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::string(id) + std::string(suffix);
}

// The low byte comes first, so the bytes 0x34 0x12 read as 0x1234.
uint16_t readU16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | (at[1] << 8)); }

void writeU16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value & 0xFF);
    at[1] = static_cast<uint8_t>(value >> 8);
}

// A length byte above the capacity is clamped, so a bad length never reads past the field. The
// field spans capacity + 1 bytes.
std::string readPascalText(const uint8_t* at, size_t capacity) {
    size_t length = std::min<size_t>(at[0], capacity);
    return std::string(reinterpret_cast<const char*>(at + 1), length);
}

// Text longer than the capacity is cut. Bytes past the written length are left as they were.
void writePascalText(uint8_t* at, size_t capacity, std::string_view text) {
    size_t length = std::min(text.size(), capacity);
    at[0] = static_cast<uint8_t>(length);
    std::memcpy(at + 1, text.data(), length);
}

}  // namespace ct
