// The journal of a live match, "LIVE.V02" in the data folder: the match's
// header, then every event, undo and player saved, each on the disk before
// the screen shows it, so that a match cut short goes on where it stood.
//
// Layout, little-endian: the signature "CTLIVE" and a 16-bit version (1),
// then records of
//   type (1 byte) | payload length (16 bits) | payload | CRC-32 of the three before (32 bits)
// 'H' header, first and once: opponent (length byte + 15), date (length byte
//     + 8, MM/DD/YY), season, player count n (0 to 100), then n times jersey
//     (1 byte) and ID (4 digits)
// 'E' event: kind (0 touch, 1 rally won, 2 rally lost, 3 game over, 4 games
//     played), jersey, then for a touch its skill letter and mark ('#', '='
//     or 0), for games played '+' or '-' and 0, otherwise 0 and 0
// 'U' the last event taken back, no payload
// 'P' a player's match saved: his ID (4 digits)
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/match_record.h"
#include "live/line_up.h"
#include "live/tally.h"
#include "platform/files.h"

namespace ct {

constexpr uint16_t journalVersion = 1;

std::string journalFileName();

struct JournalHeader {
    FixedText<15> opponent;  // as the entry screen stores it
    FixedText<8> date;
    uint8_t season = 0;
    LineUp lineUp;
};

std::vector<uint8_t> encodeJournalStart(const JournalHeader& header);  // signature and header record
std::vector<uint8_t> encodeEventRecord(const TallyEvent& event);
std::vector<uint8_t> encodeUndoRecord();
std::vector<uint8_t> encodeSavedRecord(const std::string& id);

// A journal read back and played: everything up to the first record that is
// cut, damaged or makes no sense for the match, and whether there was more.
struct JournalRead {
    bool readable = false;  // the signature and the header are whole
    bool stoppedEarly = false;
    std::string problem;  // why it is unreadable or where it stopped; empty when whole
    JournalHeader header;
    Tally tally;
    std::vector<std::string> saved;  // IDs in the order saved
    size_t validBytes = 0;           // the whole records, from the start of the file
    int records = 0;                 // after the header
};
JournalRead readJournal(std::span<const uint8_t> bytes);

// Appends to the journal, each record flushed to the disk before it returns.
// The results are the file layer's codes; after a failure the journal on the
// disk holds every record before it, and the next append puts the file right.
class JournalWriter {
public:
    explicit JournalWriter(Files& files) : files_(files) {}
    ~JournalWriter() { close(); }
    JournalWriter(const JournalWriter&) = delete;
    JournalWriter& operator=(const JournalWriter&) = delete;

    // A new journal of the header alone, in place whole (replacing any).
    int start(const JournalHeader& header);
    // Goes on with the journal read back, dropping what follows its whole
    // records; an unreadable one is left alone (readError).
    int resume(std::span<const uint8_t> bytes, const JournalRead& read);
    int appendEvent(const TallyEvent& event) { return append(encodeEventRecord(event)); }
    int appendUndo() { return append(encodeUndoRecord()); }
    int appendSaved(const std::string& id) { return append(encodeSavedRecord(id)); }
    int close();
    // Closes and removes the journal: the match is over or discarded.
    int discard();

private:
    int append(const std::vector<uint8_t>& record);
    int rewrite();

    Files& files_;
    DosFile file_;
    std::vector<uint8_t> bytes_;  // the journal as on the disk
    bool torn_ = false;           // the file may end in part of a record
};

}  // namespace ct
