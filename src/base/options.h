// The command lines of the programs, read with getopt_long: options in any
// order, "--name VALUE" or "--name=VALUE", operands anywhere.
#pragma once

#include <string>
#include <vector>

namespace ct {

struct OptionDefinition {
    const char* name;  // long name without the dashes
    bool takesValue;
    char shortName = 0;  // 0: none
};

struct ReadOption {
    std::string name;  // as in its definition
    std::string value;
};

struct ReadArguments {
    std::vector<ReadOption> options;  // in the order given
    std::vector<std::string> operands;
    // What getopt_long refused, empty when all was read: the argument as
    // typed, and whether it was an unknown option or one missing its value.
    std::string refused;
    bool missingValue = false;
};

// arguments: the program name left out.
ReadArguments readArguments(const std::vector<std::string>& arguments, const std::vector<OptionDefinition>& definitions);

// The name nearest to the typed one (edits of a character, two neighbours
// swapped counting as one), empty when none is near enough to be what was meant.
std::string nearestName(const std::string& typed, const std::vector<std::string>& names);

}  // namespace ct
