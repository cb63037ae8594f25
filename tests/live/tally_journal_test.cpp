// The live match journal: its bytes, the match read back from it whole, cut
// or altered, and the writer through disk faults and a crash.
#include "live/tally_journal.h"

#include <gtest/gtest.h>

#include "live/live_folder.h"
#include "platform/platform.h"
#include "stats/stat_line.h"

namespace ct {
namespace {

using test::LiveFolder;

// The match used throughout; line parses against its line-up.
JournalHeader header() {
    JournalHeader h;
    h.opponent.assign("EAST HIGH");
    h.date.assign("09/15/26");
    h.season = 26;
    h.lineUp = {{12, "0001"}, {7, "0002"}};
    return h;
}

// value() throws on a refused line, so the helpers work only with accepted text.
TallyEvent line(const char* text) { return parseTallyLine(text, header().lineUp).event.value(); }

std::vector<uint8_t> bytesOf(std::initializer_list<int> values) { return {values.begin(), values.end()}; }

void append(std::vector<uint8_t>& to, const std::vector<uint8_t>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// A match with its undo and a player saved, as the writer puts it down.
std::vector<uint8_t> sampleJournal() {
    // Ten records: five events, an undo taking back the 12A, rally lost, game over, one game taken
    // off No. 7, and 0002 saved.
    auto bytes = encodeJournalStart(header());
    for (const char* text : {"12S", "7D", "+", "12S#", "12A"}) append(bytes, encodeEventRecord(line(text)));
    append(bytes, encodeUndoRecord());
    for (const char* text : {"-", "G"}) append(bytes, encodeEventRecord(line(text)));
    append(bytes, encodeEventRecord({EventKind::gamesPlayed, 7, 0, -1}));
    append(bytes, encodeSavedRecord("0002"));
    return bytes;
}

// Seven events stand after the undo. No. 12 has 2 points, the + on his serve and the ace. The game
// ends 2-1 after the -, so one game is won. No. 7 ends with no game because the last event takes
// his off.
void expectSampleMatch(const JournalRead& read) {
    EXPECT_EQ(read.header.opponent.text(), "EAST HIGH");
    EXPECT_EQ(read.header.date.text(), "09/15/26");
    EXPECT_EQ(read.header.season, 26);
    EXPECT_EQ(read.tally.events().size(), 7u);
    EXPECT_EQ(read.tally.countsOf(12).points, 2);
    EXPECT_EQ(read.tally.countsOf(12).games, 1);
    EXPECT_EQ(read.tally.countsOf(7).games, 0);
    EXPECT_EQ(read.tally.figures().gamesWon, 1);
    EXPECT_EQ(read.saved, (std::vector<std::string>{"0002"}));
}

// The byte after each record's letter is its payload length. The undo carries none and takes seven
// bytes; an event carries four and takes eleven.
TEST(TallyJournal, RecordsAreLaidDownByteForByte) {
    auto expected = bytesOf({'C', 'T', 'L', 'I', 'V', 'E', 1, 0, 'H', 37, 0, 9});
    for (char c : std::string("EAST HIGH      ")) expected.push_back(static_cast<uint8_t>(c));
    append(expected, bytesOf({8,   '0', '9', '/', '1', '5', '/', '2', '6',  26,   2,    12,  '0',
                              '0', '0', '1', 7,   '0', '0', '0', '2', 0xB2, 0xD6, 0x24, 0x15}));
    EXPECT_EQ(encodeJournalStart(header()), expected);
    EXPECT_EQ(encodeEventRecord(line("12A#")), bytesOf({'E', 4, 0, 0, 12, 'A', '#', 0xE4, 0x31, 0xD1, 0x52}));
    EXPECT_EQ(encodeEventRecord({EventKind::gamesPlayed, 7, 0, -1}),
              bytesOf({'E', 4, 0, 4, 7, '-', 0, 0x8B, 0x1C, 0xC9, 0xBA}));
    EXPECT_EQ(encodeUndoRecord(), bytesOf({'U', 0, 0, 0x49, 0x35, 0x36, 0x95}));
    EXPECT_EQ(encodeSavedRecord("0002"), bytesOf({'P', 4, 0, '0', '0', '0', '2', 0x9D, 0x0E, 0xF9, 0xE6}));
}

TEST(TallyJournal, AWholeJournalGivesTheMatchBack) {
    const auto bytes = sampleJournal();
    JournalRead read = readJournal(bytes);
    ASSERT_TRUE(read.readable) << read.problem;
    EXPECT_FALSE(read.stoppedEarly);
    EXPECT_EQ(read.problem, "");
    // validBytes is how far reading got, so a whole journal reads to its last byte.
    EXPECT_EQ(read.validBytes, bytes.size());
    EXPECT_EQ(read.records, 10);
    expectSampleMatch(read);
}

// Cut at every length: everything up to the last whole record, and a word
// that it stopped early unless the cut falls between two records.
TEST(TallyJournal, ACutJournalIsReadUpToItsLastWholeRecord) {
    // The same sample is cut at every length from empty to whole.
    const auto bytes = sampleJournal();
    const size_t headerEnd = encodeJournalStart(header()).size();
    std::vector<size_t> ends = {headerEnd};
    // Finds each record's end from that same length byte: seven plus the payload length.
    for (size_t at = headerEnd; at < bytes.size();) ends.push_back(at += 7 + bytes[at + 1]);
    for (size_t n = 0; n <= bytes.size(); ++n) {
        // A view of the first n bytes.
        JournalRead read = readJournal({bytes.data(), n});
        if (n < headerEnd) {
            EXPECT_FALSE(read.readable) << n;
            EXPECT_NE(read.problem, "") << n;
            continue;
        }
        // upper_bound finds the first end past n, and prev steps back to the last end at or before
        // n. ends starts with the header's end, at most n here, so prev stays in range. A cut
        // three bytes into the first event gives the header's end.
        const size_t lastWhole = *std::prev(std::upper_bound(ends.begin(), ends.end(), n));
        ASSERT_TRUE(read.readable) << n;
        EXPECT_EQ(read.validBytes, lastWhole) << n;
        EXPECT_EQ(read.stoppedEarly, n != lastWhole) << n;
        EXPECT_EQ(read.problem.empty(), n == lastWhole) << n;
    }
}

// Any byte changed anywhere: the header lost, or the records before the
// changed one read and the stop reported.
TEST(TallyJournal, AnAlteredByteStopsTheReadingAtItsRecord) {
    // Every byte is altered in turn, three ways.
    const auto bytes = sampleJournal();
    const size_t headerEnd = encodeJournalStart(header()).size();
    for (size_t at = 0; at < bytes.size(); ++at) {
        // Low bit, high bit and every bit of the byte.
        for (uint8_t flip : {0x01, 0x80, 0xFF}) {
            auto altered = bytes;
            altered[at] ^= flip;
            JournalRead read = readJournal(altered);
            if (at < headerEnd) {
                EXPECT_FALSE(read.readable) << at;
                continue;
            }
            EXPECT_TRUE(read.stoppedEarly) << at;
            // Records before the altered one may be kept, but the byte read never reaches the
            // altered one.
            EXPECT_LE(read.validBytes, at) << at;
        }
    }
}

// Each bad record follows a 7S and a save of 0001. Reading stops right before it and never reaches
// the + after it, so only the 7S stands.
TEST(TallyJournal, RecordsThatDoNotFitTheMatchEndTheReading) {
    struct Case {
        const char* what;
        std::vector<uint8_t> record;
    };
    // No. 44 is outside the line-up, 12S serves while the 7S rally is open, and 0001 is saved
    // again. 0009 is not in the line-up, and Z is no known record letter.
    const Case cases[] = {
        {"a player not in the line-up", encodeEventRecord(touchEvent(44, 'S', noMark))},
        {"a serve in the middle of a rally", encodeEventRecord(line("12S"))},
        {"a player saved twice", encodeSavedRecord("0001")},
        {"a player saved who is not in the line-up", encodeSavedRecord("0009")},
        {"an unknown record", bytesOf({'Z', 0, 0, 0x74, 0x72, 0x6A, 0x9E})},
    };
    for (const Case& c : cases) {
        auto bytes = encodeJournalStart(header());
        append(bytes, encodeEventRecord(line("7S")));
        append(bytes, encodeSavedRecord("0001"));
        const size_t before = bytes.size();
        append(bytes, c.record);
        append(bytes, encodeEventRecord(line("+")));
        JournalRead read = readJournal(bytes);
        EXPECT_TRUE(read.stoppedEarly) << c.what;
        EXPECT_EQ(read.validBytes, before) << c.what;
        EXPECT_EQ(read.tally.events().size(), 1u) << c.what;
    }
    // An undo with nothing before it to take back also stops the reading.
    auto undoAtStart = encodeJournalStart(header());
    append(undoAtStart, encodeUndoRecord());
    EXPECT_TRUE(readJournal(undoAtStart).stoppedEarly);
}

TEST(TallyJournal, OnlyAJournalOfThisVersionIsRead) {
    auto bytes = sampleJournal();
    EXPECT_EQ(readJournal({}).problem, "not a live match journal");
    bytes[0] = 'X';
    EXPECT_EQ(readJournal(bytes).problem, "not a live match journal");
    bytes = sampleJournal();
    // Byte 6 holds the version, and a journal of another version is not read at all.
    bytes[6] = 2;
    EXPECT_EQ(readJournal(bytes).problem, "journal version 2, this program reads version 1");
    EXPECT_FALSE(readJournal(bytes).readable);
}

TEST(TallyJournal, TheWriterPutsEachRecordOnTheDiskAsItGoes) {
    LiveFolder folder;
    JournalWriter writer(folder.files);
    ASSERT_EQ(writer.start(header()), io::ok);
    // Flushes made by start are set aside, so the count below is one per appended record, ten in
    // all.
    const int flushes = folder.files.operations(FileOp::fsync);
    for (const char* text : {"12S", "7D", "+", "12S#", "12A"}) ASSERT_EQ(writer.appendEvent(line(text)), io::ok);
    ASSERT_EQ(writer.appendUndo(), io::ok);
    for (const char* text : {"-", "G"}) ASSERT_EQ(writer.appendEvent(line(text)), io::ok);
    ASSERT_EQ(writer.appendEvent({EventKind::gamesPlayed, 7, 0, -1}), io::ok);
    ASSERT_EQ(writer.appendSaved("0002"), io::ok);
    EXPECT_EQ(folder.files.operations(FileOp::fsync) - flushes, 10);
    // The writer's file is byte for byte what the encode functions give.
    EXPECT_EQ(folder.read("LIVE.V02"), sampleJournal());
    EXPECT_EQ(writer.discard(), io::ok);
    EXPECT_FALSE(folder.exists("LIVE.V02"));
}

// A failed write or flush reports its code; the journal still reads whole up
// to the record before, and the next append stores that one record once.
TEST(TallyJournal, AFailedAppendLeavesTheJournalWholeAndTheNextOnePutsItRight) {
    // The second failure is the putting right itself.
    const std::pair<FileOp, int> faults[] = {{FileOp::write, 1}, {FileOp::fsync, 1}, {FileOp::write, 2}};
    // Each fault gets a new folder and writer.
    for (auto [op, times] : faults) {
        LiveFolder folder;
        JournalWriter writer(folder.files);
        ASSERT_EQ(writer.start(header()), io::ok);
        ASSERT_EQ(writer.appendEvent(line("12S")), io::ok);
        // Queues the fault, or two of them, ahead of the 7D append.
        for (int i = 0; i < times; ++i) folder.files.failNext(op, io::writeError);
        EXPECT_EQ(writer.appendEvent(line("7D")), io::writeError);
        // The file still reads as just the 12S event after the failed append.
        JournalRead read = readJournal(folder.read("LIVE.V02"));
        EXPECT_EQ(read.tally.events().size(), 1u);
        // The same 7D is sent again. The events read afterwards hold it once, with nothing torn
        // between.
        ASSERT_EQ(writer.appendEvent(line("7D")), io::ok);
        ASSERT_EQ(writer.appendEvent(line("+")), io::ok);
        read = readJournal(folder.read("LIVE.V02"));
        EXPECT_FALSE(read.stoppedEarly);
        EXPECT_EQ(read.tally.events(), (std::vector<TallyEvent>{line("12S"), line("7D"), line("+")}));
    }
}

// Power cut halfway through a record: the match stands as before it, and
// goes on from there with the torn end dropped.
TEST(TallyJournal, ACrashInAnAppendLosesOnlyThatRecord) {
    // One folder serves the crashed writer and the one that resumes after it.
    LiveFolder folder;
    {
        JournalWriter writer(folder.files);
        ASSERT_EQ(writer.start(header()), io::ok);
        for (const char* text : {"12S", "7D", "+", "12S#", "12A"}) ASSERT_EQ(writer.appendEvent(line(text)), io::ok);
        // crashAt makes a write during the undo end the process with crashExitCode.
        folder.files.crashAt(FileOp::write, 1);
        // EXPECT_EXIT runs the undo in a child process, so the torn bytes reach the shared file
        // while this process and its writer carry on. The fault set before the child started is
        // still set here and is cleared before anything else writes.
        EXPECT_EXIT(writer.appendUndo(), testing::ExitedWithCode(crashExitCode), "");
        folder.files.clearFaults();
    }
    auto bytes = folder.read("LIVE.V02");
    JournalRead read = readJournal(bytes);
    ASSERT_TRUE(read.readable);
    EXPECT_TRUE(read.stoppedEarly);
    EXPECT_EQ(read.tally.events().size(), 5u);
    // The torn undo's bytes are still in the file, past validBytes.
    EXPECT_LT(read.validBytes, bytes.size());

    JournalWriter writer(folder.files);
    // resume takes the match read and drops the torn end. The undo is then written again where it
    // belongs, and the file ends up identical to sampleJournal.
    ASSERT_EQ(writer.resume(bytes, read), io::ok);
    ASSERT_EQ(writer.appendUndo(), io::ok);
    for (const char* text : {"-", "G"}) ASSERT_EQ(writer.appendEvent(line(text)), io::ok);
    ASSERT_EQ(writer.appendEvent({EventKind::gamesPlayed, 7, 0, -1}), io::ok);
    ASSERT_EQ(writer.appendSaved("0002"), io::ok);
    EXPECT_EQ(folder.read("LIVE.V02"), sampleJournal());
    expectSampleMatch(readJournal(folder.read("LIVE.V02")));
}

TEST(TallyJournal, AnUnreadableJournalIsNotWrittenOver) {
    LiveFolder folder;
    auto bytes = sampleJournal();
    // Byte 20 lies in the header's opponent text, which makes the whole journal unreadable.
    bytes[20] ^= 1;
    folder.write("LIVE.V02", bytes);
    JournalWriter writer(folder.files);
    // resume refuses with readError, and the unreadable file is left exactly as it was, not
    // replaced by a new journal.
    EXPECT_EQ(writer.resume(bytes, readJournal(bytes)), io::readError);
    EXPECT_EQ(folder.read("LIVE.V02"), bytes);
}

}  // namespace
}  // namespace ct
