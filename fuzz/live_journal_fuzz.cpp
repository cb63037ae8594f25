// LIVE.V02: the live match journal, as raw bytes and, with the first byte
// odd, as records sealed with their right checks so that the fuzzer reaches
// the playing of the match rather than the checksums.
#include <zlib.h>

#include "fuzz_support.h"
#include "live/tally_journal.h"

using namespace ct;

namespace {

// The input's bytes as records: type, length byte, payload, each sealed.
std::vector<uint8_t> sealed(const uint8_t* data, size_t size) {
    // An eight-byte start, then the records.
    std::vector<uint8_t> out = {'C', 'T', 'L', 'I', 'V', 'E', 1, 0};
    // Each pass takes a type byte and a length byte; a lone last byte is dropped. The length is
    // cut to what remains: with 5 bytes at 0 and a length byte of 200, only 3 payload bytes are
    // taken.
    for (size_t at = 0; at + 2 <= size;) {
        const uint8_t type = data[at];
        const size_t length = std::min<size_t>(data[at + 1], size - at - 2);
        const size_t start = out.size();
        // Each record is laid out as type, length, a zero byte, then the payload.
        out.insert(out.end(), {type, static_cast<uint8_t>(length), 0});
        out.insert(out.end(), data + at + 2, data + at + 2 + length);
        // zlib's CRC-32 over the record from its type byte to the end of its payload.
        const auto check = static_cast<uint32_t>(crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start)));
        // The check is appended low byte first.
        for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(check >> shift));
        at += 2 + length;
    }
    return out;
}

// What the entry screen checks before a save holds for every player.
void expectSavable(const MatchRecord& r) {
    // Aces can exceed neither serves in nor points, and points cannot exceed serves in.
    fuzz::expect(r.aces <= r.servesIn && r.aces <= r.points && r.points <= r.servesIn, "serve counts out of order");
    fuzz::expect(r.receptionsMade <= r.receptionsAttempted && r.blocksMade <= r.blocksAttempted &&
                     r.killsMade <= r.killsAttempted && r.dinksMade <= r.dinksAttempted &&
                     r.digsMade <= r.digsAttempted,
                 "more made than attempted");
    for (uint8_t n : {r.servesIn, r.servesOut, r.receptionsAttempted, r.blocksAttempted, r.killsAttempted,
                      r.dinksAttempted, r.digsAttempted, r.fouls})
        fuzz::expect(n <= mostOfACount, "a count past what the entry form holds");
    fuzz::expect(r.games <= mostGames, "games past what the entry form holds");
}

void expectSameMatch(const JournalRead& a, const JournalRead& b) {
    // Two reads agree when their events and saved ids match.
    fuzz::expect(a.tally.events() == b.tally.events() && a.saved == b.saved, "the match reads back differently");
}

void check(std::span<const uint8_t> bytes) {
    JournalRead read = readJournal(bytes);
    fuzz::expect(read.validBytes <= bytes.size(), "read past the end");
    // The problem is empty exactly when the journal was readable and read to the end.
    fuzz::expect(read.problem.empty() == (read.readable && !read.stoppedEarly), "problem and result disagree");
    if (!read.readable) return;
    // Rereading only the bytes counted valid must reach their end and give the same match.
    JournalRead whole = readJournal(bytes.first(read.validBytes));
    fuzz::expect(!whole.stoppedEarly && whole.validBytes == read.validBytes, "whole records do not read whole");
    expectSameMatch(read, whole);
    // Writes the match anew from the header, then every event, then every saved id.
    auto again = encodeJournalStart(read.header);
    for (const auto& e : read.tally.events()) {
        auto r = encodeEventRecord(e);
        again.insert(again.end(), r.begin(), r.end());
    }
    for (const auto& id : read.saved) {
        auto r = encodeSavedRecord(id);
        again.insert(again.end(), r.begin(), r.end());
    }
    JournalRead rewritten = readJournal(again);
    fuzz::expect(!rewritten.stoppedEarly, "the match written anew does not read whole");
    expectSameMatch(read, rewritten);
    // Each lined-up player's counts must pass the checks the entry screen makes.
    for (const auto& place : read.header.lineUp) expectSavable(read.tally.countsOf(place.jersey));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An odd first byte selects sealing; that byte is not part of the records.
    if (size > 0 && (data[0] & 1)) {
        const auto bytes = sealed(data + 1, size - 1);
        check(bytes);
    } else {
        check({data, size});
    }
    return 0;
}
