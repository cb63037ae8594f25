#include "cli/companion_commands.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <filesystem>

#include "base/options.h"
#include "platform/files.h"
#include "cli/folder_access.h"
#include "cli/records_rebuild.h"
#include "cli/roster_import.h"
#include "cli/backup.h"
#include "cli/box_score_text.h"
#include "web/career_report.h"
#include "cli/data_folder.h"
#include "cli/export_csv.h"
#include "web/season_report.h"
#include "base/text.h"
#include "cli/roster_csv.h"

namespace ct {

namespace {

struct Command {
    std::string name;               // "--export", ...
    std::optional<std::string> value;  // KIND, FILE or DIR
    std::optional<int> season;
    bool yes = false;
    bool allowDuplicates = false;
    std::optional<std::string> player;    // --report: the career page of this ID
    std::optional<std::string> date;      // the box score's match
    std::optional<std::string> opponent;
    CsvStyle style;
};

const std::vector<OptionDefinition> commandOptions = {
    {"export", true}, {"report", true}, {"rebuild-records", false}, {"backup", false},
    {"season", true}, {"yes", false}, {"import-roster", true}, {"player", true}, {"box-score", false},
    {"date", true}, {"opponent", true}, {"decimal-comma", false}, {"allow-duplicates", false},
};

// The first arguments main answers itself.
const std::vector<std::string> programOptions = {"--help", "-h", "--version", "--check"};

bool isCommandName(const std::string& arg) {
    const std::string name = arg.substr(0, arg.find('='));
    return name == "--export" || name == "--report" || name == "--rebuild-records" || name == "--backup" ||
           name == "--import-roster" || name == "--box-score";
}

bool isForeignOption(const std::string& arg) {
    return arg.size() > 1 && arg[0] == '-' &&
           std::find(programOptions.begin(), programOptions.end(), arg) == programOptions.end();
}

// A command anywhere on the line, or an option main does not know: a
// mistyped option is a usage error, never a start of the full-screen program.
bool isCommandLine(const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(), isCommandName) ||
           std::any_of(args.begin(), args.end(), isForeignOption);
}

std::string unknownOption(const std::string& typed) {
    if (std::find(programOptions.begin(), programOptions.end(), typed) != programOptions.end())
        return "\"" + typed + "\" takes no command with it";
    std::vector<std::string> names = programOptions;
    for (const OptionDefinition& option : commandOptions) names.push_back("--" + std::string(option.name));
    std::string nearest = nearestName(typed.substr(0, typed.find('=')), names);
    return "unknown option \"" + typed + "\"" + (nearest.empty() ? "" : "; did you mean " + nearest + "?");
}

std::string refusal(const ReadArguments& read) {
    if (!read.missingValue) return unknownOption(read.refused);
    if (read.refused == "--export") return "--export needs a KIND";
    if (read.refused == "--report") return "--report needs a FILE.html";
    if (read.refused == "--import-roster") return "--import-roster needs a FILE.csv";
    if (read.refused == "--player") return "--player needs an ID";
    if (read.refused == "--date") return "--date needs MM/DD/YY";
    if (read.refused == "--opponent") return "--opponent needs a NAME";
    return "the season must be a number from 0 to 99";
}

bool isBoxScore(const Command& command) {
    return command.name == "--box-score" || (command.name == "--export" && command.value == "boxscore");
}

std::string exportProblem(const Command& command) {
    if (command.name != "--export" || command.value == "boxscore") return "";
    auto kind = exportKindNamed(*command.value);
    if (!kind) {
        std::vector<std::string> kinds = exportKindList();
        kinds.emplace_back("boxscore");
        std::string nearest = nearestName(*command.value, kinds);
        return "unknown export \"" + *command.value + "\"; " +
               (nearest.empty() ? "" : "did you mean " + nearest + "? ") + "choose one of " + exportKindNames() +
               " or boxscore";
    }
    if (command.season && (*kind == ExportKind::roster || *kind == ExportKind::recordsLifetime))
        return "--season does not apply to " + *command.value;
    return "";
}

// The options that name a player or a match, where they belong.
std::string matchProblem(const Command& command) {
    if (command.style.decimalComma && command.name != "--export") return "--decimal-comma belongs to --export";
    if (command.player && command.name != "--report") return "--player belongs to --report";
    if (command.player && command.season) return "--season does not apply to a player's career report";
    if ((command.date || command.opponent) && !isBoxScore(command))
        return "--date and --opponent belong to --box-score and --export boxscore";
    if (isBoxScore(command) && command.season) return "--season does not apply to a box score";
    if (isBoxScore(command) && (!command.date || !command.opponent))
        return "a box score needs --date MM/DD/YY and --opponent NAME";
    return "";
}

// What is wrong with the arguments, empty when they make a command.
std::string parse(const std::vector<std::string>& args, Command& command) {
    ReadArguments read = readArguments(args, commandOptions);
    if (!read.refused.empty()) return refusal(read);
    for (const auto& option : read.options) {
        std::string name = "--" + option.name;
        if (name == "--season") {
            int season = 0;
            if (!parseSeason(option.value, season)) return "the season must be a number from 0 to 99";
            command.season = season;
        } else if (name == "--yes") {
            command.yes = true;
        } else if (name == "--allow-duplicates") {
            command.allowDuplicates = true;
        } else if (name == "--player") {
            command.player = option.value;
        } else if (name == "--date") {
            command.date = option.value;
        } else if (name == "--opponent") {
            command.opponent = option.value;
        } else if (name == "--decimal-comma") {
            command.style.decimalComma = true;
        } else if (command.name.empty()) {
            command.name = name;
            if (!option.value.empty() || name == "--export" || name == "--report" || name == "--import-roster")
                command.value = option.value;
        } else {
            return "unexpected argument \"" + name + "\"";
        }
    }
    for (const auto& operand : read.operands) {
        if (command.value || command.name != "--backup") return "unexpected argument \"" + operand + "\"";
        command.value = operand;
    }
    if (command.yes && command.name != "--rebuild-records") return "--yes belongs to --rebuild-records";
    if (command.name.empty())
        return "a command is missing: --export, --box-score, --report, --rebuild-records, --import-roster or --backup";
    if (command.allowDuplicates && command.name != "--import-roster")
        return "--allow-duplicates belongs to --import-roster";
    if (command.season && command.name != "--export" && command.name != "--report")
        return "--season belongs to --export and --report";
    if (std::string problem = exportProblem(command); !problem.empty()) return problem;
    return matchProblem(command);
}

int runExport(Files& files, const Command& command, const CommandStreams& streams) {
    std::string csv;
    if (std::string problem = exportCsv(files, *exportKindNamed(*command.value), command.season, csv, command.style);
        !problem.empty()) {
        std::fprintf(streams.err, "court-tally: %s; nothing was exported\n", shownText(problem).c_str());
        return 1;
    }
    std::fwrite(csv.data(), 1, csv.size(), streams.out);
    if (std::fflush(streams.out) == 0 && !std::ferror(streams.out)) return 0;
    std::fprintf(streams.err, "court-tally: the export could not be written to standard output: %s\n",
                 std::strerror(errno));
    return 1;
}

int runLocked(Files& files, const Command& command, const RosterCsv& roster, const CommandStreams& streams) {
    if (isBoxScore(command))
        return writeBoxScore(files, command.name == "--export" ? BoxScoreForm::csv : BoxScoreForm::text, *command.date,
                             *command.opponent, streams.out, streams.err, command.style);
    if (command.name == "--export") return runExport(files, command, streams);
    if (command.name == "--report" && command.player)
        return writeCareerReport(files, *command.value, *command.player, streams.out, streams.err);
    if (command.name == "--report") return writeSeasonReport(files, *command.value, command.season, streams.out, streams.err);
    if (command.name == "--import-roster") return runRosterImport(files, *command.value, roster, {command.allowDuplicates}, streams.out, streams.err);
    if (command.name == "--rebuild-records")
        return rebuildRecordFiles(files, {command.yes}, streams.in, streams.out, streams.err);
    std::string parent = command.value.value_or((std::filesystem::path(files.directory()) / "backups").string());
    return runBackup(files, parent, streams.out, streams.err);
}

int runCommand(const std::string& folder, const Command& command, const CommandStreams& streams) {
    Files own;
    Files& files = streams.files ? *streams.files : own;
    files.setDirectory(folder);
    // The rebuild and the import write data files and have the folder alone;
    // the others read it whole and share it with one another, never with a writer.
    const bool writes = command.name == "--rebuild-records" || command.name == "--import-roster";
    // The roster file is read and checked before the folder is taken: a slow
    // or endless file keeps no one out of it.
    RosterCsv roster;
    if (command.name == "--import-roster") {
        roster = readRosterCsvFile(*command.value);
        if (!roster.problems.empty()) {
            printProblems(streams.err, "court-tally: " + shownText(*command.value) + ": ", roster.problems);
            std::fprintf(streams.err, "court-tally: nothing was written\n");
            return 1;
        }
    }
    FolderLock lock;
    if (std::string refusal = lockDataFolder(lock, folder, writes ? FolderAccess::alone : FolderAccess::shared);
        !refusal.empty()) {
        std::fprintf(streams.err, "court-tally: %s\n", shownText(refusal).c_str());
        return 1;
    }
    return runLocked(files, command, roster, streams);
}

}  // namespace

