/*
 * Checks a team data folder file by file and collects each problem as an error or a warning,
 * without changing anything. checkDataFolder runs the checks in a fixed order: the setup record
 * supplies the season and the next ID number, the roster is measured against that number, the
 * player files are read for each roster entry, and the folder listing, record tables, printer
 * lists and live-match files follow. Last, the record tables are rebuilt from the player files and
 * compared with the stored ones. checkFileContents runs the check for a single file's bytes
 * without a folder, and printFolderCheck prints the findings and returns 1 when any of them is an
 * error.
 */
#include "cli/folder_check.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include "team/team_folder.h"
#include "data/file_set.h"
#include "data/match_record.h"
#include "data/roster.h"
#include "data/setup.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "base/text.h"
#include "live/jersey_numbers.h"
#include "live/tally_journal.h"
#include "platform/platform.h"
#include "print/printer_catalog.h"
#include "print/printer_definition.h"
#include "records/record_update.h"
#include "records/team_records.h"

namespace ct {

namespace {

// The highest season a setup or match record may hold; a setup season above it also keeps
// checkDataFolder from comparing the records with the player files.
constexpr int highestSeason = 99;
// The next ID number of a setup file that could not be read: no roster entry
// is measured against it.
constexpr uint16_t unknownNextId = 0xFFFF;

// Text from inside the files as the terminal may show it: code page 437 as
// UTF-8, control bytes escaped, so that a damaged name cannot drive the
// terminal.
std::string shown(std::string_view text) {
    std::string out;
    for (char c : text) {
        auto byte = static_cast<uint8_t>(c);
        // Control bytes and 0x7F are escaped; every other byte, 0x80 and up included, is mapped
        // through code page 437, so one byte may become several UTF-8 bytes.
        out += byte < 0x20 || byte == 0x7F ? escapedByte(byte) : cp437::toUtf8(byte);
    }
    return out;
}

// A name from the folder's listing: anything but printable ASCII escaped.
std::string shownFileName(std::string_view name) {
    std::string out;
    for (char c : name) {
        auto byte = static_cast<uint8_t>(c);
        // Unlike shown, bytes from 0x7F up are escaped too, since listing names are not mapped
        // from code page 437.
        out += byte < 0x20 || byte >= 0x7F ? escapedByte(byte) : std::string(1, c);
    }
    return out;
}

// Keeps the findings in the order the checks run; the third field is true for a warning and false
// for an error, and only errors make printFolderCheck return 1.
struct Checker {
    Files& files;
    std::vector<FolderFinding> findings;

