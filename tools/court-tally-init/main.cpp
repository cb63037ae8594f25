// court-tally-init: prepares a data folder for court-tally.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "base/options.h"
#include "base/text.h"
#include "cli/roster_csv.h"
#include "cli/data_folder.h"
#include "cli/demo_team.h"
#include "cli/folder_access.h"
#include "cli/roster_import.h"
#include "data/setup.h"
#include "platform/files.h"
#include "team/team_folder.h"

namespace {

constexpr const char* program = "court-tally-init";

void usage(FILE* out) {
    std::fprintf(out,
                 "Usage: court-tally-init [--season NN] [--team NAME] [--force] [FOLDER]\n"
                 "       court-tally-init [OPTION]... {--demo | --roster FILE.csv} [FOLDER]\n"
                 "Creates the data files of a new team in FOLDER (default: the current folder;\n"
                 "made when missing): SETUP.V02, YTD.V02, LIFE.V02 and the printer lists\n"
                 "PRT.VDF, PRT.MDF, PRT.FDF.\n\n"
                 "  --season NN  two-digit year the current season began in (default: the season\n"
                 "               running now, the year before until July)\n"
                 "  --team NAME  school or team name shown on the entry screen (30 characters at\n"
                 "               most)\n"
                 "  --force      start a folder afresh: new setup, empty team records and printer\n"
                 "               files; the roster and the players' files stay, new players get\n"
                 "               ID numbers after theirs, and without --team the name and colours\n"
                 "               stay too\n"
                 "  --demo       add a made-up roster of ten players with a season of matches\n"
                 "               (only in a folder without players; to start the demo afresh,\n"
                 "               remove the folder first)\n"
                 "  --roster FILE.csv\n"
                 "               start the roster with the players of a spreadsheet's CSV: one\n"
                 "               name (or LAST,FIRST) per line, or a header row naming the name\n"
                 "               column (Name, Player, Last Name and First Name, ...) and an\n"
                 "               optional Active column\n"
                 "  --allow-duplicates\n"
                 "               with --roster: add a name the roster already holds again\n"
                 "  -h, --help   show this text\n"
                 "  --version    show the version\n\n"
                 "The manual: man court-tally-init\n");
}

// tm_year counts from 1900 and tm_mon from 0, so both are shifted before ct::seasonOf receives a
// calendar year and a month from 1 to 12; for example, local March 2026 becomes seasonOf(2026, 3).
int seasonRunningNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return ct::seasonOf(local.tm_year + 1900, local.tm_mon + 1);
}

// Filled by parseArguments and then read by main, createTeam, startWithRoster and reportCreated.
struct Arguments {
    ct::NewFolderOptions options;
    std::string folder = ".";
    bool folderGiven = false;
    bool demo = false;
    std::string rosterCsv;  // empty: no roster to start with
    ct::ImportOptions import;
    bool help = false;
    bool version = false;
};

// Always returns false, so a parser step can end with `return fail(...)`; the message is passed
// through ct::shownText and followed by the usage text, both on standard error.
bool fail(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", program, ct::shownText(message).c_str());
    usage(stderr);
    return false;
}

// The options marked true here (season, team and roster) are exactly the ones refuse can report as
// missing a value; 'h' also accepts -h for help.
const std::vector<ct::OptionDefinition> initOptions = {
    {"help", false, 'h'}, {"version", false}, {"demo", false},  {"force", false},
    {"season", true},     {"team", true},     {"roster", true}, {"allow-duplicates", false},
};

// Called only when readArguments rejected something: an unknown option, or a value-taking option
// given without its value. Any missing value other than --roster or --team falls to the season
// message, which among the value-taking options leaves only --season.
bool refuse(const ct::ReadArguments& read) {
    if (!read.missingValue) return fail("unknown option '" + read.refused + "'");
    if (read.refused == "--roster") return fail("--roster needs a CSV file, for example --roster roster.csv");
    if (read.refused == "--team") return fail("--team needs a name, for example --team \"WESTVIEW HIGH\"");
    return fail("--season needs a two-digit year, for example --season 26");
}

