// A made-up team with a season of matches, for trying the program out.
#pragma once

#include <string>

namespace ct {

class Files;

// Writes a roster of ten players, their player files and the team records
// they earn into a folder made by createDataFolder. Returns an error text,
// empty on success.
std::string createDemoTeam(Files& files, int season);

}  // namespace ct
