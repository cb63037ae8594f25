/*
 * Writes and reads the live match journal: a signature and version, a checked header record, then
 * one record per event, undo or saved player. readJournal plays the records into a fresh Tally
 * through record and undo, so each record must pass the same refusal rules as typing; the first
 * that is cut, fails its CRC or is refused ends the read, and validBytes marks where the good part
 * ends. JournalWriter keeps a copy of the whole file in memory and appends to the open file; when
 * the file may end in a partial record, it replaces the file with that copy instead.
 */
#include "live/tally_journal.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "data/file_set.h"
#include "platform/platform.h"

namespace ct {

namespace {

constexpr std::string_view signature = "CTLIVE";
// The six letters of the signature plus the two bytes of the version.
constexpr size_t signatureSize = 8;   // the letters and the version
// One type byte, two length bytes and four CRC bytes.
constexpr size_t recordOverhead = 7;  // type, length, check
// Opponent in 16 bytes from 0, date in 9 bytes from 16, season at 25 and the player count at 26.
constexpr size_t headerFixedSize = 27;
constexpr size_t placeSize = 5;
// Bounds the length field on reading, so a damaged length cannot claim more than a full line-up's
// header.
constexpr size_t largestPayload = headerFixedSize + placeSize * jerseyCount;
constexpr size_t eventSize = 4;

enum RecordType : uint8_t { headerRecord = 'H', eventRecord = 'E', undoRecord = 'U', savedRecord = 'P' };

// Little-endian, low byte first, as the layout in the header file gives it.
void putU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

uint16_t getU16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | (at[1] << 8)); }

uint32_t getU32(const uint8_t* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
           static_cast<uint32_t>(at[3]) << 24;
}

uint32_t checkOf(const uint8_t* at, size_t n) {
    // zlib's crc32 started from its initial value, so this is the plain CRC-32 of the n bytes.
    return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), at, static_cast<uInt>(n)));
}