// False on a wrong argument, after saying what is wrong.
bool parseArguments(int argc, char** argv, Arguments& args) {
    // Set before reading so that a later --season overrides it; it is computed even when only
    // --help or --version follows.
    args.options.season = seasonRunningNow();
    ct::ReadArguments read = ct::readArguments(std::vector<std::string>(argv + 1, argv + argc), initOptions);
    if (!read.refused.empty()) return refuse(read);
    bool teamGiven = false;
    // Options are handled in the order given, which matters for --force and --team: "--force
    // --team X" sets keepNameAndColours true and then false, while "--team X --force" finds
    // teamGiven already set, so both orders end with the name and colours replaced.
    for (const auto& [name, value] : read.options) {
        if (name == "help") {
            args.help = true;
        } else if (name == "version") {
            args.version = true;
        } else if (name == "demo") {
            args.demo = true;
        } else if (name == "allow-duplicates") {
            args.import.allowDuplicates = true;
        } else if (name == "force") {
            args.options.force = true;
            args.options.keepNameAndColours = !teamGiven;
        } else if (name == "season") {
            // ct::parseSeason writes straight into args.options.season; on failure the run stops
            // with exit status 2.
            if (!ct::parseSeason(value, args.options.season))
                return fail("the season must be a number from 0 to 99 (the year it begins), not '" + value + "'");
        } else if (name == "roster") {
            // An empty value is refused as well, because an empty rosterCsv would otherwise
            // silently mean no roster at all.
            if (value.empty()) return fail("--roster needs a CSV file, for example --roster roster.csv");
            args.rosterCsv = value;
        } else if (name == "team") {
            args.options.teamName = value;
            teamGiven = true;
            args.options.keepNameAndColours = false;
        }
    }
    // These combinations are checked only after the loop, so they hold whatever order the options
    // came in.
    if (args.demo && !args.rosterCsv.empty()) return fail("--demo and --roster cannot go together");
    if (args.import.allowDuplicates && args.rosterCsv.empty()) return fail("--allow-duplicates belongs to --roster");
    // Two or more operands are refused, and the message names only the first two.
    if (read.operands.size() > 1)
        return fail("only one folder can be given ('" + read.operands[0] + "' and '" + read.operands[1] + "')");
    if (!read.operands.empty()) {
        args.folder = read.operands[0];
        args.folderGiven = true;
    }
    return true;
}

// An existing folder, or one made now (its parent must exist); its full
// path, empty after saying what is wrong.
std::string prepareFolder(const std::string& folder, bool& made) {
    // Made when absent: a folder another start makes at the same moment is
    // then simply there, and the lock decides which start has it.
    made = ::mkdir(folder.c_str(), 0755) == 0;
    // Saved at once because the stat call below can overwrite errno.
    int notMade = errno;
    struct stat st {};
    // When mkdir failed with EEXIST but stat still cannot read the name, stat's own error is the
    // one shown; for any other mkdir failure, mkdir's error is shown.
    if (!made && ::stat(folder.c_str(), &st) != 0) {
        std::fprintf(stderr, "%s: cannot make the folder '%s': %s\n", program, ct::shownText(folder).c_str(),
                     ct::folderProblem(notMade == EEXIST ? errno : notMade).c_str());
        return "";
    }
    // st is filled only when mkdir failed, so this check applies only to a name that already
    // existed.
    if (!made && !S_ISDIR(st.st_mode)) {
        std::fprintf(stderr, "%s: '%s' is not a folder\n", program, ct::shownText(folder).c_str());
        return "";
    }
    // The resolved absolute path is the one later locked, written into and shown in the report; a
    // folder made just now is removed again if it cannot be resolved.
    char* real = ::realpath(folder.c_str(), nullptr);
    if (real == nullptr) {
        int error = errno;
        if (made) ::rmdir(folder.c_str());
        std::fprintf(stderr, "%s: cannot use the folder '%s': %s\n", program, ct::shownText(folder).c_str(),
                     ct::folderProblem(error).c_str());
        return "";
    }
    // realpath with a null buffer returns memory from malloc, hence the free after copying.
    std::string path = real;
    std::free(real);
    return path;
}

// Empty on any failure, including a path that does not exist.
std::string realPath(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) return "";
    std::string result = real;
    std::free(real);
    return result;
}

// The court-tally the shell runs by that name, empty when there is none.
std::string programOnPath() {
    // Walks the colon-separated entries in order and stops at the first executable court-tally; an
    // empty entry stands for the current folder. For example, "/usr/bin::/opt" checks /usr/bin,
    // then ".", then /opt.
    const char* variable = std::getenv("PATH");
    if (variable == nullptr) return "";
    const std::string path = variable;
    for (size_t start = 0;;) {
        size_t end = path.find(':', start);
        // With end at npos, substr takes the rest of the string.
        std::string dir = path.substr(start, end == std::string::npos ? end : end - start);
        std::string candidate = (dir.empty() ? "." : dir) + "/court-tally";
        if (::access(candidate.c_str(), X_OK) == 0) return realPath(candidate);
        if (end == std::string::npos) return "";
        start = end + 1;
    }
}

