/*
 * Plans and writes a roster import: new player IDs, empty player files, an updated setup counter
 * and a longer roster, written together. runRosterImport calls importRoster. That refuses a CSV
 * with problems, builds the plan with planRosterImport from the folder's setup and roster, writes
 * the planned files with writeBatch, and on a failed batch undoes what went into place.
 * planRosterImport only reads, and it can take a new setup in place of the folder's own. The plan
 * lists the players' files first, then setup, then roster, and undoImport relies on that order.
 */
#include "cli/roster_import.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>

#include "base/text.h"
#include "cli/data_folder.h"
#include "team/team_folder.h"
#include "data/file_set.h"
#include "data/io_error.h"
#include "data/match_record.h"
#include "data/roster.h"
#include "data/setup.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace ct {

namespace {

constexpr int highestId = 9999;
constexpr size_t problemsShown = 20;


// fileNotFound reads as "not found"; other codes take plainReason's words.
std::string reasonOf(int code) { return code == io::fileNotFound ? "not found" : plainReason(code); }

std::string idText(int number) {
    char text[8];
    // Four digits with leading zeros: 7 gives 0007. highestId keeps every ID within four digits.
    std::snprintf(text, sizeof text, "%04d", number);
    return text;
}

// Without a setup file needed (a start that writes a new one), the folder
// counts from that new setup whatever setup file it holds.
bool readSetupAndRoster(Files& files, const std::vector<uint8_t>* newSetup, std::vector<uint8_t>& setupBytes,
                        std::vector<uint8_t>& rosterBytes, std::vector<std::string>& problems) {
    // With a new setup given, the folder's setup file is not read at all.
    int code = newSetup ? io::ok : files.readAll(setupFileName(), setupBytes);
    if (newSetup) {
        setupBytes = *newSetup;
    } else if (code != io::ok || setupBytes.size() < setupRecordSize) {
        problems.push_back(code == io::fileNotFound
                               ? setupFileName() + " not found: the folder holds no team (court-tally-init starts one)"
                               : "cannot read " + setupFileName() + ": " +
                                     (code ? reasonOf(code) : "the file is too short"));
        return false;
    }
    code = files.readAll(rosterFileName(), rosterBytes);
    // A missing roster is an empty roster. A size that is not a whole number of entries is a
    // problem.
    if (code == io::fileNotFound) {
        rosterBytes.clear();
    } else if (code != io::ok) {
        problems.push_back("cannot read " + rosterFileName() + ": " + reasonOf(code));
    } else if (rosterBytes.size() % rosterEntrySize != 0) {
        problems.push_back(rosterFileName() + " has an incorrect size (" + std::to_string(rosterBytes.size()) +
                           " bytes); court-tally --check tells more");
    }
    return problems.empty();
}

std::string writeFailure(const std::string& name, int code) {
    return "cannot write " + name + ": " + reasonOf(code) + "; no player was added";
}

// Puts the folder back after a rename failed part of the way: the players'
// files that went into place go, and the old counter comes back.
void undoImport(Files& files, const ImportPlan& plan, size_t renamed) {
    // renamed is the count of plan files the batch reports as renamed, in plan order: the first
    // plan.added.size() are players' files, and the next is the setup. With 3 players and renamed
    // 4, the three player files are erased and the old setup is written back; the roster, last,
    // never went in.
    const size_t players = plan.added.size();
    for (size_t i = 0; i < std::min(renamed, players); ++i) files.erase(plan.files[i].name);
    if (renamed > players) files.replace(setupFileName(), temporaryNameOf(setupFileName()), plan.oldSetup);
}

}  // namespace

