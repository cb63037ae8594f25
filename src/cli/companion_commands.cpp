/*
 * Reads the command lines of the companion commands and runs the chosen command against a data
 * folder. Two tables drive this. commandOptions says how each option's value is read into a
 * CommandLine; commands gives each command's options, folder access, usage text and its check,
 * prepare and run steps. Parsing goes through readArguments with definitions built from both
 * tables. It fills the CommandLine, refuses options the command does not take, then runs the
 * command's check. Running does any prepare step first, then locks the folder in the command's
 * access mode, then calls run.
 */
#include "cli/companion_commands.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "base/options.h"
#include "base/text.h"
#include "cli/backup.h"
#include "cli/box_score_text.h"
#include "cli/data_folder.h"
#include "cli/export_csv.h"
#include "cli/folder_access.h"
#include "cli/folder_check.h"
#include "cli/records_rebuild.h"
#include "cli/roster_csv.h"
#include "cli/roster_import.h"
#include "platform/files.h"
#include "live/live_start.h"
#include "web/career_report.h"
#include "web/season_report.h"

namespace ct {

namespace {

// Declared ahead because CommandLine points to it before its fields are known.
struct CompanionCommand;

// One command line as read: the command and what goes with it.
struct CommandLine {
    // Stays null until a command is read; parse refuses the line if it is still null at the end.
    const CompanionCommand* command = nullptr;
    // The value typed after a command that needs one, or --backup's operand when given.
    std::optional<std::string> value;  // KIND, FILE or DIR
    // Each name as read, repeated when typed twice. parse checks every one against the command
    // afterwards.
    std::vector<std::string> given;    // the options named, without the command
    std::optional<int> season;
    bool yes = false;
    bool allowDuplicates = false;
    std::optional<std::string> player;  // --report: the career page of this ID
    std::optional<std::string> date;    // the box score's match
    std::optional<std::string> opponent;
    std::optional<LineUp> lineUp;  // --live
    CsvStyle style;
    // --import-roster: the spreadsheet's file, read before the folder is taken.
    RosterCsv roster;
};

// An option that goes with a command; `read` takes its value in and says
// what is wrong with it.
struct CommandOption {
    const char* name;  // without the dashes
    bool takesValue;
    // The message for the option typed without its value; null for the flags.
    const char* missingValue;
    // Where the names of the commands that take it do not say where it belongs.
    const char* belongs;
    // Returns an empty string when the value is fine. Each call sets its field again, so an option
    // typed twice keeps the last value.
    std::string (*read)(const std::string& value, CommandLine& line);
};

// Both --date and --opponent share this text as their belongs message.
constexpr const char* dateOpponentOwners = "--date and --opponent belong to --box-score, --export boxscore and --live";
// Also the last fallback of missingValueOf.
constexpr const char* seasonRange = "the season must be a number from 0 to 99";

const CommandOption commandOptions[] = {
    {"season", true, seasonRange, nullptr,
     [](const std::string& value, CommandLine& line) -> std::string {
         int season = 0;
         // A refused value leaves line.season unset and stops the parse with this message.
         if (!parseSeason(value, season)) return seasonRange;
         line.season = season;
         return "";
     }},
    {"yes", false, nullptr, nullptr, [](const std::string&, CommandLine& line) -> std::string {
         line.yes = true;
         return "";
     }},
    {"allow-duplicates", false, nullptr, nullptr, [](const std::string&, CommandLine& line) -> std::string {
         line.allowDuplicates = true;
         return "";
     }},
    {"decimal-comma", false, nullptr, nullptr, [](const std::string&, CommandLine& line) -> std::string {
         line.style.decimalComma = true;
         return "";
     }},
    {"player", true, "--player needs an ID", nullptr, [](const std::string& value, CommandLine& line) -> std::string {
         line.player = value;
         return "";
     }},
    {"date", true, "--date needs MM/DD/YY", dateOpponentOwners,
     [](const std::string& value, CommandLine& line) -> std::string {
         line.date = value;
         return "";
     }},
    {"opponent", true, "--opponent needs a NAME", dateOpponentOwners,
     [](const std::string& value, CommandLine& line) -> std::string {
         line.opponent = value;
         return "";
     }},
    {"lineup", true, "--lineup needs jersey=ID pairs, 12=0001,7=0002", nullptr,
     [](const std::string& value, CommandLine& line) -> std::string {
         // emplace starts a fresh LineUp, so a second --lineup does not add to the first.
         line.lineUp.emplace();
         return parseLineUpOption(value, *line.lineUp);
     }},
};

// The command's value: none, one it needs (--export KIND), or an operand it
// may be given (--backup DIR).
enum class CommandValue { none, needed, operand };

// Where the usage text lists a command: among the program's own options, or
// with the companions after them.
enum class CommandGroup { program, companion };

struct CompanionCommand {
    const char* name;  // without the dashes
    CommandValue value;
    const char* missingValue;
    std::vector<const char*> options;  // of commandOptions
    // The commands that only read share the folder with one another; those
    // that write data files have it alone.
    FolderAccess access;
    CommandGroup group;
    const char* usage;
    // What is wrong with the line beyond an option the command does not
    // take; null when nothing more can be.
    std::string (*check)(const CommandLine& line);
    // Work before the folder is taken (a slow or endless file keeps no one
    // out of it): 0, or the exit status when the command ends there.
    int (*prepare)(CommandLine& line, const CommandStreams& streams);
    // Called only after check passed, any prepare returned 0 and the folder was locked, so it may
    // dereference the fields that check or the command's value kind demanded.
    int (*run)(Files& files, const CommandLine& line, const CommandStreams& streams);
};

// Serves both --box-score and --export boxscore. The run steps of both read *line.date and
// *line.opponent because of this check.
std::string boxScoreProblem(const CommandLine& line) {
    if (line.season) return "--season does not apply to a box score";
    if (!line.date || !line.opponent) return "a box score needs --date MM/DD/YY and --opponent NAME";
    return "";
}

std::string exportProblem(const CommandLine& line) {
    // line.value always holds something here, since parse stores the typed value of every command
    // whose value is needed.
    if (*line.value == "boxscore") return boxScoreProblem(line);
    auto kind = exportKindNamed(*line.value);
    if (!kind) {
        std::vector<std::string> kinds = exportKindList();
        kinds.emplace_back("boxscore");
        std::string nearest = nearestName(*line.value, kinds);
        return "unknown export \"" + *line.value + "\"; " +
               (nearest.empty() ? "" : "did you mean " + nearest + "? ") + "choose one of " + exportKindNames() +
               " or boxscore";
    }
    // Roster and lifetime records have no season, so --season is refused for them.
    if (line.season && (*kind == ExportKind::roster || *kind == ExportKind::recordsLifetime))
        return "--season does not apply to " + *line.value;
    // Outside the boxscore kind, date and opponent have no use.
    if (line.date || line.opponent) return "--date and --opponent belong to --box-score and --export boxscore";
    return "";
}

int runExport(Files& files, const CommandLine& line, const CommandStreams& streams) {
    // The CSV box score uses the same writeBoxScore as --box-score; only the form and the style
    // differ.
    if (*line.value == "boxscore")
        return writeBoxScore(files, BoxScoreForm::csv, *line.date, *line.opponent, streams.out, streams.err,
                             line.style);
    std::string csv;
    // exportKindNamed cannot come back empty here, because exportProblem already refused unknown
    // kinds.
    if (std::string problem = exportCsv(files, *exportKindNamed(*line.value), line.season, csv, line.style);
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

int runBoxScore(Files& files, const CommandLine& line, const CommandStreams& streams) {
    return writeBoxScore(files, BoxScoreForm::text, *line.date, *line.opponent, streams.out, streams.err);
}

std::string reportProblem(const CommandLine& line) {
    return line.player && line.season ? "--season does not apply to a player's career report" : "";
}

int runReport(Files& files, const CommandLine& line, const CommandStreams& streams) {
    // --player turns the report into one player's career page; otherwise it is the season page,
    // for line.season when one was given.
    if (line.player) return writeCareerReport(files, *line.value, *line.player, streams.out, streams.err);
    return writeSeasonReport(files, *line.value, line.season, streams.out, streams.err);
}

int runRebuild(Files& files, const CommandLine& line, const CommandStreams& streams) {
    return rebuildRecordFiles(files, {line.yes}, streams.in, streams.out, streams.err);
}

// The prepare step of --import-roster. It runs before the folder lock, so reading the spreadsheet
// never holds the folder. Any problem ends the command with status 1, and nothing is written.
int readImportedRoster(CommandLine& line, const CommandStreams& streams) {
    line.roster = readRosterCsvFile(*line.value);
    if (line.roster.problems.empty()) return 0;
    printProblems(streams.err, "court-tally: " + shownText(*line.value) + ": ", line.roster.problems);
    std::fprintf(streams.err, "court-tally: nothing was written\n");
    return 1;
}

int runImport(Files& files, const CommandLine& line, const CommandStreams& streams) {
    return runRosterImport(files, *line.value, line.roster, {line.allowDuplicates}, streams.out, streams.err);
}

int runBackupCommand(Files& files, const CommandLine& line, const CommandStreams& streams) {
    // With no DIR, the copies go under backups inside the data folder itself. dataFilesIn copies
    // only regular files with data names, so that folder is not copied into itself.
    std::string parent = line.value.value_or((std::filesystem::path(files.directory()) / "backups").string());
    return runBackup(files, parent, streams.out, streams.err);
}

std::string liveProblem(const CommandLine& line) {
    // Every live option is optional, and each is checked only when given.
    if (line.opponent)
        if (std::string problem = opponentProblem(*line.opponent); !problem.empty()) return "--opponent: " + problem;
    if (line.date && !wellFormedDate(*line.date))
        return "--date takes the match's date as MM/DD/YY";
    return "";
}

// The tally is a full-screen program: main gives the way to run it.
int runLive(Files&, const CommandLine& line, const CommandStreams& streams) {
    // streams.live is null when no full-screen runner was handed in.
    if (!streams.live) {
        std::fprintf(streams.err, "court-tally: --live needs a terminal\n");
        return 1;
    }
    // Options not given pass on empty, for the tally to ask about them.
    return streams.live({line.opponent, line.date, line.lineUp});
}

int runCheck(Files& files, const CommandLine&, const CommandStreams& streams) {
    return printFolderCheck(files, streams.out);
}

// In the order of the usage text.
const CompanionCommand commands[] = {
    {"check", CommandValue::none, nullptr, {}, FolderAccess::shared, CommandGroup::program,
     "  --check    check the data folder in the current directory, change nothing\n", nullptr, nullptr, runCheck},
    {"export", CommandValue::needed, "--export needs a KIND", {"season", "decimal-comma", "date", "opponent"},
     FolderAccess::shared, CommandGroup::companion,
     "  --export KIND [--season NN] [--decimal-comma]\n"
     "             write CSV to standard output; KIND is roster, summary, stats,\n"
     "             matches, records-ytd or records-life; --decimal-comma writes\n"
     "             0,857 and semicolons, for a spreadsheet set to a decimal comma\n"
     "  --export boxscore --date DATE --opponent NAME\n"
     "             the box score of that match as CSV\n",
     exportProblem, nullptr, runExport},
    {"box-score", CommandValue::none, nullptr, {"date", "opponent"}, FolderAccess::shared, CommandGroup::companion,
     "  --box-score --date DATE --opponent NAME\n"
     "             the box score of that match as text, laid out as printed;\n"
     "             DATE as 9/2/26, 09/02/2026 or 2026-09-02, NAME in any case\n",
     boxScoreProblem, nullptr, runBoxScore},
    {"report", CommandValue::needed, "--report needs a FILE.html", {"season", "player"}, FolderAccess::shared,
     CommandGroup::companion,
     "  --report FILE.html [--season NN]\n"
     "             write the season report: one web page with tables and charts\n"
     "  --report FILE.html --player ID\n"
     "             write a player's career page\n",
     reportProblem, nullptr, runReport},
    {"rebuild-records", CommandValue::none, nullptr, {"yes"}, FolderAccess::alone, CommandGroup::companion,
     "  --rebuild-records [--yes]\n"
     "             recompute YTD.V02 and LIFE.V02 from every player's matches\n",
     nullptr, nullptr, runRebuild},
    {"import-roster", CommandValue::needed, "--import-roster needs a FILE.csv", {"allow-duplicates"},
     FolderAccess::alone, CommandGroup::companion,
     "  --import-roster FILE.csv [--allow-duplicates]\n"
     "             add the players named in a spreadsheet's CSV to the roster;\n"
     "             names already there are skipped unless --allow-duplicates\n",
     nullptr, readImportedRoster, runImport},
    {"backup", CommandValue::operand, nullptr, {}, FolderAccess::shared, CommandGroup::companion,
     "  --backup [DIR]\n"
     "             copy every data file into a new dated folder under DIR\n"
     "             (default: backups in the data folder)\n",
     nullptr, nullptr, runBackupCommand},
    {"live", CommandValue::none, nullptr, {"opponent", "date", "lineup"}, FolderAccess::alone, CommandGroup::companion,
     "  --live [--opponent NAME --date MM/DD/YY --lineup 12=0001,7=0002,...]\n"
     "             keep a match live, one typed line per touch (the courtside\n"
     "             tally); the options skip its first steps\n",
     liveProblem, nullptr, runLive},
};

// The first arguments main answers itself.
const std::vector<std::string> programOptions = {"--help", "-h", "--version"};

const CompanionCommand* commandNamed(std::string_view name) {
    for (const CompanionCommand& command : commands)
        if (name == command.name) return &command;
    return nullptr;
}

const CommandOption* optionNamed(std::string_view name) {
    for (const CommandOption& option : commandOptions)
        if (name == option.name) return &option;
    return nullptr;
}

bool takes(const CompanionCommand& command, std::string_view option) {
    return std::any_of(command.options.begin(), command.options.end(),
                       [option](const char* name) { return option == name; });
}

// "--a", "--a and --b", "--a, --b and --c"; `last` the word before the last.
std::string namesList(const std::vector<std::string>& names, const std::string& last) {
    std::string text;
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " " + last + " " : ", ") + names[i];
    return text;
}

std::string belongsTo(const CommandOption& option) {
    // An explicit text wins. Otherwise the owners come from the commands table: --season gives
    // "--season belongs to --export and --report".
    if (option.belongs) return option.belongs;
    std::vector<std::string> owners;
    for (const CompanionCommand& command : commands)
        if (takes(command, option.name)) owners.push_back("--" + std::string(command.name));
    return "--" + std::string(option.name) + " belongs to " + namesList(owners, "and");
}

std::string commandMissing() {
    std::vector<std::string> names;
    for (const CompanionCommand& command : commands)
        if (command.group == CommandGroup::companion) names.push_back("--" + std::string(command.name));
    return "a command is missing: " + namesList(names, "or");
}

std::vector<OptionDefinition> optionDefinitions() {
    std::vector<OptionDefinition> definitions;
    // Commands and options go to readArguments as one set of long names. A command takes a value
    // there only when it is needed, so --backup's DIR arrives as an operand.
    for (const CompanionCommand& command : commands)
        definitions.push_back({command.name, command.value == CommandValue::needed});
    for (const CommandOption& option : commandOptions) definitions.push_back({option.name, option.takesValue});
    return definitions;
}

bool isCommandName(const std::string& arg) {
    // Only the part before the first '=' is looked up, so --export=stats counts as a command.
    // Without an '=', find gives npos and the subtraction wraps, which substr treats as running to
    // the end.
    return arg.starts_with("--") && commandNamed(std::string_view(arg).substr(2, arg.find('=') - 2)) != nullptr;
}

bool isForeignOption(const std::string& arg) {
    // Any dash-led argument other than --help, -h and --version; a lone "-" is not one.
    return arg.size() > 1 && arg[0] == '-' &&
           std::find(programOptions.begin(), programOptions.end(), arg) == programOptions.end();
}

// A command anywhere on the line, or an option main does not know: a
// mistyped option is a usage error, never a start of the full-screen program.
bool isCommandLine(const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(), isCommandName) ||
           std::any_of(args.begin(), args.end(), isForeignOption);
}

std::string takesNoCommand(const std::string& typed) { return "\"" + typed + "\" takes no command with it"; }

std::string unknownOption(const std::string& typed) {
    // A program option is not in optionDefinitions, so beside a command it comes back refused and
    // is answered as taking no command.
    if (std::find(programOptions.begin(), programOptions.end(), typed) != programOptions.end())
        return takesNoCommand(typed);
    std::vector<std::string> names = programOptions;
    for (const OptionDefinition& option : optionDefinitions()) names.push_back("--" + std::string(option.name));
    // Only the part before '=' is compared, so --seasn=3 can still suggest --season.
    std::string nearest = nearestName(typed.substr(0, typed.find('=')), names);
    return "unknown option \"" + typed + "\"" + (nearest.empty() ? "" : "; did you mean " + nearest + "?");
}

// getopt_long takes any unambiguous start of a name for the name.
const char* missingValueOf(const std::string& typed) {
    // typed may be a shortened name. The first command, then the first option, whose full name
    // starts with it gives the message, so --rep finds --report.
    auto named = [&typed](const char* name) { return ("--" + std::string(name)).starts_with(typed); };
    for (const CompanionCommand& command : commands)
        if (command.missingValue && named(command.name)) return command.missingValue;
    for (const CommandOption& option : commandOptions)
        if (option.missingValue && named(option.name)) return option.missingValue;
    return seasonRange;
}

std::string refusal(const ReadArguments& read) {
    return read.missingValue ? missingValueOf(read.refused) : unknownOption(read.refused);
}

// A second command on the line; one that the usage text lists among the
// program's own options stands alone, as they do.
std::string secondCommand(const CompanionCommand& first, const CompanionCommand& second) {
    for (const CompanionCommand* command : {&first, &second})
        if (command->group == CommandGroup::program) return takesNoCommand("--" + std::string(command->name));
    return "unexpected argument \"--" + std::string(second.name) + "\"";
}

// What is wrong with the arguments, empty when they make a command.
std::string parse(const std::vector<std::string>& args, CommandLine& line) {
    ReadArguments read = readArguments(args, optionDefinitions());
    // A refusal from readArguments ends the parse before anything is stored.
    if (!read.refused.empty()) return refusal(read);
    for (const auto& typed : read.options) {
        // readArguments knows only names from the two tables, so a name that is not an option is a
        // command.
        if (const CommandOption* option = optionNamed(typed.name)) {
            line.given.push_back(typed.name);
            if (std::string problem = option->read(typed.value, line); !problem.empty()) return problem;
            continue;
        }
        const CompanionCommand* command = commandNamed(typed.name);
        // The first command read keeps the line; any second one is an error.
        if (line.command) return secondCommand(*line.command, *command);
        line.command = command;
        // An operand value is filled later from the loose arguments, not here.
        if (command->value == CommandValue::needed) line.value = typed.value;
    }
    for (const auto& operand : read.operands) {
        // Only one operand is allowed, and only for a command that takes one, so --backup a b
        // refuses b.
        if (line.value || !line.command || line.command->value != CommandValue::operand)
            return "unexpected argument \"" + operand + "\"";
        line.value = operand;
    }
    if (!line.command) return commandMissing();
    // Options are checked in table order, so the first misplaced option in that order is reported,
    // not the first one typed.
    for (const CommandOption& option : commandOptions)
        if (std::find(line.given.begin(), line.given.end(), option.name) != line.given.end() &&
            !takes(*line.command, option.name))
            return belongsTo(option);
    // The command's own check runs last, after every option is known to belong.
    return line.command->check ? line.command->check(line) : "";
}

int runCommand(const std::string& folder, CommandLine& line, const CommandStreams& streams) {
    Files own;
    // The command's own Files is used unless the caller supplied one; it lives until this function
    // returns.
    Files& files = streams.files ? *streams.files : own;
    files.setDirectory(folder);
    const CompanionCommand& command = *line.command;
    // prepare comes before the lock, so its work never holds the folder.
    if (command.prepare)
        if (int status = command.prepare(line, streams)) return status;
    FolderLock lock;
    // lock is declared here and lives until runCommand returns, so it spans the whole run.
    if (std::string refusal = lockDataFolder(lock, folder, command.access); !refusal.empty()) {
        std::fprintf(streams.err, "court-tally: %s\n", shownText(refusal).c_str());
        return 1;
    }
    return command.run(files, line, streams);
}

std::string usageOf(CommandGroup group) {
    std::string text;
    for (const CompanionCommand& command : commands)
        if (command.group == group) text += command.usage;
    return text;
}

}  // namespace

std::string programCommandUsage() { return usageOf(CommandGroup::program); }
std::string companionUsage() { return usageOf(CommandGroup::companion); }

std::optional<int> runCompanionCommandIn(const std::string& folder, const std::vector<std::string>& arguments,
                                         const CommandStreams& streams) {
    // Arguments with neither a command nor an unknown option give nullopt, and the caller starts
    // the full-screen program.
    if (!isCommandLine(arguments)) return std::nullopt;
    CommandLine line;
    if (std::string problem = parse(arguments, line); !problem.empty()) {
        std::fprintf(streams.err, "court-tally: %s (see court-tally --help)\n", shownText(problem).c_str());
        // Status 2 marks a usage error; the commands themselves end with 0 or 1.
        return 2;
    }
    return runCommand(folder, line, streams);
}

std::optional<int> runCompanionCommand(int argc, char** argv, int (*live)(const LiveStart&)) {
    // argv[0] is dropped; an argc of 0 gives no arguments.
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    // Works in the current directory with the standard streams. files is null, so runCommand uses
    // its own.
    return runCompanionCommandIn(".", arguments, {stdin, stdout, stderr, nullptr, live});
}

}  // namespace ct
