// ct-full-team FOLDER [MATCHES]: writes a full team into an existing folder,
// for measuring the real program in a terminal.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "full_team/full_team.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: ct-full-team FOLDER [MATCHES-PER-PLAYER]\n");
        return 2;
    }
    ct::bench::FullTeamOptions options;
    if (argc > 2) options.matchesPerPlayer = std::atoi(argv[2]);
    std::string error = ct::bench::writeFullTeam(argv[1], options);
    if (!error.empty()) {
        std::fprintf(stderr, "ct-full-team: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