    void error(const std::string& file, const std::string& text) { findings.push_back({file, text, false}); }
    void warn(const std::string& file, const std::string& text) { findings.push_back({file, text, true}); }
    // The file's bytes; nullopt when it is not there or cannot be read.
    std::optional<std::vector<uint8_t>> read(const std::string& name, bool required) {
        std::vector<uint8_t> bytes;
        int code = files.readAll(name, bytes);
        if (code == io::ok) return bytes;
        // A missing file is an error only when it is required; any other read failure is always an
        // error. Either way the caller gets nullopt and skips that file's checks.
        if (code == io::fileNotFound) {
            if (required) error(name, "missing");
        } else {
            error(name, "cannot be read: " + plainReason(code));
        }
        return std::nullopt;
    }
};

// The id and name come from the roster entry; matches keeps the whole file, header record at index
// 0 included, for the records comparison.
struct Player {
    std::string id;
    std::string name;
    std::vector<uint8_t> matches;  // the player file as read
};

std::string sizeText(size_t size) { return "size " + std::to_string(size); }

// A length equal to the capacity is accepted; only a larger one is reported, e.g. 16 in a 15-byte
// opponent field.
void checkLength(Checker& c, const std::string& file, const std::string& where, uint8_t length, size_t capacity) {
    if (length > capacity)
        c.error(file, where + ": length byte " + std::to_string(length) + " is past its field of " +
                          std::to_string(capacity));
}

// The setup record's season, or -1 when the file is unusable.
int checkSetupBytes(Checker& c, const std::vector<uint8_t>& bytes, uint16_t& nextId) {
    const std::string name = setupFileName();
    if (bytes.size() != setupRecordSize)
        c.error(name, sizeText(bytes.size()) + ", should be " + std::to_string(setupRecordSize));
    std::optional<SetupRecord> record = decodeSetupFile(bytes);
    // A wrong size is reported, yet decoding is still tried; the season is -1 only when
    // decodeSetupFile gives nothing.
    if (!record) return -1;
    const SetupRecord& r = *record;
    if (r.currentSeason > highestSeason) c.error(name, "season " + std::to_string(r.currentSeason) + " is above 99");
    // The byte at offset 25 is taken as the length of the school/team name.
    checkLength(c, name, "school/team name", r.raw[25], teamNameCapacity);
    if (r.nextId == 0) c.error(name, "next ID number is 0");
    // A next ID number of 0 is still passed on, so every roster entry then also fails the "not
    // below" check.
    nextId = r.nextId;
    return r.currentSeason;
}

// The setup file is required. When it is missing, nextId stays at unknownNextId, which is above
// any four-digit ID, so no roster entry fails the range check.
int checkSetup(Checker& c, uint16_t& nextId) {
    auto bytes = c.read(setupFileName(), true);
    return bytes ? checkSetupBytes(c, *bytes, nextId) : -1;
}

// An ID counts as four digits exactly when playerFileName gives a file name for it.
bool fourDigits(const std::string& id) { return playerFileName(id).has_value(); }

void checkRosterEntry(Checker& c, const RosterEntry& e, int index, uint16_t nextId, std::set<std::string>& seen) {
    const std::string name = rosterFileName();
    const std::string where = "entry " + std::to_string(index);
    // raw[0] and raw[5] are the length bytes of the ID and name fields.
    checkLength(c, name, where + " ID number", e.raw[0], 4);
    checkLength(c, name, where + " name", e.raw[5], playerNameCapacity);
    if (!fourDigits(e.id)) {
        c.error(name, where + ": ID number \"" + shown(e.id) + "\" is not four digits");
        // The checks below need a numeric ID for std::stoi, so a malformed one ends the entry's
        // checks here.
        return;
    }
    // The first occurrence stays in seen, so each later copy of the same ID is reported once.
    if (!seen.insert(e.id).second) c.error(name, where + ": ID number " + e.id + " is on the roster twice");
    // With a next ID number of 42, the ID "0042" is reported and "0041" passes.
    if (std::stoi(e.id) >= nextId)
        c.error(name, where + ": ID number " + e.id + " is not below the next ID number " + std::to_string(nextId));
    // Only 0 and 1 are accepted.
    if (e.activeByte > 1) c.error(name, where + ": active byte " + std::to_string(e.activeByte));
}

std::vector<RosterEntry> checkRosterBytes(Checker& c, const std::vector<uint8_t>& bytes, uint16_t nextId) {
    const std::string name = rosterFileName();
    if (bytes.size() % rosterEntrySize != 0)
        c.error(name, sizeText(bytes.size()) + " is not a whole number of 32-byte entries");
    std::vector<RosterEntry> entries = decodeRosterFile(bytes);
    // The surplus is reported once, then cut off, so only the entries that are read get checked
    // and passed on to the player-file checks.
    if (entries.size() > rosterCapacity) c.error(name, std::to_string(entries.size()) + " entries, only 100 are read");
    if (entries.size() > rosterCapacity) entries.resize(rosterCapacity);
    std::set<std::string> seen;
    for (size_t i = 0; i < entries.size(); ++i) checkRosterEntry(c, entries[i], static_cast<int>(i + 1), nextId, seen);
    return entries;
}

std::vector<RosterEntry> checkRoster(Checker& c, uint16_t nextId) {
    // The roster is not required: without it there is no finding and no entries, so no player file
    // is opened and checkStrayFiles warns about every player file in the folder.
    auto bytes = c.read(rosterFileName(), false);
    return bytes ? checkRosterBytes(c, *bytes, nextId) : std::vector<RosterEntry>{};
}

// bytes points at one match record, whose opponent length sits at offset 0 and date length at
// offset 17; lastKey carries the previous match's date key from call to call.
void checkMatch(Checker& c, const std::string& file, const uint8_t* bytes, int number, int32_t& lastKey) {
    const std::string where = "match " + std::to_string(number);
    checkLength(c, file, where + " opponent", bytes[0], 15);
    checkLength(c, file, where + " date", bytes[17], 8);
    MatchRecord m = decodeMatchRecord(bytes);
    if (m.season > highestSeason) c.error(file, where + ": season " + std::to_string(m.season) + " is above 99");
    // The entry screen refuses to save such a match again until its date is mended.
    if (m.season <= highestSeason && !dateFitsSeason(m.date.text(), m.season))
        c.warn(file, where + ": the date " + shown(m.date.text()) + " is in neither year of season " +
                         seasonLabel(m.season));
    int32_t key = dateKey(m.date.text());
    // The first match is never compared; equal keys pass, and only a key smaller than the previous
    // match's is out of order.
    if (number > 1 && key < lastKey) c.error(file, where + ": out of date order");
    lastKey = key;
}

void checkPlayerFile(Checker& c, const std::string& file, const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) c.error(file, "empty: not even the header record");
    if (bytes.size() % matchRecordSize != 0)
        c.error(file, sizeText(bytes.size()) + " is not a whole number of 46-byte records");
    // Integer division drops a trailing partial record, which the size check above has already
    // reported.
    size_t records = bytes.size() / matchRecordSize;
    if (records > static_cast<size_t>(playerFileMaxRecords))
        c.error(file, std::to_string(records) + " records, only 500 are read");
    records = std::min<size_t>(records, playerFileMaxRecords);
    int32_t lastKey = 0;
    // Starting at 1 skips the header record, so matches are numbered from 1.
    for (size_t i = 1; i < records; ++i)
        checkMatch(c, file, bytes.data() + i * matchRecordSize, static_cast<int>(i), lastKey);
}

std::vector<Player> checkPlayerFiles(Checker& c, const std::vector<RosterEntry>& roster) {
    std::vector<Player> players;
    for (const auto& e : roster) {
        auto file = playerFileName(e.id);
        // Entries with a malformed ID were already reported by checkRosterEntry.
        if (!file) continue;
        auto bytes = c.read(*file, false);
        if (!bytes) {
            // A read failure other than "not found" was reported by read, so a file that exists
            // gets no second finding.
            if (!c.files.exists(*file)) c.error(*file, "missing for " + e.id + " " + shown(e.name) + " on the roster");
            continue;
        }
        checkPlayerFile(c, *file, *bytes);
        // The file is kept even when it holds errors, so it still feeds the records comparison.
        players.push_back({e.id, e.name, std::move(*bytes)});
    }
    return players;
}

// Names in the folder, for the files no roster or table names.
std::vector<std::string> folderNames(const Files& files) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error_code overloads, a folder that cannot be listed yields an empty list and no
    // finding; sorting puts the warnings in name order.
    for (const auto& item : std::filesystem::directory_iterator(files.directory(), ec))
        if (item.is_regular_file(ec)) names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// An unlisted player file without a match is what an addition that did not
// finish leaves; the rebuild clears those.
std::string unlistedHint(Checker& c, const std::string& name) {
    std::vector<uint8_t> bytes;
    // The hint is given only for a readable file of at most one record, the header alone; any
    // other file gets an empty suffix.
    if (c.files.readAll(name, bytes) != io::ok || bytes.size() > matchRecordSize) return "";
    return "; it holds no match, and court-tally --rebuild-records removes it";
}

void checkStrayFiles(Checker& c, const std::vector<RosterEntry>& roster) {
    std::set<std::string> onRoster;
    for (const auto& e : roster) onRoster.insert(e.id);
    for (const auto& name : folderNames(c.files)) {
        // The stem is everything before the first dot, or the whole name when there is none.
        std::string stem = name.substr(0, name.find('.'));
        // The ".XXX" suffix is compared case-sensitively.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".XXX") == 0)
            c.warn(shownFileName(name), "left over from a save that did not finish; court-tally --rebuild-records "
                                        "removes it");
        else if (playerFileName(stem) && name == *playerFileName(stem) && !onRoster.count(stem))
            c.warn(name, "player file of ID number " + stem + ", who is not on the roster" + unlistedHint(c, name));
    }
}

// An unfinished live match is a state the program leaves on purpose: a
// warning, as is a journal cut by a crash; one without its header is damage.
void checkJournalBytes(Checker& c, const std::vector<uint8_t>& bytes) {
    const std::string name = journalFileName();
    const JournalRead read = readJournal(bytes);
    // A journal that cannot be read is an error and ends the check; a readable one always brings a
    // warning, because its presence means a live match is still unfinished.
    if (!read.readable) {
        c.error(name, "the live match's journal cannot be read: " + read.problem);
        return;
    }
    std::string opponent(read.header.opponent.text());
    // Strips the trailing blanks of the fixed-width field; for an all-blank opponent
    // find_last_not_of gives npos, npos + 1 is 0, and the whole text is erased.
    opponent.erase(opponent.find_last_not_of(' ') + 1);
    c.warn(name, "an unfinished live match against " + shown(opponent) + " of " + shown(read.header.date.text()) + ", " +
                     std::to_string(read.tally.events().size()) +
                     " events; court-tally --live goes on with it or discards it");
    // A second warning for a journal cut short, reusing read.problem.
    if (read.stoppedEarly) c.warn(name, "the journal is " + read.problem + "; --live goes on from there");
}

void checkJerseyBytes(Checker& c, const std::vector<uint8_t>& bytes) {
    // Each problem the decoder lists becomes one error.
    for (const auto& problem : decodeJerseyNumbers(bytes).problems) c.error(jerseyFileName(), problem);
}

void checkLiveFiles(Checker& c) {
    if (auto bytes = c.read(journalFileName(), false)) checkJournalBytes(c, *bytes);
    if (auto bytes = c.read(jerseyFileName(), false)) checkJerseyBytes(c, *bytes);
}

// category points at the start of one category's bytes. Each place's field begins with its length
// byte, so the text may fill the field's size less one. Only tables with season labels have the
// label field.
void checkRecordEntry(Checker& c, const std::string& file, const uint8_t* category, size_t k, bool labels,
                      const std::string& where) {
    const std::string place = where + " place " + std::to_string(k + 1);
    checkLength(c, file, place + " ID number", category[idNumbersAt + idNumberSize * k], idNumberSize - 1);
    checkLength(c, file, place + " name", category[namesAt + nameSize * k], nameSize - 1);
    if (labels) checkLength(c, file, place + " season", category[labelsAt + labelSize * k], labelSize - 1);
}

std::optional<TeamRecordTable> checkRecordBytes(Checker& c, RecordTableKind kind, const std::vector<uint8_t>& bytes) {
    const std::string name = teamRecordFileName(kind);
    size_t expected = teamRecordFileSize(kind);
    if (bytes.size() != expected) {
        c.error(name, sizeText(bytes.size()) + ", should be " + std::to_string(expected));
        // A table of the wrong size is not decoded, and so it is also left out of the comparison
        // with the player files.
        return std::nullopt;
    }
    TeamRecordTable table = decodeTeamRecordTable(bytes.data(), kind);
    // The file is split into categories of equal size.
    size_t categorySize = expected / static_cast<size_t>(categoryCount(table));
    for (int cat = 0; cat < categoryCount(table); ++cat)
        for (size_t k = 0; k < recordPlaces; ++k)
            checkRecordEntry(c, name, bytes.data() + categorySize * static_cast<size_t>(cat), k,
                             hasSeasonLabels(table), "category " + std::to_string(cat + 1));
    return table;
}

std::optional<TeamRecordTable> checkRecordFile(Checker& c, RecordTableKind kind) {
    auto bytes = c.read(teamRecordFileName(kind), true);
    return bytes ? checkRecordBytes(c, kind, *bytes) : std::nullopt;
}

size_t checkModelBytes(Checker& c, const std::vector<uint8_t>& models) {
    if (models.size() % modelRecordSize != 0)
        c.error("PRT.MDF", sizeText(models.size()) + " is not a whole number of 64-byte records");
    // A trailing partial record is dropped; the count returned is the upper bound for the vendors'
    // model ranges.
    size_t count = models.size() / modelRecordSize;
    for (size_t i = 0; i < count; ++i)
        checkLength(c, "PRT.MDF", "model " + std::to_string(i + 1), models[i * modelRecordSize], 15);
    return count;
}

void checkVendorBytes(Checker& c, const std::vector<uint8_t>& vendors, size_t modelCount) {
    if (vendors.size() % vendorRecordSize != 0)
        c.error("PRT.VDF", sizeText(vendors.size()) + " is not a whole number of 18-byte records");
    int number = 0;
    for (const VendorRecord& v : decodeVendorFile(vendors)) {
        const std::string where = "vendor " + std::to_string(++number);
        checkLength(c, "PRT.VDF", where, v.nameLength, printerNameCapacity);
        int lastModel = v.firstModel + v.modelCount - 1;
        // Model numbers start at 1. A vendor with firstModel 3 and modelCount 4 covers 3 to 6, and
        // it is reported when fewer than 6 models were read.
        if (v.firstModel == 0 || lastModel > static_cast<int>(modelCount))
            c.error("PRT.VDF", where + ": models " + std::to_string(v.firstModel) + " to " + std::to_string(lastModel) +
                                   " are not all in PRT.MDF");
    }
}

void checkDefinitionBytes(Checker& c, const std::vector<uint8_t>& definition) {
    if (definition.size() != printerDefinitionSize) c.error("PRT.FDF", sizeText(definition.size()) + ", should be 48");
}

void checkPrinterFiles(Checker& c) {
    auto vendors = c.read("PRT.VDF", false);
    auto models = c.read("PRT.MDF", false);
    auto definition = c.read("PRT.FDF", false);
    // The warning is filed under PRT.VDF even when only PRT.MDF is missing; a missing model list
    // also leaves modelCount at 0, so every vendor's range is reported.
    if (!vendors || !models) c.warn("PRT.VDF", "printer lists missing: no printer can be selected");
    size_t modelCount = models ? checkModelBytes(c, *models) : 0;
    if (vendors) checkVendorBytes(c, *vendors, modelCount);
    if (!definition) c.warn("PRT.FDF", "missing: the program starts with the generic printer");
    if (definition) checkDefinitionBytes(c, *definition);
}

// Records as a fresh update from every player's whole match list gives them.
void offerPlayer(TeamRecordState& tables, const Player& p, int season) {
    size_t records = std::min<size_t>(p.matches.size() / matchRecordSize, playerFileMaxRecords);
    std::vector<MatchRecord> matches;
    for (size_t i = 1; i < records; ++i) matches.push_back(decodeMatchRecord(p.matches.data() + i * matchRecordSize));
    offerYearToDateTotals(tables.yearToDate, matches, season, p.id, p.name);
    offerLifetimeTotals(tables.lifetime, matches, p.id, p.name, seasonLabel(season));
}

TeamRecordState recomputedRecords(const std::vector<Player>& players, int season) {
    // Starting from empty tables makes the result depend only on the players and the season, never
    // on the stored record files.
    TeamRecordState tables = emptyTeamRecords();
    for (const auto& p : players) offerPlayer(tables, p, season);
    return tables;
}

// Values of the listed places, in place order; unlisted places are skipped.
std::vector<int16_t> listedValues(const RecordCategory& category) {
    std::vector<int16_t> values;
    for (int k = 0; k < listedPlaces; ++k)
        if (isListedPlace(category.places[static_cast<size_t>(k)])) values.push_back(category.places[static_cast<size_t>(k)].value);
    return values;
}

// The value the holder's own matches give for a place the holder is listed in.
std::optional<int16_t> ownValue(const RecordEntry& place, const RecordCategory& own, bool seasonCategory) {
    for (const auto& e : own.places) {
        if (e.idNumber.text() != place.idNumber.text()) continue;
        if (seasonCategory && e.seasonLabel.text() != place.seasonLabel.text()) continue;
        return e.value;
    }
    return seasonCategory ? std::optional<int16_t>(0) : std::nullopt;
}

// Places of players no longer on the roster stay on purpose; without them
// the places below have moved up, and values that their holders pushed out
// of the table are gone, so only the values that remain are compared.
TeamRecordTable withoutFormerPlayers(const TeamRecordTable& stored, const std::map<std::string, TeamRecordState>& own,
                                     bool& removed) {
    TeamRecordTable table = stored;
    removed = false;
    for (const auto& category : stored.categories) {
        for (const auto& place : category.places) {
            if (!isListedPlace(place) || own.count(std::string(place.idNumber.text()))) continue;
            removePlayerRecords(table, place.idNumber.text());
            removed = true;
        }
    }
    return table;
}

bool categoryAgrees(const TeamRecordTable& stored, const TeamRecordTable& computed,
                    const std::map<std::string, TeamRecordState>& own, int cat, bool formerRemoved) {
    const auto& mine = stored.categories[static_cast<size_t>(cat - 1)];
    auto values = listedValues(mine);
    auto expected = listedValues(computed.categories[static_cast<size_t>(cat - 1)]);
    // For example, 3 values left after removals against 5 computed: only the first 3 computed
    // values are compared. The cut happens only when something was removed.
    if (formerRemoved && values.size() < expected.size()) expected.resize(values.size());
    if (values != expected) return false;
    // The value lists can agree while a value sits beside the wrong holder; each listed place
    // whose holder was read must match what that holder's own matches give.
    for (int k = 0; k < listedPlaces; ++k) {
        const RecordEntry& place = mine.places[static_cast<size_t>(k)];
        auto holder = own.find(std::string(place.idNumber.text()));
        if (!isListedPlace(place) || holder == own.end()) continue;
        const TeamRecordTable& theirs =
            stored.kind == RecordTableKind::lifetime ? holder->second.lifetime : holder->second.yearToDate;
        auto value = ownValue(place, theirs.categories[static_cast<size_t>(cat - 1)], isSeasonCategory(stored, cat));
        if (value && *value != place.value) return false;
    }
    return true;
}

void compareRecords(Checker& c, const TeamRecordTable& file, const TeamRecordTable& computed,
                    const std::map<std::string, TeamRecordState>& own) {
    bool formerRemoved = false;
    TeamRecordTable stored = withoutFormerPlayers(file, own, formerRemoved);
    // Categories are numbered from 1, and each differing category gives one warning, never an
    // error.
    for (int cat = 1; cat <= categoryCount(stored); ++cat) {
        if (categoryAgrees(stored, computed, own, cat, formerRemoved)) continue;
        c.warn(teamRecordFileName(stored.kind), "category " + std::to_string(cat) + " \"" +
                                                    std::string(recordTitle(stored, cat).title) +
                                                    "\" differs from what the player files give");
    }
}

void checkRecordsAgainstPlayers(Checker& c, const std::vector<Player>& players, int season,
                                const std::optional<TeamRecordTable>& ytd, const std::optional<TeamRecordTable>& life) {
    auto all = std::make_unique<TeamRecordState>(recomputedRecords(players, season));
    std::map<std::string, TeamRecordState> own;
    // Each player's records are rebuilt from their own matches alone and keyed by ID; emplace
    // keeps the first player when an ID occurs twice.
    for (const auto& p : players) own.emplace(p.id, recomputedRecords({p}, season));
    // A table that failed its size check is nullopt and is not compared.
    if (ytd) compareRecords(c, *ytd, all->yearToDate, own);
    if (life) compareRecords(c, *life, all->lifetime, own);
}

}  // namespace

