#include "cli/companion_commands.h"

#include <cstdlib>
#include <filesystem>

#include "base/options.h"
#include "data/setup.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "cli/records_rebuild.h"
#include "cli/roster_import.h"
#include "cli/backup.h"
#include "cli/box_score_text.h"
#include "cli/career_report.h"
#include "cli/data_folder.h"
#include "cli/export_csv.h"
#include "cli/season_report.h"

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
};

const std::vector<OptionDefinition> commandOptions = {
    {"export", true}, {"report", true}, {"rebuild-records", false}, {"backup", false},
    {"season", true}, {"yes", false}, {"import-roster", true}, {"player", true}, {"box-score", false},
    {"date", true}, {"opponent", true}, {"allow-duplicates", false},
};

bool isCommandName(const std::string& arg) {
    return arg == "--export" || arg == "--report" || arg == "--rebuild-records" || arg == "--backup" ||
           arg == "--import-roster" || arg == "--box-score";
}

std::string refusal(const ReadArguments& read) {
    if (!read.missingValue) return "unexpected argument \"" + read.refused + "\"";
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

// The options that name a player or a match, where they belong.
std::string matchProblem(const Command& command) {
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
    if (command.allowDuplicates && command.name != "--import-roster")
        return "--allow-duplicates belongs to --import-roster";
    if (command.season && command.name != "--export" && command.name != "--report")
        return "--season belongs to --export and --report";
    return matchProblem(command);
}

int runExport(Files& files, const Command& command, const CommandStreams& streams) {
    auto kind = exportKindNamed(*command.value);
    if (!kind) {
        std::fprintf(streams.err, "court-tally: unknown export \"%s\"; choose one of %s\n", command.value->c_str(),
                     exportKindNames().c_str());
        return 1;
    }
    if (command.season && (*kind == ExportKind::roster || *kind == ExportKind::recordsLifetime)) {
        std::fprintf(streams.err, "court-tally: --season does not apply to %s\n", command.value->c_str());
        return 1;
    }
    std::string csv;
    if (std::string problem = exportCsv(files, *kind, command.season, csv); !problem.empty()) {
        std::fprintf(streams.err, "court-tally: %s; nothing was exported\n", problem.c_str());
        return 1;
    }
    std::fwrite(csv.data(), 1, csv.size(), streams.out);
    return std::fflush(streams.out) == 0 && !std::ferror(streams.out) ? 0 : 1;
}

int runLocked(Files& files, const Command& command, const RosterCsv& roster, const CommandStreams& streams) {
    if (isBoxScore(command))
        return writeBoxScore(files, command.name == "--export" ? BoxScoreForm::csv : BoxScoreForm::text, *command.date,
                             *command.opponent, streams.out, streams.err);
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
    if (lock.acquire(folder, writes) == FolderLockResult::inUse) {
        std::fprintf(streams.err, "court-tally: %s\n", folderInUseMessage(folder).c_str());
        return 1;
    }
    int status = runLocked(files, command, roster, streams);
    if (writes && !files.exists(setupFileName())) lock.releaseRemovingFile();
    return status;
}

}  // namespace

const char* companionUsage() {
    return "  --export KIND [--season NN]\n"
           "             write CSV to standard output; KIND is roster, summary, stats,\n"
           "             matches, records-ytd or records-life\n"
           "  --export boxscore --date MM/DD/YY --opponent NAME\n"
           "             the box score of that match as CSV\n"
           "  --box-score --date MM/DD/YY --opponent NAME\n"
           "             the box score of that match as text, laid out as printed\n"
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
    if (arguments.empty() || !isCommandName(arguments.front())) return std::nullopt;
    Command command;
    if (std::string problem = parse(arguments, command); !problem.empty()) {
        std::fprintf(streams.err, "court-tally: %s (see court-tally --help)\n", problem.c_str());
        return 2;
    }
    return runCommand(folder, command, streams);
}

std::optional<int> runCompanionCommand(int argc, char** argv) {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return runCompanionCommandIn(".", arguments, {stdin, stdout, stderr});
}

}  // namespace ct
