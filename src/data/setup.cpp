/*
 * Reads and writes the 56-byte setup record: the season byte at 0, the next ID as 16 bits at 7, 11
 * colour bytes at 14, and the team name as length-prefixed text at 25. Encoding starts from the
 * raw bytes kept at decode, so bytes no field covers are written back as read. Start-up reads with
 * readSetupColours and loadSetupRecord, which return false when the file cannot be opened. The
 * utilities read-modify-write the record through openSetupFile and writeSetupRecordQuietly, and
 * the write replaces the file by way of the SETUP.XXX temporary name. Read failures after opening
 * go to CT_FAIL.
 */
#include "data/setup.h"

#include <algorithm>

#include <cstdio>
#include <vector>

#include "data/file_set.h"
#include "platform/platform.h"
#include "base/program.h"

namespace ct {

namespace {
constexpr size_t seasonOffset = 0;
constexpr size_t nextIdOffset = 7;
constexpr size_t coloursOffset = 14;
constexpr size_t teamNameOffset = 25;
}  // namespace

std::vector<uint8_t> setupFileImage(const SetupState& setup) {
    auto bytes = encodeSetupRecord(setup.record);
    return {bytes.begin(), bytes.end()};
}

SetupRecord decodeSetupRecord(const uint8_t* bytes) {
    SetupRecord r;
    std::copy(bytes, bytes + setupRecordSize, r.raw.begin());
    r.currentSeason = bytes[seasonOffset];
    r.nextId = readU16(bytes + nextIdOffset);
    std::copy(bytes + coloursOffset, bytes + coloursOffset + 11, r.colours.begin());
    r.teamName = readPascalText(bytes + teamNameOffset, teamNameCapacity);
    return r;
}

std::array<uint8_t, setupRecordSize> encodeSetupRecord(const SetupRecord& record) {
    std::array<uint8_t, setupRecordSize> out = record.raw;
    out[seasonOffset] = record.currentSeason;
    writeU16(out.data() + nextIdOffset, record.nextId);
    std::copy(record.colours.begin(), record.colours.end(), out.begin() + coloursOffset);
    writePascalText(out.data() + teamNameOffset, teamNameCapacity, record.teamName);
    return out;
}

std::string setupFileName() { return dataFileName("SETUP"); }

std::optional<SetupRecord> decodeSetupFile(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < setupRecordSize) return std::nullopt;
    return decodeSetupRecord(bytes.data());
}

bool readSetupColours(SetupState& setup) {
    DosFile file;
    Files& files = platform().files();
    if (files.openRead(setupFileName(), file) != 0) return false;
    // That is 26 bytes, up to and including the name's length byte at offset 25, which ends up
    // last in head.
    uint8_t head[coloursOffset + 11 + 1] = {};
    int code = files.read(file, head, sizeof head);
    uint8_t length = head[sizeof head - 1];
    // Clamping keeps the second read within the 30-byte name buffer.
    if (length > teamNameCapacity) length = teamNameCapacity;
    uint8_t name[teamNameCapacity] = {};
    // The name is read only when the first read succeeded, and the file is closed before either
    // failure is raised.
    if (code == 0) code = files.read(file, name, length);
    files.close(file);
    if (code != 0) CT_FAIL(code);
    std::copy_n(head + coloursOffset, setup.colourBytes.size(), setup.colourBytes.begin());
    setup.teamName.assign(reinterpret_cast<const char*>(name), length);
    return true;
}

bool loadSetupRecord(SetupState& setup) {
    DosFile file;
    Files& files = platform().files();
    if (files.openRead(setupFileName(), file) != 0) return false;
    uint8_t bytes[setupRecordSize] = {};
    int code = files.read(file, bytes, setupRecordSize);
    files.close(file);
    if (code != 0) CT_FAIL(code);
    setup.record = decodeSetupRecord(bytes);
    setup.currentSeason = setup.record.currentSeason;
    return true;
}

void openSetupFile(SetupState& setup) {
    std::vector<uint8_t> bytes;
    int code = platform().files().readAll(setupFileName(), bytes);
    std::optional<SetupRecord> record = decodeSetupFile(bytes);
    // A readError is overlooked when the bytes read still hold a whole record. Any other code, or
    // too few bytes, fails, and a zero code with too few bytes is reported as readError.
    if (code == io::readError && record) code = 0;
    if (code != 0 || !record) CT_FAIL(code != 0 ? code : io::readError);
    setup.record = *record;
}

int writeSetupRecordQuietly(const SetupState& setup) {
    return platform().files().replace(setupFileName(), setupTempName, setupFileImage(setup));
}

std::string seasonLabel(int season) {
    // The season is brought into 0 to 99 even when negative: -1 becomes 99 and gives "99-00",
    // while 26 gives "26-27". The label needs 6 of the 8 bytes.
    season = ((season % 100) + 100) % 100;
    char label[8];
    std::snprintf(label, sizeof label, "%02d-%02d", season, (season + 1) % 100);
    return label;
}

}  // namespace ct