const char* companionUsage() {
    return "  --export KIND [--season NN] [--decimal-comma]\n"
           "             write CSV to standard output; KIND is roster, summary, stats,\n"
           "             matches, records-ytd or records-life; --decimal-comma writes\n"
           "             0,857 and semicolons, for a spreadsheet set to a decimal comma\n"
           "  --export boxscore --date DATE --opponent NAME\n"
           "             the box score of that match as CSV\n"
           "  --box-score --date DATE --opponent NAME\n"
           "             the box score of that match as text, laid out as printed;\n"
           "             DATE as 9/2/26, 09/02/2026 or 2026-09-02, NAME in any case\n"
           "  --report FILE.html [--season NN]\n"
           "             write the season report: one web page with tables and charts\n"
           "  --report FILE.html --player ID\n"
           "             write a player's career page\n"
           "  --rebuild-records [--yes]\n"
           "             recompute YTD.V02 and LIFE.V02 from every player's matches\n"
           "  --import-roster FILE.csv [--allow-duplicates]\n"
           "             add the players named in a spreadsheet's CSV to the roster;\n"
           "             names already there are skipped unless --allow-duplicates\n"
           "  --backup [DIR]\n"
           "             copy every data file into a new dated folder under DIR\n"
           "             (default: backups in the data folder)\n";
}

std::optional<int> runCompanionCommandIn(const std::string& folder, const std::vector<std::string>& arguments,
                                         const CommandStreams& streams) {
    if (!isCommandLine(arguments)) return std::nullopt;
    Command command;
    if (std::string problem = parse(arguments, command); !problem.empty()) {
        std::fprintf(streams.err, "court-tally: %s (see court-tally --help)\n", shownText(problem).c_str());
        return 2;
    }
    return runCommand(folder, command, streams);
}

std::optional<int> runCompanionCommand(int argc, char** argv) {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return runCompanionCommandIn(".", arguments, {stdin, stdout, stderr});
}

}  // namespace ct