ImportPlan planRosterImport(Files& files, const RosterCsv& csv, const ImportOptions& options,
                           const std::vector<uint8_t>* newSetup) {
    ImportPlan plan;
    // An empty CSV is a problem, not an empty import.
    if (csv.players.empty()) {
        plan.problems = {"the file holds no names"};
        return plan;
    }
    std::vector<uint8_t> roster;
    if (!readSetupAndRoster(files, newSetup, plan.oldSetup, roster, plan.problems)) return plan;
    std::set<std::string> taken;
    std::map<std::string, std::string> named;  // a stored name and where it stands
    // Each existing ID and name is noted, names with trailing blanks trimmed, so a CSV name
    // matches the roster's padded field.
    for (size_t at = 0; at < roster.size(); at += rosterEntrySize) {
        RosterEntry entry = decodeRosterEntry(roster.data() + at);
        taken.insert(entry.id);
        named.emplace(trimTrailingBlanks(entry.name), "is already on the roster as " + utf8Text(entry.id));
    }
    const int had = static_cast<int>(roster.size() / rosterEntrySize);
    SetupRecord setup = decodeSetupRecord(plan.oldSetup.data());
    // Numbering starts at the setup's next ID, and never below 1.
    int number = std::max<int>(setup.nextId, 1);
    const std::vector<uint8_t> emptyPlayerFile(matchRecordSize, 0);
    for (const ImportedPlayer& player : csv.players) {
        auto same = named.find(player.name);
        // A name already on the roster, or earlier in the same file, is skipped unless duplicates
        // are allowed. emplace keeps the first place recorded, so the message names where the name
        // first stood.
        if (same != named.end() && !options.allowDuplicates) {
            plan.skipped.push_back(lineText(player.line) + utf8Text(player.name) + " " + same->second + "; skipped");
            continue;
        }
        named.emplace(player.name, "is named on line " + std::to_string(player.line) + " as well");
        // The first row that would pass the roster's capacity fails the whole plan, and its
        // problem replaces any other.
        if (had + static_cast<int>(plan.added.size()) >= rosterCapacity) {
            plan.problems = {lineText(player.line) + "more players than the roster holds (" +
                             std::to_string(rosterCapacity) + "; it has " + std::to_string(had) + " already)"};
            return plan;
        }
        // An ID is taken when the roster holds it or its player file already exists. Numbers only
        // go up within one import, so no ID is handed out twice.
        auto isTaken = [&](int n) { return taken.count(idText(n)) || files.exists(*playerFileName(idText(n))); };
        while (number <= highestId && isTaken(number)) ++number;
        if (number > highestId) {
            plan.problems = {lineText(player.line) + "no ID numbers are left (9999 used)"};
            return plan;
        }
        const std::string id = idText(number);
        // Each new player gets an empty player file of one match record's size, written through a
        // .XXX temporary.
        plan.files.push_back({*playerFileName(id), *playerFileName(id, ".XXX"), emptyPlayerFile});
        plan.added.push_back(id + " " + utf8Text(player.name));
        RosterEntry entry = makeRosterEntry(id, player.name);
        entry.active = player.active;
        entry.activeByte = player.active ? 1 : 0;
        auto bytes = encodeRosterEntry(entry);
        roster.insert(roster.end(), bytes.begin(), bytes.end());
        ++number;
    }
    // When every name was skipped, the plan has no files and nothing is written.
    if (plan.added.empty()) return plan;
    // The next free number goes into the setup. Copying the encoded record over the old bytes
    // keeps whatever the file holds past the record.
    setup.nextId = static_cast<uint16_t>(number);
    auto bytes = encodeSetupRecord(setup);
    std::vector<uint8_t> setupBytes = plan.oldSetup;
    std::copy(bytes.begin(), bytes.end(), setupBytes.begin());
    plan.files.push_back({setupFileName(), temporaryNameOf(setupFileName()), setupBytes});
    plan.files.push_back({rosterFileName(), temporaryNameOf(rosterFileName()), roster});
    return plan;
}

namespace {

bool importRoster(Files& files, const RosterCsv& csv, const ImportOptions& options, ImportPlan& plan) {
    // A CSV with any problem writes nothing; its problems become the plan's.
    if (!csv.problems.empty()) {
        plan = ImportPlan{};
        plan.problems = csv.problems;
        return false;
    }
    plan = planRosterImport(files, csv, options);
    if (!plan.problems.empty()) return false;
    BatchResult written = writeBatch(files, plan.files);
    if (!written.ok()) {
        undoImport(files, plan, written.renamed);
        plan.problems = {writeFailure(written.failedName, written.code)};
        return false;
    }
    return true;
}

}  // namespace

void printProblems(std::FILE* err, const std::string& prefix, const std::vector<std::string>& problems) {
    // The first problemsShown problems are printed, then a count of the rest.
    for (size_t i = 0; i < std::min(problems.size(), problemsShown); ++i)
        std::fprintf(err, "%s%s\n", prefix.c_str(), shownText(problems[i]).c_str());
    if (problems.size() > problemsShown)
        std::fprintf(err, "%sand %zu more problems\n", prefix.c_str(), problems.size() - problemsShown);
}

void printReadingNotes(std::FILE* out, const std::string& prefix, const RosterCsv& csv, const ImportPlan& plan) {
    for (const auto& note : csv.notes) std::fprintf(out, "%s%s\n", prefix.c_str(), shownText(note).c_str());
    printProblems(out, prefix, plan.skipped);
    if (!plan.skipped.empty())
        std::fprintf(out, "%s--allow-duplicates adds a name that is already there\n", prefix.c_str());
}

int runRosterImport(Files& files, const std::string& csvPath, const RosterCsv& csv, const ImportOptions& options,
                    std::FILE* out, std::FILE* err) {
    const std::string prefix = "court-tally: " + shownText(csvPath) + ": ";
    ImportPlan plan;
    if (!importRoster(files, csv, options, plan)) {
        printProblems(err, prefix, plan.problems);
        std::fprintf(err, "court-tally: nothing was written\n");
        return 1;
    }
    const std::vector<std::string>& added = plan.added;
    printReadingNotes(out, shownText(csvPath) + ": ", csv, plan);
    const char* players = added.size() == 1 ? "player" : "players";
    if (added.empty())
        std::fprintf(out, "No player was added.\n");
    else
        std::fprintf(out, "%zu %s added to the roster:\n", added.size(), players);
    for (const auto& line : added) std::fprintf(out, "  %s\n", line.c_str());
    // Success needs the report flushed with no stream error.
    if (std::fflush(out) == 0 && !std::ferror(out)) return 0;
    // The players are on the roster: a coach who took the silence for a
    // failure would add them all again.
    const int error = errno;
    // Still 0, since a rerun would change nothing; the failure goes only to standard error.
    if (added.empty()) {
        std::fprintf(err, "court-tally: no player was added, and this report could not be written to standard "
                          "output: %s\n", std::strerror(error));
        return 0;
    }
    // The added players are listed on standard error instead, so the IDs given are still told.
    std::fprintf(err, "court-tally: %zu %s added to the roster (%s", added.size(), players, added.front().c_str());
    for (size_t i = 1; i < added.size(); ++i) std::fprintf(err, ", %s", added[i].c_str());
    std::fprintf(err, "), but this list could not be written to standard output: %s\n", std::strerror(error));
    return 0;
}

}  // namespace ct
