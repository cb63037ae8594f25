/*
 * Reads a team's data folder into a TeamFolder without writing anything. It reads the setup file
 * first, then the roster, then each roster player's match file. Each step returns a problem text
 * on its first fault and an empty string on success. readTeamFolder stops at the first problem, so
 * what was read before it stays in the TeamFolder. The remaining functions read one team-records
 * table, or turn error codes, code-page-437 text and stored dates into readable text.
 */
#include "team/team_folder.h"

#include <cstdio>

#include "data/file_set.h"
#include "data/io_error.h"
#include "data/player_file.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "screen/keyboard.h"

namespace ct {

namespace {

// Code 2 gets the short "is missing" wording; every other code is explained by plainReason.
std::string unreadable(const std::string& name, int code) {
    if (code == 2) return name + " is missing";
    return name + " cannot be read: " + plainReason(code);
}

std::string readSetup(Files& files, TeamFolder& team) {
    std::vector<uint8_t> bytes;
    const std::string name = setupFileName();
    if (int code = files.readAll(name, bytes)) return unreadable(name, code);
    std::optional<SetupRecord> record = decodeSetupFile(bytes);
    if (!record) return name + " is too short (" + std::to_string(bytes.size()) + " bytes)";
    // The setup is stored before the season is checked, so a season above 99 still fills the team
    // while its problem is returned.
    team.setup = *record;
    team.currentSeason = team.setup.currentSeason;
    team.teamName = team.setup.teamName;
    if (team.currentSeason > 99) return name + " holds season " + std::to_string(team.currentSeason);
    return "";
}

// A missing roster is an empty team, as the screens see it.
std::string readRoster(Files& files, std::vector<RosterEntry>& entries) {
    std::vector<uint8_t> bytes;
    const std::string name = rosterFileName();
    int code = files.readAll(name, bytes);
    if (code == 2) return "";
    if (code != 0) return unreadable(name, code);
    // Example: a roster of three players is exactly three entry sizes long; one byte more is a
    // partial entry, and more than rosterCapacity entries is refused.
    if (bytes.size() % rosterEntrySize != 0) return name + " ends in a partial entry";
    if (bytes.size() > rosterEntrySize * rosterCapacity) return name + " holds more than 100 players";
    entries = decodeRosterFile(bytes);
    return "";
}

std::string readPlayer(Files& files, PlayerMatches& player) {
    auto name = playerFileName(player.entry.id);
    // An ID that yields no file name stops the read before any file is opened.
    if (!name) return "the roster holds the ID \"" + utf8Text(player.entry.id) + "\", which is not four digits";
    std::vector<uint8_t> bytes;
    if (int code = files.readAll(*name, bytes)) return unreadable(*name, code);
    // An empty player file is refused, and so is one that is not a whole number of match records.
    if (bytes.empty() || bytes.size() % matchRecordSize != 0)
        return *name + " has an incorrect size (" + std::to_string(bytes.size()) + " bytes)";
    player.matches = decodePlayerMatches(bytes);
    return "";
}

bool isCalendarDate(int month, int day) { return month >= 1 && month <= 12 && day >= 1 && day <= 31; }

}  // namespace

std::string readTeamFolder(Files& files, TeamFolder& team) {
    // Clears anything a previous read left in team.
    team = TeamFolder{};
    if (std::string problem = readSetup(files, team); !problem.empty()) return problem;
    std::vector<RosterEntry> entries;
    if (std::string problem = readRoster(files, entries); !problem.empty()) return problem;
    for (const RosterEntry& entry : entries) {
        PlayerMatches player{entry, {}};
        // Players after a faulty one are not read; those before it stay in team.players.
        if (std::string problem = readPlayer(files, player); !problem.empty()) return problem;
        team.players.push_back(std::move(player));
    }
    return "";
}

std::string readRecordTable(Files& files, RecordTableKind kind, TeamRecordTable& table) {
    std::vector<uint8_t> bytes;
    const std::string name = teamRecordFileName(kind);
    if (int code = files.readAll(name, bytes)) return unreadable(name, code);
    // A table file must be exactly its kind's size; a shorter or longer one is refused before
    // decoding.
    if (bytes.size() != teamRecordFileSize(kind))
        return name + " has an incorrect size (" + std::to_string(bytes.size()) + " bytes, not " +
               std::to_string(teamRecordFileSize(kind)) + ")";
    table = decodeTeamRecordTable(bytes.data(), kind);
    return "";
}

std::string plainReason(int code) {
    switch (code) {
        case io::fileNotFound:
        case io::pathNotFound: return "folder not found";
        case io::accessDenied: return "permission denied";
        case io::writeProtected: return "read-only file system";
        case io::writeError: return "the disk is full or failed";
        default: break;
    }
    auto why = ioErrorMessage(code);
    // A code with no known message falls back to "error" and the number.
    return why.empty() ? "error " + std::to_string(code) : std::string(why);
}

std::string utf8Text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Each stored byte is converted on its own.
    for (char c : text) out += cp437::toUtf8(static_cast<uint8_t>(c));
    return out;
}

std::string isoDate(const MatchRecord& match) {
    const std::string text(match.date.text());
    int month = parseNumberField(text, 1, 2);
    int day = parseNumberField(text, 4, 2);
    int year = parseNumberField(text, 7, 2);
    // A year outside 0-99 or an impossible month or day returns the stored text unchanged apart
    // from the UTF-8 conversion.
    if (!isCalendarDate(month, day) || year < 0 || year > 99) return utf8Text(text);
    char iso[40];
    // Example: year 85 gives 1985 and year 07 gives 2007.
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", year >= 80 ? 1900 + year : 2000 + year, month, day);
    return iso;
}

}  // namespace ct