std::vector<FolderFinding> checkDataFolder(Files& files) {
    Checker c{files, {}};
    // The setup runs first for nextId; the roster must come before the player-file and stray-file
    // checks, which both use it.
    uint16_t nextId = unknownNextId;
    int season = checkSetup(c, nextId);
    auto roster = checkRoster(c, nextId);
    auto players = checkPlayerFiles(c, roster);
    checkStrayFiles(c, roster);
    auto ytd = checkRecordFile(c, RecordTableKind::yearToDate);
    auto life = checkRecordFile(c, RecordTableKind::lifetime);
    checkPrinterFiles(c);
    checkLiveFiles(c);
    // A season of -1, from a setup that could not be decoded, or one above 99 skips the
    // comparison.
    if (season >= 0 && season <= highestSeason) checkRecordsAgainstPlayers(c, players, season, ytd, life);
    return c.findings;
}

std::vector<FolderFinding> checkFileContents(const std::string& name, const std::vector<uint8_t>& bytes) {
    // None of the byte checks below reads through the Checker's files, so a default Files serves.
    Files none;
    Checker c{none, {}};
    // With the next ID number unknown, the roster's ID range is not checked.
    uint16_t nextId = unknownNextId;
    if (name == setupFileName()) checkSetupBytes(c, bytes, nextId);
    else if (name == rosterFileName()) checkRosterBytes(c, bytes, nextId);
    else if (name == teamRecordFileName(RecordTableKind::yearToDate)) checkRecordBytes(c, RecordTableKind::yearToDate, bytes);
    else if (name == teamRecordFileName(RecordTableKind::lifetime)) checkRecordBytes(c, RecordTableKind::lifetime, bytes);
    else if (name == journalFileName()) checkJournalBytes(c, bytes);
    else if (name == jerseyFileName()) checkJerseyBytes(c, bytes);
    else if (name == "PRT.VDF") checkVendorBytes(c, bytes, 255);
    else if (name == "PRT.MDF") checkModelBytes(c, bytes);
    else if (name == "PRT.FDF") checkDefinitionBytes(c, bytes);
    else checkPlayerFile(c, name, bytes);
    return c.findings;
}

std::string findingLine(const FolderFinding& finding) {
    // Gives "file: text" for an error and "file: warning: text" for a warning.
    return finding.file + ": " + (finding.warning ? "warning: " : "") + finding.text;
}

int printFolderCheck(Files& files, std::FILE* out) {
    auto findings = checkDataFolder(files);
    int errors = 0;
    for (const auto& f : findings) {
        std::fprintf(out, "%s\n", findingLine(f).c_str());
        errors += f.warning ? 0 : 1;
    }
    // A closing line is printed only when there are no errors; with errors, the finding lines
    // stand alone.
    if (findings.empty()) std::fprintf(out, "The data folder is sound.\n");
    else if (errors == 0) std::fprintf(out, "The data folder is sound; see the warnings above.\n");
    // Warnings alone still return 0; any error returns 1.
    return errors == 0 ? 0 : 1;
}

}  // namespace ct
