/*
 * Reads and writes the jersey memory as fixed 6-byte entries. Decoding keeps each sound entry and
 * adds one problem line for each entry it leaves out, for entries past the capacity, and for a cut
 * end. Encoding writes the valid entries in ID order, up to the capacity. rememberLineUp lays the
 * line-up over the memory and drops the IDs that are no longer on the roster. Loading treats a
 * missing file as an empty memory.
 */
#include "live/jersey_numbers.h"

#include <algorithm>

#include "data/file_set.h"
#include "platform/platform.h"

namespace ct {

namespace {

// The entry's problem, empty when it is sound.
std::string entryProblem(const uint8_t* at, const std::string& id, const JerseyMemory& taken) {
    // An entry is byte 0 (the length, 4), bytes 1 to 4 (the ID) and byte 5 (the jersey). Only the
    // first check that fails is reported. For a repeated ID, the first entry is kept.
    if (at[0] != 4 || !isPlayerId(id)) return "the ID is not four digits";
    if (at[5] > highestJersey) return "jersey " + std::to_string(at[5]) + " is not 0 to 99";
    if (taken.count(id)) return "ID " + id + " is there twice";
    return "";
}

}  // namespace

std::string jerseyFileName() { return dataFileName("JERSEYS"); }

JerseyFileRead decodeJerseyNumbers(std::span<const uint8_t> bytes) {
    JerseyFileRead read;
    const size_t whole = bytes.size() / jerseyEntrySize;
    // Only whole entries are read. With 605 bytes, 100 entries are read and one problem line is
    // added for the 5 bytes left over.
    const size_t count = std::min(whole, jerseyEntryCapacity);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* at = &bytes[i * jerseyEntrySize];
        std::string id(reinterpret_cast<const char*>(at + 1), 4);
        std::string problem = entryProblem(at, id, read.numbers);
        if (problem.empty())
            read.numbers[id] = at[5];
        else
            read.problems.push_back("entry " + std::to_string(i + 1) + ": " + problem);
    }
    if (whole > jerseyEntryCapacity)
        read.problems.push_back(std::to_string(whole) + " entries, only the first 100 are read");
    if (bytes.size() % jerseyEntrySize != 0)
        read.problems.push_back(std::to_string(bytes.size()) + " bytes is not a whole number of 6-byte entries");
    return read;
}

std::vector<uint8_t> encodeJerseyNumbers(const JerseyMemory& numbers) {
    std::vector<uint8_t> bytes;
    for (const auto& [id, jersey] : numbers) {
        // The loop stops at 600 bytes, so at most 100 entries are written.
        if (bytes.size() == jerseyEntryCapacity * jerseyEntrySize) break;
        // Invalid pairs are skipped without a word.
        if (!isPlayerId(id) || jersey > highestJersey) continue;
        bytes.push_back(4);
        bytes.insert(bytes.end(), id.begin(), id.end());
        bytes.push_back(jersey);
    }
    return bytes;
}

JerseyMemory rememberLineUp(const JerseyMemory& numbers, std::span<const LineUpPlace> lineUp,
                            std::span<const std::string> rosterIds) {
    JerseyMemory kept = numbers;
    for (const auto& place : lineUp) kept[place.id] = place.jersey;
    // This also drops line-up players whose ID is not in rosterIds.
    std::erase_if(kept, [&](const auto& entry) {
        return std::find(rosterIds.begin(), rosterIds.end(), entry.first) == rosterIds.end();
    });
    return kept;
}

int loadJerseyNumbers(Files& files, JerseyFileRead& read) {
    // The read is reset first, so a missing file leaves no numbers and no problems.
    read = {};
    std::vector<uint8_t> bytes;
    const int code = files.readAll(jerseyFileName(), bytes);
    if (code == io::fileNotFound) return io::ok;
    if (code != io::ok) return code;
    read = decodeJerseyNumbers(bytes);
    return io::ok;
}

int saveJerseyNumbers(Files& files, const JerseyMemory& numbers) {
    const std::string name = jerseyFileName();
    return files.replace(name, temporaryNameOf(name), encodeJerseyNumbers(numbers));
}

}  // namespace ct
