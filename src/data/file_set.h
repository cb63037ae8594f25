// Names of the data files and the safe replacement of a data file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ct {

constexpr std::string_view dataSuffix = ".V02";
constexpr std::string_view matchWord = "Match";

std::string dataFileName(std::string_view stem);  // stem + dataSuffix
// The file of a player, only for an ID of exactly four digits.
std::optional<std::string> playerFileName(std::string_view id, std::string_view suffix = dataSuffix);

// Little-endian fields and length-prefixed texts of the fixed records.
uint16_t readU16(const uint8_t* at);
void writeU16(uint8_t* at, uint16_t value);
// A text of a length byte and capacity character bytes; the length is clamped.
std::string readPascalText(const uint8_t* at, size_t capacity);
void writePascalText(uint8_t* at, size_t capacity, std::string_view text);

}  // namespace ct