// How to start the program: by its name when the shell finds the one that
// came with this tool, else by the full path of that one.
std::string programCommand() {
    // /proc/self/exe resolves to this tool's own binary on Linux; court-tally is looked for in the
    // same folder.
    std::string self = realPath("/proc/self/exe");
    std::string beside = self.substr(0, self.rfind('/') + 1) + "court-tally";
    // The bare name is printed when this tool's own path is unknown, when no executable
    // court-tally sits beside it, or when the one on PATH resolves to the same file. Otherwise the
    // full path is printed in single quotes, ready to paste into a shell.
    if (self.empty() || ::access(beside.c_str(), X_OK) != 0 || programOnPath() == realPath(beside))
        return "court-tally";
    return "'" + beside + "'";
}

void reportCreated(const Arguments& args, const std::string& path, const ct::NewFolderResult& result) {
    std::printf("%s in %s:", args.demo ? "demo folder created" : "Created", ct::shownText(path).c_str());
    for (const auto& name : result.created) std::printf(" %s", name.c_str());
    int season = args.options.season;
    std::string team =
        result.teamName.empty() ? "no school/team name" : "team \"" + ct::utf8Text(result.teamName) + "\"";
    // The closing year wraps through % 100, so season 99 prints as "99-00".
    std::printf("\nSeason %02d-%02d, %s.\n", season, (season + 1) % 100, team.c_str());
    // Shown only for a forced restart that kept files; a demo start always begins without players.
    // Kept names are joined with "and".
    if (!result.kept.empty() && !args.demo) {
        std::printf("Kept: %s", result.kept[0].c_str());
        for (size_t i = 1; i < result.kept.size(); ++i) std::printf(" and %s", result.kept[i].c_str());
        std::printf(" (the team's players and matches); the next player added gets ID %04d.\n", result.nextId);
        std::printf("The team records start empty; 'court-tally --rebuild-records' there remakes them from the "
                    "players' matches.\n");
    }
    std::printf("Start the program in that folder: cd '%s' && %s\n", ct::shownText(path).c_str(),
                programCommand().c_str());
}

// The team's files and the roster's players go into the folder together:
// the players' files first, the setup with its counter past them, the other
// files, the roster last. A problem or a full disk leaves the folder as it was.
ct::NewFolderResult startWithRoster(ct::Files& files, const Arguments& args, const ct::RosterCsv& csv) {
    ct::NewFolderResult result;
    // planDataFolder fills result; empty contents means planning failed, and result goes back to
    // the caller exactly as planDataFolder left it.
    std::vector<ct::StagedFile> contents = ct::planDataFolder(files, args.options, result);
    if (contents.empty()) return result;
    // The first staged file's bytes are handed to the roster plan, which builds its updated copy
    // of that file from them.
    ct::ImportPlan plan = ct::planRosterImport(files, csv, args.import, &contents.front().bytes);
    if (!plan.problems.empty()) {
        result.message = ct::shownText(args.rosterCsv) + ": " + plan.problems.front() + "; nothing was written";
        return result;
    }
    // Without added players, the batch is just the staged folder files.
    std::vector<ct::StagedFile> batch = contents;
    if (!plan.added.empty()) {
        // The plan's second-to-last file replaces the first staged file. The batch then holds the
        // plan's other files, then every staged file, then the plan's last file; for example, plan
        // P1,P2,S2,R with staged S,Y,L gives P1,P2,S2,Y,L,R.
        contents.front() = plan.files[plan.files.size() - 2];
        batch.assign(plan.files.begin(), plan.files.end() - 2);
        batch.insert(batch.end(), contents.begin(), contents.end());
        batch.push_back(plan.files.back());
    }
    // Everything goes out in a single writeBatch call, and any failure reports that nothing was
    // written.
    if (ct::BatchResult written = ct::writeBatch(files, batch); !written.ok()) {
        result.message = ct::startFailure(files, written) + "; nothing was written";
        return result;
    }
    // Staged file names are listed one by one; the roster's files are summed up in one entry with
    // their count.
    for (const auto& file : contents) result.created.push_back(file.name);
    if (!plan.added.empty())
        result.created.push_back("ID.V02 and " + std::to_string(plan.added.size()) + " player files");
    // Reading notes on the CSV are printed only once the write has succeeded.
    ct::printReadingNotes(stdout, ct::shownText(args.rosterCsv) + ": ", csv, plan);
    result.ok = true;
    return result;
}

