// A full team for benchmarks and tests: up to 100 players with up to 499
// matches each over several seasons, one shared schedule (so every match
// date has a box score of the whole team), varied figures that pass the
// entry checks, and the team records those matches earn.
#pragma once

#include <string>
#include <vector>

namespace ct::bench {

struct FullTeamOptions {
    int players = 100;
    int matchesPerPlayer = 499;
    int seasons = 10;        // the matches are spread evenly, the last season is the current one
    int currentSeason = 26;  // seasons currentSeason - seasons + 1 to currentSeason
    unsigned diceStart = 1990;
};

// The shared schedule: opponent and date of match i (1-based) of every player.
struct ScheduledMatch {
    std::string opponent;
    std::string date;  // MM/DD/YY
    int season;
};
std::vector<ScheduledMatch> fullTeamSchedule(const FullTeamOptions& options);

// Four-digit ID of player p (1-based).
std::string fullTeamPlayerId(int p);

// Writes a complete data folder into folder (which must exist): setup,
// printer files, roster, player files and both records files. Uses the
// program's file layer and match list; the match list and team records in
// memory are left empty. Returns an error text, empty on success.
std::string writeFullTeam(const std::string& folder, const FullTeamOptions& options = {});

// A fresh folder under /tmp holding a full team, removed with the object.
class FullTeamFolder {
public:
    explicit FullTeamFolder(const FullTeamOptions& options = {});
    ~FullTeamFolder();
    FullTeamFolder(const FullTeamFolder&) = delete;
    FullTeamFolder& operator=(const FullTeamFolder&) = delete;
    const std::string& path() const { return folder_; }
    const FullTeamOptions& options() const { return options_; }

private:
    std::string folder_;
    FullTeamOptions options_;
};

}  // namespace ct::bench
