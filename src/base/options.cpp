/*
 * Turns a program's argument list into named options and operands through getopt_long, and
 * suggests a known name for a mistyped one. readArguments builds a short-option string and a
 * long-option table from the same definitions. Each long option returns 256 plus its index, so
 * definitionOf maps either kind of code back to one definition. Reading stops at the first refused
 * argument and records it. nearestName scores every name by optimal string alignment distance and
 * keeps the best only when it is within a third of the longer length.
 */
#include "base/options.h"

#include <getopt.h>

#include <algorithm>

namespace ct {

namespace {

std::string shortOptions(const std::vector<OptionDefinition>& definitions) {
    // ':' first: a missing value is told apart from an unknown option; '+'
    // would stop at the first operand, which the programs do not want.
    std::string text = ":";
    for (const auto& option : definitions) {
        // An option with no short letter can only be given by its long name.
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
    // getopt_long finds the end of the table by this all-null entry.
    table.push_back({nullptr, 0, nullptr, 0});
    return table;
}

int definitionOf(const std::vector<OptionDefinition>& definitions, int code) {
    // 258 maps back to index 2; a short letter is looked up by matching shortName.
    if (code >= 256) return code - 256;
    for (size_t i = 0; i < definitions.size(); ++i)
        if (definitions[i].shortName == code) return static_cast<int>(i);
    // -1 means the code matched no definition, and readArguments skips it.
    return -1;
}

// Optimal string alignment distance: insertions, deletions, substitutions
// and transpositions of neighbours.
size_t editDistance(const std::string& a, const std::string& b) {
    // d[i][j] holds the distance between the first i characters of a and the first j of b, so the
    // table is (a.size()+1) by (b.size()+1).
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // Counts two swapped neighbours as one edit, so "ab" against "ba" gives 1 rather than
            // 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

}  // namespace

std::string nearestName(const std::string& typed, const std::vector<std::string>& names) {
    std::string nearest;
    size_t best = 0;
    for (const std::string& name : names) {
        size_t distance = editDistance(typed, name);
        // The first name is always taken and later ones only when strictly nearer, so ties keep
        // the earlier name. For "forat" against "format" the distance is 1 and 1*3 <= 6, so
        // "format" is returned; an empty list returns an empty string.
        if (nearest.empty() || distance < best) {
            nearest = name;
            best = distance;
        }
    }
    // More than a third of the name changed is another word, not a slip.
    return best * 3 <= std::max(typed.size(), nearest.size()) ? nearest : "";
}

ReadArguments readArguments(const std::vector<std::string>& arguments, const std::vector<OptionDefinition>& definitions) {
    // getopt_long permutes its array and keeps its place in globals.
    std::vector<std::string> copies = arguments;
    // getopt_long starts at index 1, so a placeholder stands in argv[0].
    copies.insert(copies.begin(), "program");
    std::vector<char*> argv;
    // The pointers stay valid because copies is not resized after this.
    for (auto& text : copies) argv.push_back(text.data());
    argv.push_back(nullptr);
    const std::string shorts = shortOptions(definitions);
    const std::vector<option> longs = longOptions(definitions);
    ReadArguments read;
    // With GNU getopt, optind 0 makes it start afresh, so each call reads its own list.
    optind = 0;
    // Stops getopt_long printing its own messages; the caller reports refused instead.
    opterr = 0;
    const int argc = static_cast<int>(copies.size());
    for (int code; (code = getopt_long(argc, argv.data(), shorts.c_str(), longs.data(), nullptr)) != -1;) {
        if (code == '?' || code == ':') {
            read.missingValue = code == ':';
            // optind - 1 is the argument just read; for an unknown short letter, optopt gives the
            // letter, so refused becomes e.g. "-x".
            read.refused = argv[static_cast<size_t>(optind - 1)];
            if (!read.missingValue && optopt != 0 && optopt < 256) read.refused = std::string("-") + char(optopt);
            return read;
        }
        int index = definitionOf(definitions, code);
        if (index < 0) continue;
        // Options without a value have a null optarg and are stored with an empty value.
        read.options.push_back({definitions[static_cast<size_t>(index)].name, optarg ? optarg : ""});
    }
    // getopt_long has moved the operands behind the options, so they start at optind.
    for (int i = optind; i < argc; ++i) read.operands.push_back(argv[static_cast<size_t>(i)]);
    return read;
}

}  // namespace ct
