/*
 * Plans and writes a fresh data folder. The typed team name is checked and converted. A setup file
 * already there may lend its name and colours. The roster must be readable before the next free
 * player ID is worked out from the setup file, the roster and the player file names.
 * planDataFolder gathers these steps into a list of staged files, setup first, or returns none
 * with a message; createDataFolder hands that list to writeBatch. The roster and player files are
 * never staged, so a forced start leaves them in place and keptPlayerFiles only reports them.
 */
#include "cli/data_folder.h"

#include <algorithm>
#include <array>

#include "data/file_set.h"
#include "data/roster.h"
#include "data/setup.h"
#include "data/io_error.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "print/printer_catalog.h"
#include "print/printer_definition.h"
#include "records/team_records.h"
#include "screen/keyboard.h"
#include "team/team_folder.h"

namespace ct {

// Blue form with yellow fields, grey popups, cyan menus with a blue bar.
const uint8_t defaultSlotColours[11] = {0x1E, 0x4E, 0x17, 0x1E, 0x1B, 0x3F, 0x70, 0x1F, 0x71, 0x30, 0x1F};

namespace {

// The name as the program stores it: code page 437 bytes in capitals, 30 at
// most, no control characters. Empty with the problem set when refused.
std::string storedTeamName(const std::string& typed, std::string& problem) {
    // A character outside code page 437 gives no bytes. The length is checked after conversion, so
    // the limit counts stored bytes, not UTF-8 bytes: É is two UTF-8 bytes but one stored byte.
    auto bytes = cp437::fromUtf8(typed);
    if (!bytes) {
        problem = "the team name holds a character the program cannot show; letters, digits, punctuation "
                  "and accented letters such as \u00c9, \u00d1, \u00dc are fine";
        return "";
    }
    if (bytes->size() > teamNameCapacity) {
        problem = "the team name has " + std::to_string(bytes->size()) + " characters; 30 at most fit";
        return "";
    }
    for (char& c : *bytes) {
        auto byte = static_cast<uint8_t>(c);
        // Bytes below the space and the DEL byte are refused; bytes from 0x80 up pass, since they
        // hold the accented letters.
        if (byte < ' ' || byte == 0x7F) {
            problem = "the team name may not hold tabs or other control characters";
            return "";
        }
        c = static_cast<char>(upperCase(byte));
    }
    return *bytes;
}

// The options with the name and colours of the setup file already there.
NewFolderOptions withKeptSettings(Files& files, NewFolderOptions options, std::array<uint8_t, 11>& colours) {
    // The defaults are copied first so that the colours are set on every return, including a
    // missing or undecodable setup file.
    std::copy(std::begin(defaultSlotColours), std::end(defaultSlotColours), colours.begin());
    std::vector<uint8_t> bytes;
    // Any read error quietly falls back to the options as given.
    if (!options.keepNameAndColours || files.readAll(setupFileName(), bytes) != io::ok) return options;
    std::optional<SetupRecord> old = decodeSetupFile(bytes);
    if (!old) return options;
    // The kept name replaces the typed one whole and is already in stored form.
    options.teamName = old->teamName;
    colours = old->colours;
    return options;
}

// Eight characters: a four-character ID that playerFileName accepts, then the four characters of
// dataSuffix.
bool isPlayerFileName(const std::string& name) {
    return name.size() == 8 && name.compare(4, 4, dataSuffix) == 0 && playerFileName(name.substr(0, 4));
}

}  // namespace

// Seasons turn over in August: for year 2024, month 7 gives 23 and month 8 gives 24. The added 100
// keeps a negative remainder in range, so year 0, month 1 gives 99.
int seasonOf(int year, int month) { return ((month >= 8 ? year : year - 1) % 100 + 100) % 100; }

bool parseSeason(const std::string& text, int& season) {
    // At most two digits, so stoi cannot throw and the result is always 0-99.
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    season = std::stoi(text);
    return true;
}

bool folderHasPlayers(Files& files) {
    // The roster file counts even when it is empty.
    if (files.exists(rosterFileName())) return true;
    for (const auto& name : files.list())
        if (isPlayerFileName(name)) return true;
    return false;
}

// Takes the largest of 1, the setup counter, and one more than each ID on the roster or in a
// player file name. For example, counter 5 and file 0009 give 10. Unreadable or undecodable files
// are skipped. max<int> is used because the counter is 16-bit.
int firstUnusedId(Files& files) {
    int next = 1;
    std::vector<uint8_t> bytes;
    if (files.readAll(setupFileName(), bytes) == io::ok)
        if (auto setupRecord = decodeSetupFile(bytes)) next = std::max<int>(next, setupRecord->nextId);
    auto follow = [&](const std::string& id) {
        if (playerFileName(id)) next = std::max(next, std::stoi(id) + 1);
    };
    if (files.readAll(rosterFileName(), bytes) == io::ok)
        for (const RosterEntry& entry : decodeRosterFile(bytes)) follow(entry.id);
    for (const auto& name : files.list())
        if (isPlayerFileName(name)) follow(name.substr(0, 4));
    return next;
}

std::vector<uint8_t> newSetupFile(const NewFolderOptions& options, int nextId, const uint8_t* colours) {
    SetupRecord r;
    // Zeroing first leaves every field not set here at zero. The season and next ID are narrowed
    // to one and two bytes, and the name is cut again for callers that did not go through
    // storedTeamName.
    r.raw.fill(0);
    r.currentSeason = static_cast<uint8_t>(options.season);
    r.nextId = static_cast<uint16_t>(nextId);
    std::copy(colours, colours + r.colours.size(), r.colours.begin());
    r.teamName = options.teamName.substr(0, teamNameCapacity);
    auto bytes = encodeSetupRecord(r);
    return {bytes.begin(), bytes.end()};
}

namespace {

// What a forced start leaves of the team: the roster and the players' files.
std::vector<std::string> keptPlayerFiles(Files& files) {
    std::vector<std::string> kept;
    if (files.exists(rosterFileName())) kept.push_back(rosterFileName());
    int players = 0;
    // A roster plus three player files gives two entries: the roster's name and "3 player files".
    for (const auto& name : files.list()) players += isPlayerFileName(name) ? 1 : 0;
    if (players > 0) kept.push_back(std::to_string(players) + (players == 1 ? " player file" : " player files"));
    return kept;
}

// The counter must come from the whole roster: one that cannot be read
// stops the start rather than hand out a player's ID again.
std::string rosterReadProblem(Files& files) {
    std::vector<uint8_t> bytes;
    // A missing roster is no problem; an existing one that fails to read is.
    if (!files.exists(rosterFileName())) return "";
    int code = files.readAll(rosterFileName(), bytes);
    if (code == io::ok) return "";
    return "cannot read " + rosterFileName() + " in " + files.directory() + ": " + plainReason(code) +
           "; nothing was written";
}

}  // namespace

std::vector<StagedFile> planDataFolder(Files& files, const NewFolderOptions& given, NewFolderResult& result) {
    // Reset so that a reused result carries no old message or lists.
    result = NewFolderResult{};
    NewFolderOptions typed = given;
    // The message doubles as the error flag, because storedTeamName sets it only on refusal.
    typed.teamName = storedTeamName(given.teamName, result.message);
    if (!result.message.empty()) return {};
    std::array<uint8_t, 11> colours{};
    // The typed name is checked before kept settings may replace it, so a bad name is refused even
    // with keepNameAndColours.
    const NewFolderOptions options = withKeptSettings(files, typed, colours);
    result.teamName = options.teamName;
    if (options.season < 0 || options.season > 99) {
        result.message = "the season must be a number from 0 to 99";
        return {};
    }
    if (result.message = rosterReadProblem(files); !result.message.empty()) return {};
    result.nextId = firstUnusedId(files);
    const auto& catalog = shippedPrinterCatalog();
    // The printer files share a temporary name when written one by one.
    std::vector<StagedFile> contents = {
        {setupFileName(), temporaryNameOf(setupFileName()), newSetupFile(options, result.nextId, colours.data())},
        {teamRecordFileName(RecordTableKind::yearToDate), "YTD.XXX",
         encodeTeamRecordTable(emptyTeamRecordTable(RecordTableKind::yearToDate))},
        {teamRecordFileName(RecordTableKind::lifetime), "LIFE.XXX",
         encodeTeamRecordTable(emptyTeamRecordTable(RecordTableKind::lifetime))},
        {"PRT.VDF", "PRTVDF.XXX", encodeVendorFile(catalog)},
        {"PRT.MDF", "PRTMDF.XXX", encodeModelFile(catalog)},
        {"PRT.FDF", "PRTFDF.XXX", std::vector<uint8_t>(printerDefinitionSize, noCodeByte)},
    };
    result.kept = keptPlayerFiles(files);
    // Without force, any one staged name already present refuses the whole start. The roster and
    // player files are not staged and never block it.
    if (!options.force) {
        for (const StagedFile& file : contents) {
            if (files.exists(file.name)) {
                result.message = file.name + " is already there; use --force to start this folder afresh";
                return {};
            }
        }
    }
    // The six-file list is never empty on success, and createDataFolder relies on that to tell
    // success from refusal.
    return contents;
}

std::string startFailure(Files& files, const BatchResult& written) {
    return "cannot write " + written.failedName + " in " + files.directory() + ": " + plainReason(written.code);
}

NewFolderResult createDataFolder(Files& files, const NewFolderOptions& given) {
    NewFolderResult result;
    std::vector<StagedFile> contents = planDataFolder(files, given, result);
    if (contents.empty()) return result;
    // All staged files go to writeBatch together; on failure, created stays empty and the message
    // names the file and the reason.
    if (BatchResult written = writeBatch(files, contents); !written.ok()) {
        result.message = startFailure(files, written);
        return result;
    }
    // Listed in staging order, setup first.
    for (const StagedFile& file : contents) result.created.push_back(file.name);
    result.ok = true;
    return result;
}

}  // namespace ct
