// A file that exists but cannot be read is reported with abort or retry; it
// is never taken for an empty file or for its end, which a later save would
// turn into lost players, matches or printer codes.
#include <gtest/gtest.h>

#include "data/player_file.h"
#include "data/roster.h"
#include "print/printer_definition.h"
#include "support/fixtures.h"
#include "support/harness.h"
#include "data/team.h"
#include "dialogs/team_files.h"

namespace ct {
namespace {

using test::Harness;

// Builds a header followed by records whose kill counts run from 1 to n, so after loading, slot n
// should hold n kills.
std::vector<uint8_t> playerFileWithMatches(int matches) {
    std::vector<uint8_t> bytes(46, 0);
    for (int i = 1; i <= matches; ++i) {
        MatchRecord m;
        m.date.assign("09/15/92");
        m.killsMade = static_cast<uint8_t>(i);
        auto record = encodeMatchRecord(m);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

struct Fault {
    const char* name;
    FileOp op;
    int code;
    const char* message;
};

// Each fault names the operation that fails once, the error code it fails with and the dialog text
// expected for it.
const Fault faults[] = {
    {"ReadError", FileOp::read, 100, "Disk read error"},
    {"DeviceReadFault", FileOp::read, 161, "Device read fault"},
    {"OpenDenied", FileOp::open, 5, "File access denied"},
};

// Lets gtest print a parameter by its name instead of its bytes.
void PrintTo(const Fault& f, std::ostream* out) { *out << f.name; }

class ReadFault : public ::testing::TestWithParam<Fault> {
protected:
    // The fault comes once; the dialog must show it, and R reads again.
    void inject(FileOp op) {
        h.machine.files().failNext(op, GetParam().code);
        h.pause(10).press("R");
    }
    void expectDialogShown() {
        // The message is expected centred on row 13: "Disk read error" has 15 characters and
        // starts at 40 - 7 = 33, and "File access denied" at 40 - 9 = 31.
        EXPECT_EQ(h.textAtKey(1, 40 - static_cast<int>(std::string(GetParam().message).size()) / 2, 13,
                              static_cast<int>(std::string(GetParam().message).size())),
                  GetParam().message);
        // The queued R must have been consumed by the dialog and not left waiting for later input.
        EXPECT_EQ(h.machine.pendingKeys(), 0u);
    }
    Harness h;
};

TEST_P(ReadFault, RosterIsReadAgainNotEmptied) {
    test::writeRoster(h, {{"0001", "ADAMS"}, {"0002", "BAKER"}});
    inject(GetParam().op);
    // Both entries must come back after the retry, not a roster cut short at the failed read.
    loadRoster(h.team.roster);
    expectDialogShown();
    ASSERT_EQ(h.team.roster.rosterCount, 2);
    EXPECT_EQ(h.team.roster.entries[1].name, "BAKER");
}

TEST_P(ReadFault, MatchesAreReadAgainNotCutShort) {
    test::writeRoster(h, {{"0012", "SMITH"}});
    loadRoster(h.team.roster);
    h.team.roster.currentPlayer = 1;
    h.writeFile("0012.V02", playerFileWithMatches(3));
    ASSERT_EQ(openCurrentPlayerFile(h.team), PlayerFileOpen::opened);
    inject(FileOp::read);  // the file is opened by the caller
    EXPECT_EQ(loadMatches(h.team), 3);
    expectDialogShown();
    // Slot 3 holding 3 kills shows that the third record was read whole after the retry.
    EXPECT_EQ(h.team.matchList.slots[3].killsMade, 3);
}

TEST_P(ReadFault, PrinterCodesAreKept) {
    // A byte of 254 means no code, so this file is generic except for the two bytes at 16 and 17.
    std::vector<uint8_t> custom(48, 254);
    custom[16] = 27;
    custom[17] = 69;
    h.writeFile("PRT.FDF", custom);
    inject(GetParam().op);
    PrinterDefinition printerDefinition = loadPrinterDefinition();
    expectDialogShown();
    // The file on disk must stay as written and must not be replaced by the generic 48-byte
    // default.
    EXPECT_EQ(h.readFile("PRT.FDF"), custom);
    EXPECT_EQ(printerDefinition.selectEmphasized, "\x1B" "E");
}

INSTANTIATE_TEST_SUITE_P(Faults, ReadFault, ::testing::ValuesIn(faults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerFileHeader, IsWrittenBackByteForByte) {
    Harness h;
    test::writeRoster(h, {{"0012", "SMITH"}});
    loadRoster(h.team.roster);
    h.team.roster.currentPlayer = 1;
    auto bytes = playerFileWithMatches(1);
    // Header bytes 0 and 17 now hold 200 and 217, past the 15 and 8 a match record allows, yet the
    // save must copy the header unchanged.
    for (size_t i = 0; i < 46; ++i) bytes[i] = static_cast<uint8_t>(200 + i);  // length bytes far past their fields
    h.writeFile("0012.V02", bytes);
    ASSERT_EQ(openCurrentPlayerFile(h.team), PlayerFileOpen::opened);
    ASSERT_EQ(loadMatches(h.team), 1);
    h.team.matchList.slots[1].killsMade = 9;
    h.team.matchList.editingExisting = true;
    ASSERT_TRUE(savePlayerFile(h.team));
    auto saved = h.readFile("0012.V02");
    ASSERT_EQ(saved.size(), 92u);
    EXPECT_EQ(std::vector<uint8_t>(saved.begin(), saved.begin() + 46), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 46));
    EXPECT_EQ(saved[46 + 34], 9);
}

}  // namespace
}  // namespace ct
