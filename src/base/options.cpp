#include "base/options.h"

#include <getopt.h>

namespace ct {

namespace {

std::string shortOptions(const std::vector<OptionDefinition>& definitions) {
    // ':' first: a missing value is told apart from an unknown option; '+'
    // would stop at the first operand, which the programs do not want.
    std::string text = ":";
    for (const auto& option : definitions) {
        if (option.shortName == 0) continue;
        text += option.shortName;
        if (option.takesValue) text += ':';
    }
    return text;
}

std::vector<option> longOptions(const std::vector<OptionDefinition>& definitions) {
    std::vector<option> table;
    for (size_t i = 0; i < definitions.size(); ++i)
        table.push_back({definitions[i].name, definitions[i].takesValue ? required_argument : no_argument, nullptr,
                         static_cast<int>(256 + i)});
    table.push_back({nullptr, 0, nullptr, 0});
    return table;
}

int definitionOf(const std::vector<OptionDefinition>& definitions, int code) {
    if (code >= 256) return code - 256;
    for (size_t i = 0; i < definitions.size(); ++i)
        if (definitions[i].shortName == code) return static_cast<int>(i);
    return -1;
}

}  // namespace

ReadArguments readArguments(const std::vector<std::string>& arguments, const std::vector<OptionDefinition>& definitions) {
    // getopt_long permutes its array and keeps its place in globals.
    std::vector<std::string> copies = arguments;
    copies.insert(copies.begin(), "program");
    std::vector<char*> argv;
    for (auto& text : copies) argv.push_back(text.data());
    argv.push_back(nullptr);
    const std::string shorts = shortOptions(definitions);
    const std::vector<option> longs = longOptions(definitions);
    ReadArguments read;
    optind = 0;
    opterr = 0;
    const int argc = static_cast<int>(copies.size());
    for (int code; (code = getopt_long(argc, argv.data(), shorts.c_str(), longs.data(), nullptr)) != -1;) {
        if (code == '?' || code == ':') {
            read.missingValue = code == ':';
            read.refused = argv[static_cast<size_t>(optind - 1)];
            if (!read.missingValue && optopt != 0 && optopt < 256) read.refused = std::string("-") + char(optopt);
            return read;
        }
        int index = definitionOf(definitions, code);
        if (index < 0) continue;
        read.options.push_back({definitions[static_cast<size_t>(index)].name, optarg ? optarg : ""});
    }
    for (int i = optind; i < argc; ++i) read.operands.push_back(argv[static_cast<size_t>(i)]);
    return read;
}

}  // namespace ct