std::vector<uint8_t> record(RecordType type, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> out{type};
    putU16(out, static_cast<uint16_t>(payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
    // The check covers the type and length bytes as well as the payload, so a damaged length is
    // caught too.
    putU32(out, checkOf(out.data(), out.size()));
    return out;
}

std::vector<uint8_t> headerPayload(const JournalHeader& h) {
    std::vector<uint8_t> p(headerFixedSize);
    h.opponent.encode(&p[0]);
    h.date.encode(&p[16]);
    p[25] = h.season;
    p[26] = static_cast<uint8_t>(h.lineUp.size());
    for (const auto& place : h.lineUp) {
        p.push_back(place.jersey);
        p.insert(p.end(), place.id.begin(), place.id.end());
    }
    return p;
}

std::optional<JournalHeader> decodeHeader(std::span<const uint8_t> p) {
    // The size test comes first, so p[26] is read only when it exists; then the size must match
    // the count exactly: with 3 players, 27 + 3*5 = 42 bytes.
    if (p.size() < headerFixedSize || p.size() != headerFixedSize + placeSize * p[26]) return std::nullopt;
    JournalHeader h;
    h.opponent.decode(&p[0]);
    h.date.decode(&p[16]);
    h.season = p[25];
    for (size_t at = headerFixedSize; at < p.size(); at += placeSize)
        h.lineUp.push_back({p[at], std::string(reinterpret_cast<const char*>(&p[at + 1]), 4)});
    // A line-up that validLineUp rejects makes the whole header unreadable.
    if (!validLineUp(h.lineUp)) return std::nullopt;
    return h;
}

std::array<uint8_t, eventSize> eventPayload(const TallyEvent& e) {
    // Team events leave zeros after the jersey; a gamesPlayed puts its sign in the third byte.
    std::array<uint8_t, eventSize> p{static_cast<uint8_t>(e.kind), e.jersey, 0, 0};
    if (e.kind == EventKind::touch && e.code < touchCodes.size()) {
        p[2] = static_cast<uint8_t>(touchCodes[e.code].letter);
        p[3] = static_cast<uint8_t>(touchCodes[e.code].mark);
    } else if (e.kind == EventKind::gamesPlayed) {
        p[2] = e.change > 0 ? '+' : '-';
    }
    return p;
}

std::optional<TallyEvent> decodeEvent(std::span<const uint8_t> p) {
    if (p.size() != eventSize || p[0] > static_cast<uint8_t>(EventKind::gamesPlayed)) return std::nullopt;
    TallyEvent e{static_cast<EventKind>(p[0]), p[1], 0, 0};
    if (e.kind == EventKind::touch) {
        const char letter = static_cast<char>(p[2]);
        auto code = touchCodeIndex(letter, static_cast<char>(p[3]));
        // touchCodeIndex upper-cases the letter, so a lower-case letter would still be found; it
        // is refused here so each code has one spelling.
        if (!code || letter < 'A' || letter > 'Z') return std::nullopt;
        e.code = *code;
    } else if (e.kind == EventKind::gamesPlayed) {
        if ((p[2] != '+' && p[2] != '-') || p[3] != 0) return std::nullopt;
        e.change = p[2] == '+' ? 1 : -1;
    } else if (p[1] != 0 || p[2] != 0 || p[3] != 0) {
        return std::nullopt;
    }
    // Written back, it must give the same bytes: one way to say each event.
    if (eventPayload(e) != std::array<uint8_t, eventSize>{p[0], p[1], p[2], p[3]}) return std::nullopt;
    return e;
}

struct RawRecord {
    uint8_t type = 0;
    std::span<const uint8_t> payload;
};

// The whole, unaltered record at the offset, or none.
std::optional<RawRecord> rawRecordAt(std::span<const uint8_t> bytes, size_t at) {
    // Seven bytes must remain before the length is even read; a record with an empty payload is
    // exactly seven bytes.
    if (bytes.size() - at < recordOverhead) return std::nullopt;
    const size_t length = getU16(&bytes[at + 1]);
    // Compared by subtracting from the size, so no sum of offsets can wrap.
    if (length > largestPayload || bytes.size() - at - recordOverhead < length) return std::nullopt;
    // The CRC sits right after the payload and covers the 3 + length bytes before it.
    if (getU32(&bytes[at + 3 + length]) != checkOf(&bytes[at], 3 + length)) return std::nullopt;
    return RawRecord{bytes[at], bytes.subspan(at + 3, length)};
}

// Plays one record into the match; false when it makes no sense there.
bool playRecord(JournalRead& read, const RawRecord& r) {
    switch (r.type) {
        case eventRecord: {
            auto event = decodeEvent(r.payload);
            // Tally::record applies the same refusal as typing, so an event that could not have
            // been typed at this point stops the read.
            return event && read.tally.record(*event);
        }
        case undoRecord:
            // An undo with a payload, or with no event left to take back, does not fit.
            return r.payload.empty() && read.tally.undo().has_value();
        case savedRecord: {
            std::string id(reinterpret_cast<const char*>(r.payload.data()), r.payload.size());
            const auto& lineUp = read.header.lineUp;
            const bool inLineUp = std::any_of(lineUp.begin(), lineUp.end(), [&](auto& p) { return p.id == id; });
            // An ID outside the header's line-up, or one already saved, stops the read.
            if (!inLineUp || std::find(read.saved.begin(), read.saved.end(), id) != read.saved.end()) return false;
            read.saved.push_back(id);
            return true;
        }
        default:
            return false;
    }
}

bool readStart(std::span<const uint8_t> bytes, JournalRead& read) {
    // The size test guards both the signature and the version, read from bytes 6 and 7.
    if (bytes.size() < signatureSize || !std::equal(signature.begin(), signature.end(), bytes.begin())) {
        read.problem = "not a live match journal";
        return false;
    }
    if (uint16_t version = getU16(&bytes[signature.size()]); version != journalVersion) {
        read.problem = "journal version " + std::to_string(version) + ", this program reads version 1";
        return false;
    }
    auto raw = rawRecordAt(bytes, signatureSize);
    // The first record must be a whole, checked header; anything else makes the journal unreadable
    // rather than cut short.
    auto header = raw && raw->type == headerRecord ? decodeHeader(raw->payload) : std::nullopt;
    if (!header) {
        read.problem = "the match's header is damaged";
        return false;
    }
    read.header = *header;
    read.tally = Tally(header->lineUp);
    // Everything up to the end of the header record is good so far.
    read.validBytes = signatureSize + recordOverhead + raw->payload.size();
    return true;
}

}  // namespace

std::string journalFileName() { return dataFileName("LIVE"); }

std::vector<uint8_t> encodeJournalStart(const JournalHeader& header) {
    std::vector<uint8_t> out(signature.begin(), signature.end());
    putU16(out, journalVersion);
    const auto h = record(headerRecord, headerPayload(header));
    out.insert(out.end(), h.begin(), h.end());
    return out;
}

std::vector<uint8_t> encodeEventRecord(const TallyEvent& event) {
    const auto p = eventPayload(event);
    return record(eventRecord, {p.begin(), p.end()});
}

std::vector<uint8_t> encodeUndoRecord() { return record(undoRecord, {}); }

std::vector<uint8_t> encodeSavedRecord(const std::string& id) { return record(savedRecord, {id.begin(), id.end()}); }

JournalRead readJournal(std::span<const uint8_t> bytes) {
    JournalRead read;
    if (!readStart(bytes, read)) return read;
    read.readable = true;
    // Each record is played before validBytes moves past it, so validBytes always ends on the last
    // record the Tally accepted.
    while (read.validBytes < bytes.size()) {
        auto raw = rawRecordAt(bytes, read.validBytes);
        if (!raw || !playRecord(read, *raw)) {
            read.stoppedEarly = true;
            // A whole record with a good CRC that the match refuses is told apart from bytes that
            // are cut or damaged.
            read.problem = "read up to record " + std::to_string(read.records) +
                           (raw ? ": the next one does not fit the match" : ": the rest is cut off or damaged");
            break;
        }
        read.validBytes += recordOverhead + raw->payload.size();
        ++read.records;
    }
    return read;
}

int JournalWriter::rewrite() {
    // The open handle is closed first, since the file it refers to is about to be replaced.
    if (file_.isOpen()) files_.close(file_);
    const std::string name = journalFileName();
    // The whole in-memory copy goes to disk through a temporary name; on failure torn_ keeps its
    // value, so the next append tries the rewrite again.
    if (int code = files_.replace(name, temporaryNameOf(name), bytes_)) return code;
    torn_ = false;
    if (int code = files_.openReadWrite(name, file_)) return code;
    // The handle is left at the end of the file, where appends go.
    return files_.seek(file_, bytes_.size());
}

int JournalWriter::start(const JournalHeader& header) {
    bytes_ = encodeJournalStart(header);
    // Set before the write, so that if this first rewrite fails, the next append writes the whole
    // file rather than appending to one that may be missing or partial.
    torn_ = true;
    return rewrite();
}

int JournalWriter::resume(std::span<const uint8_t> bytes, const JournalRead& read) {
    // A journal without its header is kept as it is for a look at it.
    if (!read.readable) return io::readError;
    // Clamped to the bytes given, so the copy never reads past them.
    const size_t valid = std::min(read.validBytes, bytes.size());
    bytes_.assign(bytes.begin(), bytes.begin() + static_cast<long>(valid));
    // Bytes after the last whole record are dropped by writing the file anew; a journal read to
    // its end is reopened for appending as it is.
    torn_ = valid != bytes.size();
    if (torn_) return rewrite();
    if (int code = files_.openReadWrite(journalFileName(), file_)) return code;
    return files_.seek(file_, bytes_.size());
}

int JournalWriter::append(const std::vector<uint8_t>& record) {
    const size_t before = bytes_.size();
    // The record joins the copy first, so a rewrite writes it along with the rest.
    bytes_.insert(bytes_.end(), record.begin(), record.end());
    if (torn_ || !file_.isOpen()) {
        const int code = rewrite();
        // The copy drops the record again, so it matches what the caller is told was kept.
        if (code != io::ok) bytes_.resize(before);
        return code;
    }
    // Seeking to the copy's old end writes over whatever a failed earlier write may have left past
    // it.
    int code = files_.seek(file_, before);
    if (code == io::ok) code = files_.write(file_, record.data(), record.size());
    if (code == io::ok) code = files_.flush(file_);
    if (code != io::ok) {
        // A record reported as not kept must not come back on a resume.
        bytes_.resize(before);
        torn_ = true;
        // Rewrites the file without this record; if that fails too, torn_ stays set and the next
        // append tries again. The caller gets the write's code, not the rewrite's.
        rewrite();
    }
    return code;
}

int JournalWriter::close() { return file_.isOpen() ? files_.close(file_) : io::ok; }

int JournalWriter::discard() {
    close();
    bytes_.clear();
    // A journal already gone counts as removed; the folder is then synced and that result
    // returned.
    if (int code = files_.erase(journalFileName()); code != io::ok && code != io::fileNotFound) return code;
    return files_.syncFolder();
}

}  // namespace ct
