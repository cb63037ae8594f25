// court-tally-init: prepares a data folder for court-tally.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "data/data_folder.h"
#include "data/demo_team.h"
#include "platform/files.h"

namespace {

void usage(FILE* out) {
    std::fprintf(out,
                 "Usage: court-tally-init [--season NN] [--team NAME] [--force] [--demo] [DIR]\n"
                 "Creates the data files of a new team in DIR (default: the current folder):\n"
                 "SETUP.V02, YTD.V02, LIFE.V02 and the printer lists PRT.VDF, PRT.MDF, PRT.FDF.\n\n"
                 "  --season NN  two-digit year the current season begins in (default: this year)\n"
                 "  --team NAME  school or team name shown on the entry screen (30 characters at most)\n"
                 "  --force      replace data files that are already there (their records are lost)\n"
                 "  --demo       add a made-up roster of ten players with a season of matches\n");
}

int thisYearsSeason() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return (local.tm_year + 1900) % 100;
}

bool parseSeason(const char* text, int& season) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 99) return false;
    season = static_cast<int>(value);
    return true;
}

struct Arguments {
    ct::NewFolderOptions options;
    std::string folder = ".";
    bool demo = false;
    bool help = false;
};

// False on a wrong argument, after saying what is wrong.
bool parseArguments(int argc, char** argv, Arguments& args) {
    args.options.season = thisYearsSeason();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help") {
            args.help = true;
        } else if (arg == "--demo") {
            args.demo = true;
        } else if (arg == "--force") {
            args.options.force = true;
        } else if (arg == "--season" && i + 1 < argc) {
            if (!parseSeason(argv[++i], args.options.season)) {
                std::fprintf(stderr, "court-tally-init: the season must be a number from 0 to 99\n");
                return false;
            }
        } else if (arg == "--team" && i + 1 < argc) {
            args.options.teamName = argv[++i];
        } else if (!arg.empty() && arg[0] != '-') {
            args.folder = arg;
        } else {
            usage(stderr);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!parseArguments(argc, argv, args)) return 2;
    if (args.help) {
        usage(stdout);
        return 0;
    }
    ct::Files files;
    files.setDirectory(args.folder);
    ct::NewFolderResult result = ct::createDataFolder(files, args.options);
    if (result.ok && args.demo) {
        std::string problem = ct::createDemoTeam(files, args.options.season);
        result.ok = problem.empty();
        result.message = problem;
        result.created.push_back("ID.V02 and ten player files");
    }
    if (!result.ok) {
        std::fprintf(stderr, "court-tally-init: %s\n", result.message.c_str());
        return 1;
    }
    std::printf("Created in %s:", args.folder.c_str());
    for (const auto& name : result.created) std::printf(" %s", name.c_str());
    int season = args.options.season;
    std::printf("\nSeason %02d-%02d, %s.\n", season, (season + 1) % 100,
                args.options.teamName.empty() ? "no school/team name"
                                              : ("team \"" + args.options.teamName + "\"").c_str());
    return 0;
}
