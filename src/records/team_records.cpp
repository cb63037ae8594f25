/*
 * Converts the year-to-date and lifetime team records between their fixed file images and
 * TeamRecordTable, and keeps the category titles and measures that say what each category holds
 * and how its value is shown. A table's file is a run of equal-size categories, each laid out as
 * columns of recordPlaces ids, names, values and, for lifetime only, season labels.
 * loadTeamRecords reads both files whole and sets each category's entry threshold from its last
 * place; the program stops if a file cannot be opened. Every write replaces the whole file through
 * a temporary name, so no handle stays open between loads and saves.
 */
#include "records/team_records.h"

#include "data/file_set.h"
#include "data/io_error.h"
#include "platform/platform.h"
#include "screen/draw.h"
#include "screen/video.h"
#include "base/program.h"
#include "dialogs/team_files.h"
#include "dialogs/file_errors.h"

namespace ct {

namespace {

using namespace stat;

// Counter 0 stands for totalServes in measureValue, so serveAttempts counts every serve, and
// servePct and acePct, whose attempted counter is also 0, divide servesIn or aces by all serves.
constexpr RecordMeasure serveAttempts{0, 0, false};
constexpr RecordMeasure servePct{servesIn, 0, true};
constexpr RecordMeasure aceCount{aces, 0, false};
constexpr RecordMeasure acePct{aces, 0, true};
constexpr RecordMeasure pointCount{points, 0, false};
// pct takes its attempted counter attemptedShift places after the made one, so each made counter
// needs its attempted partner at that fixed distance in the stat line.
constexpr RecordMeasure count(int made) { return {made, 0, false}; }
constexpr RecordMeasure pct(int made) { return {made, made + attemptedShift, true}; }

// Bytes one category takes in the file; category c starts at c times this.
size_t categorySize(RecordTableKind kind) {
    return kind == RecordTableKind::lifetime ? lifetimeCategorySize : yearToDateCategorySize;
}

// Each field is a column of recordPlaces items, so place k's id sits at idNumbersAt plus k times
// idNumberSize and its value at valuesAt plus k times valueSize; the stored 16 bits are read back
// as a signed value. Season labels are read only when labels is set, as for lifetime tables.
RecordCategory decodeCategory(const uint8_t* at, bool labels) {
    RecordCategory category;
    for (size_t k = 0; k < recordPlaces; ++k) {
        RecordEntry& e = category.places[k];
        e.idNumber.decode(at + idNumbersAt + idNumberSize * k);
        e.name.decode(at + namesAt + nameSize * k);
        e.value = static_cast<int16_t>(readU16(at + valuesAt + valueSize * k));
        if (labels) e.seasonLabel.decode(at + labelsAt + labelSize * k);
    }
    return category;
}

// Mirror of decodeCategory: the same offsets, the signed value stored as its 16-bit pattern, and
// labels only when asked for.
void encodeCategory(const RecordCategory& category, bool labels, uint8_t* at) {
    for (size_t k = 0; k < recordPlaces; ++k) {
        const RecordEntry& e = category.places[k];
        e.idNumber.encode(at + idNumbersAt + idNumberSize * k);
        e.name.encode(at + namesAt + nameSize * k);
        writeU16(at + valuesAt + valueSize * k, static_cast<uint16_t>(e.value));
        if (labels) e.seasonLabel.encode(at + labelsAt + labelSize * k);
    }
}

// Name the new image is written under before it replaces the real file.
std::string tempNameOf(RecordTableKind kind) { return kind == RecordTableKind::lifetime ? "LIFE.XXX" : "YTD.XXX"; }

// Ends the program: the backdrop is redrawn with attribute 2, the main slot's colours, the message
// box names the missing file, and the cursor is shown again because showMessageBox hides it.
[[noreturn]] void stopRecordsMissing(const std::string& name) {
    fillBackdrop(2, 176);
    showMessageBox(name + " not found -- check original diskette or run INITIAL.EXE");
    showCursor();
    stopProgram(0);
}

// A file that cannot be opened is treated as missing and stops the program with its name; a later
// read error goes to CT_FAIL. openFailed is checked first because an open failure also returns a
// non-ok code.
void loadTableOrStop(TeamRecordTable& table) {
    bool openFailed = false;
    int code = readTeamRecordFile(table, &openFailed);
    if (openFailed) stopRecordsMissing(teamRecordFileName(table.kind));
    if (code != io::ok) CT_FAIL(code);
}

// The value held by each category's last place becomes that category's entry threshold.
void thresholdsFromLastPlace(TeamRecordTable& table) {
    for (int c = 0; c < categoryCount(table); ++c)
        table.entryThreshold[static_cast<size_t>(c)] = table.categories[static_cast<size_t>(c)].places.back().value;
}

}  // namespace

// Each title gives the heading, the value kind recordValueText shows it with (3 for counts here, 5
// for percentages) and the measure that derives the value.
const std::array<RecordTitle, yearToDateCategories> yearToDateTitles = {{
    {"Most Serve Attempts", 3, serveAttempts},
    {"Highest Serve Pct. (%)", 5, servePct},
    {"Most Aces", 3, aceCount},
    {"Highest Ace Pct. (%)", 5, acePct},
    {"Most Serve Receptions", 3, count(receptionsMade)},
    {"Highest Reception Pct. (%)", 5, pct(receptionsMade)},
    {"Most Blocks", 3, count(blocksMade)},
    {"Highest Blocking Pct. (%)", 5, pct(blocksMade)},
    {"Most Kills", 3, count(killsMade)},
    {"Highest Kill Pct. (%)", 5, pct(killsMade)},
    {"Most Dinks", 3, count(dinksMade)},
    {"Highest Dink Pct. (%)", 5, pct(dinksMade)},
    {"Most Digs", 3, count(digsMade)},
    {"Highest Dig Pct. (%)", 5, pct(digsMade)},
    {"Most Points scored on serve", 3, pointCount},
}};

// Each measure twice: the career category, then its season category.
const std::array<RecordTitle, lifetimeCategories> lifetimeTitles = {{
    {"Most Serve Attempts", 4, serveAttempts},
    {"Most Serve Attempts", 4, serveAttempts},
    {"Highest Serve Pct. (%)", 5, servePct},
    {"Highest Serve Pct. (%)", 5, servePct},
    {"Most Aces", 4, aceCount},
    {"Most Aces", 4, aceCount},
    {"Highest Ace Pct. (%)", 5, acePct},
    {"Highest Ace Pct. (%)", 5, acePct},
    {"Most Points on serve", 4, pointCount},
    {"Most Points on serve", 4, pointCount},
    {"Most Serve Receptions", 4, count(receptionsMade)},
    {"Most Serve Receptions", 4, count(receptionsMade)},
    {"Highest Reception Pct. (%)", 5, pct(receptionsMade)},
    {"Highest Reception Pct. (%)", 5, pct(receptionsMade)},
    {"Most Blocks", 4, count(blocksMade)},
    {"Most Blocks", 4, count(blocksMade)},
    {"Highest Blocking Pct. (%)", 5, pct(blocksMade)},
    {"Highest Blocking Pct. (%)", 5, pct(blocksMade)},
    {"Most Kills", 4, count(killsMade)},
    {"Most Kills", 4, count(killsMade)},
    {"Highest Kill Pct. (%)", 5, pct(killsMade)},
    {"Highest Kill Pct. (%)", 5, pct(killsMade)},
    {"Most Dinks", 4, count(dinksMade)},
    {"Most Dinks", 4, count(dinksMade)},
    {"Highest Dink Pct. (%)", 5, pct(dinksMade)},
    {"Highest Dink Pct. (%)", 5, pct(dinksMade)},
    {"Most Digs", 4, count(digsMade)},
    {"Most Digs", 4, count(digsMade)},
    {"Highest Dig Pct. (%)", 5, pct(digsMade)},
    {"Highest Dig Pct. (%)", 5, pct(digsMade)},
}};

int categoryCount(const TeamRecordTable& table) {
    return table.kind == RecordTableKind::lifetime ? lifetimeCategories : yearToDateCategories;
}

bool hasSeasonLabels(const TeamRecordTable& table) { return table.kind == RecordTableKind::lifetime; }

// With 1-based c, the even lifetime categories are the season halves of the pairs in
// lifetimeTitles; a year-to-date table has none.
bool isSeasonCategory(const TeamRecordTable& table, int c) {
    return hasSeasonLabels(table) && c >= 2 && c <= lifetimeCategories && c % 2 == 0;
}

const RecordTitle& recordTitle(const TeamRecordTable& table, int c) {
    // Out-of-range c falls back to category 1 instead of indexing outside the array.
    if (c < 1 || c > categoryCount(table)) c = 1;
    return hasSeasonLabels(table) ? lifetimeTitles[static_cast<size_t>(c - 1)]
                                  : yearToDateTitles[static_cast<size_t>(c - 1)];
}

// Counter 0 is not read from the stat line but computed by totalServes. A count is clamped to
// int16_t; a percentage comes from recordPercent, so servePct yields
// recordPercent(total[servesIn], totalServes(total)).
int16_t measureValue(const RecordMeasure& m, const StatLine& total) {
    auto counter = [&](int k) { return k == 0 ? totalServes(total) : int{total[k]}; };
    if (!m.percent) return clampToInt16(counter(m.made));
    return recordPercent(counter(m.made), counter(m.attempted));
}

bool isListedPlace(const RecordEntry& entry) { return entry.name.text() != emptyRecordName && entry.value != 0; }

// Walks the first listedPlaces places, skipping unlisted ones, and compares each with the next: an
// equal value lengthens the run of ties, a different one moves standing past the whole run. Values
// 50, 40, 40, 30 give standings 1, 2, 2, 4: after 50 standing becomes 2, the first 40 makes ties
// 2, and at the second 40 standing jumps to 4.
std::vector<RecordStanding> recordStandings(const RecordCategory& category) {
    std::vector<RecordStanding> standings;
    int standing = 1, ties = 1;
    for (int i = 1; i <= listedPlaces; ++i) {
        const RecordEntry& place = category.places[static_cast<size_t>(i - 1)];
        if (!isListedPlace(place)) continue;
        standings.push_back({i, standing});
        if (category.places[static_cast<size_t>(i)].value == place.value) {
            ++ties;
        } else {
            standing += ties;
            ties = 1;
        }
    }
    return standings;
}

// The season label is set only for lifetime entries, the only kind that stores one.
RecordEntry emptyRecordEntry(RecordTableKind kind) {
    RecordEntry e;
    e.idNumber.assign(emptyRecordId);
    e.name.assign(emptyRecordName);
    e.value = 0;
    if (kind == RecordTableKind::lifetime) e.seasonLabel.assign(emptySeasonLabel);
    return e;
}

// Every place of every category in the array is set to the empty entry for this kind.
TeamRecordTable emptyTeamRecordTable(RecordTableKind kind) {
    TeamRecordTable table{kind};
    for (auto& category : table.categories) category.places.fill(emptyRecordEntry(kind));
    return table;
}

TeamRecordState emptyTeamRecords() {
    TeamRecordState tables;
    tables.yearToDate = emptyTeamRecordTable(RecordTableKind::yearToDate);
    tables.lifetime = emptyTeamRecordTable(RecordTableKind::lifetime);
    return tables;
}

std::string teamRecordFileName(RecordTableKind kind) {
    return dataFileName(kind == RecordTableKind::lifetime ? "LIFE" : "YTD");
}

size_t teamRecordFileSize(RecordTableKind kind) {
    return kind == RecordTableKind::lifetime ? lifetimeFileSize : yearToDateFileSize;
}

// Categories lie end to end; only the first categoryCount are read, and lifetime ones carry season
// labels.
TeamRecordTable decodeTeamRecordTable(const uint8_t* bytes, RecordTableKind kind) {
    TeamRecordTable table{kind};
    const size_t size = categorySize(kind);
    for (int c = 0; c < categoryCount(table); ++c)
        table.categories[static_cast<size_t>(c)] =
            decodeCategory(bytes + size * static_cast<size_t>(c), hasSeasonLabels(table));
    return table;
}

std::vector<uint8_t> encodeTeamRecordTable(const TeamRecordTable& table) {
    // The vector starts zeroed at the full file size, so any bytes no category covers are written
    // as zeros.
    std::vector<uint8_t> bytes(teamRecordFileSize(table.kind));
    const size_t size = categorySize(table.kind);
    for (int c = 0; c < categoryCount(table); ++c)
        encodeCategory(table.categories[static_cast<size_t>(c)], hasSeasonLabels(table),
                       bytes.data() + size * static_cast<size_t>(c));
    return bytes;
}

// openFailed, when given, tells an open failure apart from a read failure; both return their code.
int readTeamRecordFile(TeamRecordTable& table, bool* openFailed) {
    if (openFailed) *openFailed = false;
    Files& files = platform().files();
    DosFile file;
    if (int code = files.openRead(teamRecordFileName(table.kind), file)) {
        if (openFailed) *openFailed = true;
        return code;
    }
    std::vector<uint8_t> bytes(teamRecordFileSize(table.kind));
    // The file is closed before the read result is checked, so a failed read does not leave it
    // open.
    int code = files.read(file, bytes.data(), bytes.size());
    files.close(file);
    if (code != io::ok) return code;
    // Decoding into a separate table and copying only categories leaves kind and entry thresholds
    // as they were.
    TeamRecordTable loaded = decodeTeamRecordTable(bytes.data(), table.kind);
    table.categories = loaded.categories;
    return io::ok;
}

// The player's file is already saved when the records are written, so a full
// disk is worth a retry; given up, the records can be remade from the files.
void writeTeamRecordFile(const TeamRecordTable& table) {
    // Loops until the replace succeeds: a failed rename goes to CT_FAIL, and any other failure is
    // reported before the replace is tried again with a fresh image.
    for (;;) {
        bool renameFailed = false;
        int code = platform().files().replace(teamRecordFileName(table.kind), tempNameOf(table.kind),
                                              encodeTeamRecordTable(table), &renameFailed);
        if (code == io::ok) return;
        if (renameFailed) CT_FAIL(code);
        reportIoError(code, "The team records were not saved: court-tally --rebuild-records remakes them");
    }
}

// The files are read whole and need no handle between saves: every save
// replaces them through a temporary file.
void loadTeamRecords(TeamRecordState& teamRecords) {
    // Both files are read before any threshold is set; a missing file ends the program, so
    // filesOpen is reached only once both loaded.
    loadTableOrStop(teamRecords.yearToDate);
    loadTableOrStop(teamRecords.lifetime);
    thresholdsFromLastPlace(teamRecords.yearToDate);
    thresholdsFromLastPlace(teamRecords.lifetime);
    teamRecords.filesOpen = true;
}

// No handles are held, so closing only clears the flag.
void closeTeamRecords(TeamRecordState& teamRecords) { teamRecords.filesOpen = false; }

// Only the categories are emptied, so entry thresholds stay as loaded; the empty image is written
// at once through replaceFile with the same temporary name.
void resetYearToDateRecords(TeamRecordState& teamRecords) {
    teamRecords.yearToDate.categories = emptyTeamRecordTable(RecordTableKind::yearToDate).categories;
    replaceFile(teamRecordFileName(RecordTableKind::yearToDate), tempNameOf(RecordTableKind::yearToDate),
                encodeTeamRecordTable(teamRecords.yearToDate));
}

// Year-to-date is written first; a failure there returns at once and the lifetime file is not
// attempted.
int writeEmptyRecordFiles() {
    for (RecordTableKind kind : {RecordTableKind::yearToDate, RecordTableKind::lifetime}) {
        int code = platform().files().replace(teamRecordFileName(kind), tempNameOf(kind),
                                              encodeTeamRecordTable(emptyTeamRecordTable(kind)));
        if (code != io::ok) return code;
    }
    return io::ok;
}

// Kind 5 is a percentage from formatRecordPercent; kinds 2 to 4 right-align to that many columns,
// others use width 0, and the text begins with one space. Kind 3 and value 7 give a space followed
// by rightAligned("7", 3).
std::string recordValueText(int kind, int value) {
    if (kind == 5) return formatRecordPercent(value);
    size_t width = (kind >= 2 && kind <= 4) ? static_cast<size_t>(kind) : 0;
    std::string text(1, ' ');
    return text.append(rightAligned(std::to_string(value), width));
}

// Writes at the current cursor in the current attribute.
void formatRecordValue(int kind, int value) { writeText(recordValueText(kind, value)); }

}  // namespace ct
