// The roster files of tests/cli/rosters, saved by a real spreadsheet, and
// what expected.txt says each of them imports to.
#pragma once

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace ct::test {

// The folder is found through CT_SOURCE_DIR, so the tests read the committed files in the source
// tree, wherever the build runs.
inline const std::string rosterSheetsDir = std::string(CT_SOURCE_DIR) + "/tests/cli/rosters";

// One "player" line of expected.txt. The player is inactive only when the flag word is "no".
struct SheetPlayer {
    std::string name;  // UTF-8, as expected.txt writes it
    bool active = true;
};

// One "refused" line. It names the CSV line number and the character that a problem message of the
// import must quote. When forms is empty, refusalsFor applies the refusal to every form of the
// sheet.
struct SheetRefusal {
    int line = 0;
    std::string character;           // UTF-8
    std::vector<std::string> forms;  // fnmatch patterns; none: every form
};

// Everything expected.txt says about one sheet. The consistency test requires exactly one of
// players and refusals to be filled.
struct SheetExpectation {
    std::vector<SheetPlayer> players;
    std::vector<SheetRefusal> refusals;
    std::vector<std::string> problems;  // lines of expected.txt that could not be read
};

// expected.txt by sheet name.
inline std::map<std::string, SheetExpectation> expectedSheets() {
    // A "sheet NAME" line makes every later line belong to that sheet until the next "sheet" line.
    // Naming a sheet twice adds to the same entry through operator[]. Lines before any sheet are
    // filed under an unnamed entry, so the consistency test still reports them.
    std::map<std::string, SheetExpectation> sheets;
    std::ifstream in(rosterSheetsDir + "/expected.txt");
    SheetExpectation* sheet = nullptr;
    std::string line;
    // number counts skipped blank and comment lines too, so the problems quote the file's real
    // line numbers.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "sheet") {
            std::string name;
            words >> name;
            // Pointers to std::map elements stay valid as later sheets are inserted, so this
            // pointer survives further "sheet" lines.
            sheet = &sheets[name];
            continue;
        }
        const std::string where = "expected.txt line " + std::to_string(number) + ": " + line;
        if (!sheet) {
            sheets[""].problems.push_back(where + " (before any sheet)");
        } else if (word == "player") {
            std::string active;
            words >> active;
            std::string name;
            // The name is the rest of the line after the flag, spaces and commas included. For
            // example, "player yes O'BRIEN, MAGGIE" gives the name "O'BRIEN, MAGGIE".
            std::getline(words >> std::ws, name);
            if ((active != "yes" && active != "no") || name.empty()) sheet->problems.push_back(where);
            // A malformed player is still appended, after its problem is recorded.
            sheet->players.push_back({name, active == "yes"});
        } else if (word == "refused") {
            SheetRefusal refusal;
            // If the line number is not a number, extraction fails and leaves line at 0 and
            // character empty. That is caught as a problem.
            words >> refusal.line >> refusal.character;
            // Every remaining word is a form pattern.
            for (std::string form; words >> form;) refusal.forms.push_back(form);
            if (refusal.line <= 0 || refusal.character.empty()) sheet->problems.push_back(where);
            sheet->refusals.push_back(refusal);
        } else {
            sheet->problems.push_back(where);
        }
    }
    return sheets;
}

// A CSV of the folder: SHEET.FORM.csv.
struct SheetFile {
    std::string file;
    std::string sheet;
    std::string form;
};

// Google Test uses this to print a parameter, so failures show just the file name.
inline void PrintTo(const SheetFile& f, std::ostream* out) { *out << f.file; }

inline std::vector<SheetFile> sheetFiles() {
    std::vector<SheetFile> files;
    for (const auto& entry : std::filesystem::directory_iterator(rosterSheetsDir)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".csv") continue;
        const size_t dot = name.find('.');
        // For "demo-roster.calc-utf8-comma.csv", dot is 11, the sheet is "demo-roster" and the
        // form length is 31-11-1-4=15, which gives "calc-utf8-comma".
        files.push_back({name, name.substr(0, dot), name.substr(dot + 1, name.size() - dot - 1 - 4)});
    }
    // directory_iterator gives no set order, so the files are sorted to keep test order and names
    // stable.
    std::sort(files.begin(), files.end(), [](const SheetFile& a, const SheetFile& b) { return a.file < b.file; });
    return files;
}

// The refusals that hold for the form.
inline std::vector<SheetRefusal> refusalsFor(const SheetExpectation& sheet, const std::string& form) {
    std::vector<SheetRefusal> found;
    for (const SheetRefusal& r : sheet.refusals) {
        // fnmatch with flags 0 returns 0 on a match. A pattern like "utf16-*" covers
        // "utf16-semicolon".
        bool matches = r.forms.empty() || std::any_of(r.forms.begin(), r.forms.end(), [&](const std::string& p) {
                           return ::fnmatch(p.c_str(), form.c_str(), 0) == 0;
                       });
        if (matches) found.push_back(r);
    }
    return found;
}

}  // namespace ct::test
