// court-tally: the statistics keeper, run in the current directory.
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "data/setup.h"
#include "platform/terminal.h"
#include "platform/terminfo.h"
#include "shell/menu.h"
#include "shell/screens.h"
#include "shell/live_run.h"
#include "shell/startup.h"
#include "base/text.h"
#include "cli/companion_commands.h"
#include "cli/folder_access.h"

namespace {

// Both %s holes take text built at run time, the program's commands and the companion commands.
void printUsage() {
    std::printf(
        "Usage: court-tally [M|C]\n"
        "Keeps the statistics of a volleyball team. Run it in the team's data folder\n"
        "(made with court-tally-init), in a terminal of at least 80 x 25.\n\n"
        "  M          use monochrome colours (so does the NO_COLOR environment variable)\n"
        "  C          write CONFIG.SYS and explain it, then end\n"
        "%s"
        "  -h, --help show this text\n"
        "  --version  show the version\n"
        "%s\n"
        "COURT_TALLY_PRINTER chooses where reports print: unset for lp, file:PATH\n"
        "or |COMMAND.\n"
        "The manual: man court-tally\n",
        ct::programCommandUsage().c_str(), ct::companionUsage().c_str());
}

// The folder as the shell takes it back, quoted when needed.
std::string shellWord(const std::string& text) {
    // Text made only of these characters goes back bare; anything else, and the empty string, goes
    // in single quotes.
    if (!text.empty() && text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+") ==
                             std::string::npos)
        return text;
    std::string quoted = "'";
    // A quote inside is closed, escaped and reopened: it's becomes 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A coach who installed the program has no README at hand: the way on from
// a folder without a team.
void adviseOnFolderWithoutTeam() {
    // getcwd with a null buffer and size 0 allocates the path, freed below; on failure the advice
    // names "." instead.
    char* folder = ::getcwd(nullptr, 0);
    std::printf("Start a team here: court-tally-init %s; the manual: man court-tally\n",
                shellWord(folder != nullptr ? folder : ".").c_str());
    std::free(folder);
}

// A terminal type the screens cannot be drawn on; empty when TERM names one
// that can move the cursor.
std::string terminalTypeProblem() {
    const char* term = std::getenv("TERM");
    // An unset TERM and an empty one are treated alike.
    if (term == nullptr || term[0] == '\0') return "TERM is not set, so the screens cannot be drawn";
    if (std::strcmp(term, "dumb") == 0) return "TERM=dumb cannot draw the screens";
    // A type with no terminfo entry, or one that cannot draw full screens, is refused here, so it
    // ends with a message before anything is drawn.
    if (!ct::terminfo::fullScreenCapable())
        return "the terminal type TERM=" + shellWord(term) + " is unknown or cannot draw the screens";
    return "";
}

bool monochromeWanted() {
    const char* noColor = std::getenv("NO_COLOR");
    // Set but empty does not count, so NO_COLOR= leaves colour on.
    return noColor != nullptr && noColor[0] != '\0';
}

// What the full-screen program needs before it draws; empty when all is there.
std::string terminalProblem() {
    // Checked before TERM: when standard input or output is not a terminal, no TERM value helps.
    if (!ct::TerminalPlatform::stdioIsTerminal()) return "needs a terminal on standard input and output";
    if (std::string problem = terminalTypeProblem(); !problem.empty())
        return problem + ";\nset TERM, for example TERM=xterm-256color, and start court-tally again";
    return "";
}

// court-tally --live, with the folder already taken by the command.
int runLiveInTerminal(const ct::LiveStart& given) {
    // Only the terminal is checked here; no folder lock is taken, as the command already holds the
    // folder.
    if (std::string problem = terminalProblem(); !problem.empty()) {
        std::fprintf(stderr, "court-tally: %s\n", problem.c_str());
        return 1;
    }
    try {
        ct::TerminalPlatform terminal;
        // The platform is set before runLiveTally and cleared only after the terminal is closed.
        ct::setPlatform(&terminal);
        ct::RunResult result = ct::runLiveTally(given, monochromeWanted());
        // With keepScreen the last screen stays visible after the program ends; otherwise the
        // terminal is closed normally.
        if (result.keepScreen)
            terminal.closeShowingScreen();
        else
            terminal.close();
        ct::setPlatform(nullptr);
        return result.exitCode;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "court-tally: %s\n", e.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Only the first argument is looked at here; the companion commands get all of argv.
    std::string argument = argc > 1 ? argv[1] : "";
    if (argument == "--help" || argument == "-h") {
        printUsage();
        return 0;
    }
    if (argument == "--version") {
        std::printf("court-tally %s\n", CT_VERSION);
        return 0;
    }
    // Companion commands are tried before the terminal check, so they can run without a terminal;
    // a status back means one handled the command line.
    if (auto status = ct::runCompanionCommand(argc, argv, runLiveInTerminal)) return *status;
    if (std::string problem = terminalProblem(); !problem.empty()) {
        std::fprintf(stderr, "court-tally: %s\n", problem.c_str());
        return 1;
    }
    // Held until the process ends, however it ends.
    ct::FolderLock lock;
    // The folder is locked with FolderAccess::alone; a non-empty refusal ends the run before
    // anything is drawn.
    if (std::string refusal = ct::lockDataFolder(lock, ".", ct::FolderAccess::alone); !refusal.empty()) {
        std::fprintf(stderr, "court-tally: %s\n", ct::shownText(refusal).c_str());
        return 1;
    }
    bool monochrome = monochromeWanted();
    try {
        ct::TerminalPlatform terminal;
        ct::setPlatform(&terminal);
        ct::RunResult result = ct::runProgram(argument, monochrome);
        if (result.keepScreen)
            terminal.closeShowingScreen();
        else
            terminal.close();
        ct::setPlatform(nullptr);
        // Runs after the terminal is closed, so the advice prints on the normal screen; it is
        // given only when the run ended with code 2 and the setup file is absent.
        if (result.exitCode == 2 && ::access(ct::setupFileName().c_str(), F_OK) != 0) adviseOnFolderWithoutTeam();
        return result.exitCode;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "court-tally: %s\n", e.what());
        return 1;
    }
}