ct::NewFolderResult createTeam(ct::Files& files, const Arguments& args, const ct::RosterCsv& csv) {
    ct::NewFolderResult result;
    // The demo's players would take the place of the team's own.
    if (args.demo && ct::folderHasPlayers(files)) {
        result.message = files.directory() +
                         " already has players; the demo team needs a folder without any (to start the demo "
                         "afresh, remove that folder first)";
        return result;
    }
    if (!args.rosterCsv.empty()) return startWithRoster(files, args, csv);
    result = ct::createDataFolder(files, args.options);
    // The demo team is added only after the data folder was created; ok then follows whether
    // ct::createDemoTeam returned an empty problem.
    if (result.ok && args.demo) {
        std::string problem = ct::createDemoTeam(files, args.options.season);
        result.ok = problem.empty();
        result.message = problem;
        result.created.push_back("ID.V02 and ten player files");
    }
    return result;
}

bool isDataFileName(const std::string& name) {
    // The name must be longer than the ending, so a name that is only ".V02" does not count.
    auto endsWith = [&](std::string_view end) { return name.size() > end.size() && name.ends_with(end); };
    return endsWith(".V02") || endsWith(".XXX") || name.starts_with("PRT.");
}

// A failed start takes away the data files it made, so that the folder holds
// what it held before.
void removeFilesMadeSince(ct::Files& files, const std::vector<std::string>& before) {
    // Only data-file names that were absent from the listing taken before the start are erased;
    // all other files stay.
    for (const auto& name : files.list())
        if (isDataFileName(name) && std::find(before.begin(), before.end(), name) == before.end()) files.erase(name);
    files.syncFolder();
}

// The team is there whatever became of the report; a silent failure would
// send the coach to start it again, which is refused.
int reportWritten(const std::string& path) {
    // errno is read right after the flush. The result is 0 either way, so the exit status still
    // says the team was started.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    const int error = errno;
    std::fprintf(stderr, "%s: the team was started in %s, but this report could not be written to standard output: %s\n",
                 program, ct::shownText(path).c_str(), std::strerror(error));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    // Status 2 is for wrong arguments; every later failure returns 1.
    if (!parseArguments(argc, argv, args)) return 2;
    if (args.help) {
        usage(stdout);
        return 0;
    }
    if (args.version) {
        std::printf("%s %s\n", program, CT_VERSION);
        return 0;
    }
    // The CSV is read and checked before the folder is made or locked, so a faulty file changes
    // nothing on disk.
    ct::RosterCsv csv;
    if (!args.rosterCsv.empty()) {
        csv = ct::readRosterCsvFile(args.rosterCsv);
        ct::printProblems(stderr, std::string(program) + ": " + ct::shownText(args.rosterCsv) + ": ", csv.problems);
        if (!csv.problems.empty()) {
            std::fprintf(stderr, "%s: nothing was written\n", program);
            return 1;
        }
    }
    bool made = false;
    std::string path = prepareFolder(args.folder, made);
    if (path.empty()) return 1;
    // Taken before any file is written, on a folder made now as well.
    ct::FolderLock lock;
    // Taken with ct::FolderAccess::alone, so another start on the same folder is turned away.
    ct::FolderLockResult locked = lock.acquire(path, ct::FolderAccess::alone);
    std::string problem;
    if (locked != ct::FolderLockResult::held) {
        problem = ct::folderLockRefusal(path, locked, lock.error());
        // A folder made now that another start holds is that start's.
        if (made && locked != ct::FolderLockResult::inUse) ::rmdir(path.c_str());
    } else {
        ct::Files files;
        files.setDirectory(path);
        // Listing taken before createTeam writes anything; removeFilesMadeSince uses it to tell
        // new files from old ones.
        const std::vector<std::string> before = files.list();
        ct::NewFolderResult result = createTeam(files, args, csv);
        if (result.ok) {
            reportCreated(args, path, result);
            return reportWritten(path);
        }
        problem = result.message;
        removeFilesMadeSince(files, before);
        // Removed while still held, so no other start has it meanwhile.
        if (made) ::rmdir(path.c_str());
    }
    std::fprintf(stderr, "%s: %s\n", program, ct::shownText(problem).c_str());
    return 1;
}
