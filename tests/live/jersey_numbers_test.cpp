// The remembered jersey numbers: their file byte for byte, and a damaged one
// read as far as it is sound.
#include "live/jersey_numbers.h"

#include <gtest/gtest.h>

#include "live/live_folder.h"
#include "platform/platform.h"

namespace ct {
namespace {

using test::LiveFolder;

// Builds one raw record: a length byte, the first four characters of id, then the jersey byte, so
// always six bytes whatever length says. The braces make a vector holding the single value length,
// not length zero bytes. A length other than 4 lets a test plant a record whose ID is refused.
std::vector<uint8_t> entry(const char* id, uint8_t jersey, uint8_t length = 4) {
    std::vector<uint8_t> bytes{length};
    bytes.insert(bytes.end(), id, id + 4);
    bytes.push_back(jersey);
    return bytes;
}

std::vector<uint8_t> joined(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The map literal lists 0012 first, yet the encoded bytes must run 0003, 0012, 0101, and decoding
// them gives back the same map with no problems. Jerseys 0 and 99 are the two ends of the range.
TEST(JerseyNumbers, AreStoredInIdOrderSixBytesEach) {
    const JerseyMemory numbers = {{"0012", 7}, {"0003", 0}, {"0101", 99}};
    const auto bytes = joined({entry("0003", 0), entry("0012", 7), entry("0101", 99)});
    EXPECT_EQ(encodeJerseyNumbers(numbers), bytes);
    JerseyFileRead read = decodeJerseyNumbers(bytes);
    EXPECT_EQ(read.numbers, numbers);
    EXPECT_TRUE(read.problems.empty());
}

// Problems number entries from 1. Entry 2 is refused for its length byte 5 although its ID
// characters are digits. Entry 3 is refused for the letter in 00A3, entry 4 for jersey 120, and
// entry 5 because 0001 came earlier, so 0001 keeps 12. The tail {4,'0','0'} makes 6 x 6 + 3 = 39
// bytes, and that problem is listed after every entry problem.
TEST(JerseyNumbers, ADamagedFileKeepsItsSoundEntriesAndNamesTheRest) {
    const auto bytes = joined({entry("0001", 12),
                               entry("0002", 7, 5),
                               entry("00A3", 8),
                               entry("0004", 120),
                               entry("0001", 3),
                               entry("0005", 5),
                               {4, '0', '0'}});
    JerseyFileRead read = decodeJerseyNumbers(bytes);
    EXPECT_EQ(read.numbers, (JerseyMemory{{"0001", 12}, {"0005", 5}}));
    EXPECT_EQ(read.problems,
              (std::vector<std::string>{"entry 2: the ID is not four digits", "entry 3: the ID is not four digits",
                                        "entry 4: jersey 120 is not 0 to 99", "entry 5: ID 0001 is there twice",
                                        "39 bytes is not a whole number of 6-byte entries"}));
}

// IDs 0000 to 0100 are written with jersey i % 100, so 0100 would carry 0. Reading keeps the first
// 100 and drops 0100. Encoding the 101-entry map also stops at 100 entries, 600 bytes.
TEST(JerseyNumbers, OnlyTheFirstHundredEntriesCount) {
    std::vector<uint8_t> bytes;
    JerseyMemory many;
    for (int i = 0; i < 101; ++i) {
        // Room for four digits and the terminator snprintf writes.
        char id[5];
        std::snprintf(id, sizeof id, "%04d", i);
        auto e = entry(id, static_cast<uint8_t>(i % 100));
        bytes.insert(bytes.end(), e.begin(), e.end());
        many[id] = static_cast<uint8_t>(i % 100);
    }
    JerseyFileRead read = decodeJerseyNumbers(bytes);
    EXPECT_EQ(read.numbers.size(), 100u);
    EXPECT_FALSE(read.numbers.count("0100"));
    EXPECT_EQ(read.problems, (std::vector<std::string>{"101 entries, only the first 100 are read"}));
    EXPECT_EQ(encodeJerseyNumbers(many).size(), 600u);
}

// LineUp pairs run jersey, then ID. 0001 takes its line-up number 5 over the remembered 12, and
// 0002 keeps 7 because it is off the line-up but still on the roster. 0003 is new with 10, and
// 0009 is dropped because it is not on the roster.
TEST(JerseyNumbers, TheLineUpIsRememberedForPlayersStillOnTheRoster) {
    const JerseyMemory before = {{"0001", 12}, {"0002", 7}, {"0009", 4}};
    const LineUp lineUp = {{5, "0001"}, {10, "0003"}};
    const std::vector<std::string> roster = {"0001", "0002", "0003"};
    EXPECT_EQ(rememberLineUp(before, lineUp, roster), (JerseyMemory{{"0001", 5}, {"0002", 7}, {"0003", 10}}));
}

// Loading with no file yet returns ok and empties numbers, clearing the 0001 placed there first.
// After saving, the file holds exactly one six-byte record and no JERSEYS.XXX is left beside it.
TEST(JerseyNumbers, AreSavedAndLoadedThroughTheDataFolder) {
    LiveFolder folder;
    JerseyFileRead read;
    read.numbers = {{"0001", 1}};
    EXPECT_EQ(loadJerseyNumbers(folder.files, read), io::ok);
    EXPECT_TRUE(read.numbers.empty());
    ASSERT_EQ(saveJerseyNumbers(folder.files, {{"0002", 14}}), io::ok);
    EXPECT_EQ(folder.read("JERSEYS.V02"), entry("0002", 14));
    EXPECT_FALSE(folder.exists("JERSEYS.XXX"));
    ASSERT_EQ(loadJerseyNumbers(folder.files, read), io::ok);
    EXPECT_EQ(read.numbers, (JerseyMemory{{"0002", 14}}));

    // A write made to fail returns its code and leaves the earlier file as it was, byte for byte.
    folder.files.failNext(FileOp::write, io::writeError);
    EXPECT_EQ(saveJerseyNumbers(folder.files, {{"0003", 3}}), io::writeError);
    EXPECT_EQ(folder.read("JERSEYS.V02"), entry("0002", 14));
}

}  // namespace
}  // namespace ct
