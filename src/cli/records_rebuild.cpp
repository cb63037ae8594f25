/*
 * Rebuilds the two team-records tables from the team folder, after saying what that undoes and
 * asking first. rebuildRecordFiles reads the folder with readTeamFolder and lists leftovers:
 * temporaries ending in .XXX, and small player files of IDs not on the roster. It then asks
 * through confirmed unless assumeYes is set, removes the leftovers, and writes each rebuilt table
 * through Files::replace with a .XXX temporary. Leftovers are removed before any table is written,
 * so a failed removal leaves both tables untouched.
 */
#include "cli/records_rebuild.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "data/file_set.h"
#include "data/match_record.h"
#include "platform/files.h"
#include "team/rebuilt_records.h"
#include "base/text.h"

namespace ct {

namespace {

// Only an answer whose first character is y or Y confirms. A missing answers stream or end of
// input counts as no, so an unattended run changes nothing. The prompt is flushed first so that it
// shows before the read waits.
bool confirmed(std::FILE* answers, std::FILE* out) {
    std::fputs("Rebuild the team records now? [y/N] ", out);
    std::fflush(out);
    if (answers == nullptr) return false;
    char line[64];
    if (std::fgets(line, sizeof line, answers) == nullptr) return false;
    return std::tolower(static_cast<unsigned char>(line[0])) == 'y';
}

constexpr const char* warning =
    "This recomputes YTD.V02 and LIFE.V02 from every player's matches, as the\n"
    "saves would have left them. Places removed with the deletion editor come\n"
    "back, and places of players no longer on the roster are dropped.\n";

// A temporary is a name ending in .XXX with at least one character before the suffix, the same
// suffix the table writes below use for their own temporaries.
bool isTemporary(const std::string& name) { return name.size() > 4 && name.ends_with(".XXX"); }

std::string listed(const std::vector<std::string>& names) {
    std::string text;
    // Commas go between the names and " and " before the last: A, B, C gives "A, B and C". One
    // name stands alone, and an empty list gives an empty string.
    for (size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

// Removes the leftovers, each in one step of its own, so that a crash
// among them leaves only fewer of them.
bool removeLeftovers(Files& files, const std::vector<std::string>& names, std::FILE* err) {
    for (const auto& name : names) {
        // A failed erase counts only if the file is still there afterwards; one that is already
        // gone is not a failure.
        if (int code = files.erase(name); code != 0 && files.exists(name)) {
            std::fprintf(err, "court-tally: %s could not be removed: %s; the records were not rebuilt\n",
                         shownText(name).c_str(), plainReason(code).c_str());
            return false;
        }
    }
    // The folder is synced once, after every removal and before the tables are replaced.
    files.syncFolder();
    return true;
}

}  // namespace

namespace {

// A player file is a leftover only when its name is exactly the player file name of its stem, the
// stem is no roster ID, and it can be read and holds at most one match record's bytes. A larger
// file of an unknown ID is kept. Sorting gives the listing and the removals a fixed order.
std::vector<std::string> leftoverFiles(Files& files, const TeamFolder& team) {
    std::set<std::string> onRoster;
    for (const PlayerMatches& player : team.players) onRoster.insert(player.entry.id);
    std::vector<std::string> names;
    for (const auto& name : files.list()) {
        // The stem is everything before the first dot; a name without a dot is its own stem.
        const std::string stem = name.substr(0, name.find('.'));
        const auto playerFile = playerFileName(stem);
        std::vector<uint8_t> bytes;
        if (isTemporary(name))
            names.push_back(name);
        else if (playerFile && *playerFile == name && !onRoster.count(stem) && files.readAll(name, bytes) == 0 &&
                 bytes.size() <= matchRecordSize)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

int rebuildRecordFiles(Files& files, const RebuildOptions& options, std::FILE* answers, std::FILE* out,
                       std::FILE* err) {
    TeamFolder team;
    // A folder that cannot be read stops the command before anything is shown or asked.
    if (std::string problem = readTeamFolder(files, team); !problem.empty()) {
        std::fprintf(err, "court-tally: %s; the records were not rebuilt\n", shownText(problem).c_str());
        return 1;
    }
    std::fputs(warning, out);
    const std::vector<std::string> leftovers = leftoverFiles(files, team);
    if (!leftovers.empty())
        std::fprintf(out, "It also removes what a save or an import that did not finish left behind: %s.\n",
                     shownText(listed(leftovers)).c_str());
    // Declining, or having no answer, returns 1 with nothing removed or written.
    if (!options.assumeYes && !confirmed(answers, out)) {
        std::fputs("\nNothing was changed.\n", out);
        return 1;
    }
    if (!removeLeftovers(files, leftovers, err)) return 1;
    // Each table is replaced on its own, through a temporary made from its name's stem: YTD.V02
    // goes through YTD.XXX.
    for (const TeamRecordTable& table : {rebuiltYearToDate(team, team.currentSeason), rebuiltLifetime(team)}) {
        const std::string name = teamRecordFileName(table.kind);
        const std::string temp = name.substr(0, name.find('.')) + ".XXX";
        if (int code = files.replace(name, temp, encodeTeamRecordTable(table))) {
            std::fprintf(err, "court-tally: %s could not be written: %s\n", name.c_str(), plainReason(code).c_str());
            return 1;
        }
    }
    std::fprintf(out, "Rebuilt YTD.V02 (season %s) and LIFE.V02 from %zu players.\n",
                 seasonLabel(team.currentSeason).c_str(), team.players.size());
    return 0;
}

}  // namespace ct
