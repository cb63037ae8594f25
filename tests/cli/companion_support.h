// Data folders for the command-line companions and a way to run them in
// the test process with their output caught.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/data_folder.h"
#include "cli/demo_team.h"
#include "data/match_record.h"
#include "platform/folder_lock.h"
#include "records/team_records.h"
#include "stats/review_support.h"
#include "support/fixtures.h"
#include "support/harness.h"
#include "cli/companion_commands.h"

namespace ct::test {

// The figures of a screen text or a CSV line: "20-36" gives two, a name
// none, "0.838" one.
inline std::vector<std::string> numbersIn(std::string text) {
    std::replace_if(text.begin(), text.end(), [](char c) { return c == ',' || c == '-'; }, ' ');
    std::istringstream in(text);
    std::vector<std::string> numbers;
    for (std::string n; in >> n;)
        if (n.find_first_not_of("0123456789.") == std::string::npos) numbers.push_back(n);
    return numbers;
}

// Setup, roster, player files and empty team records.
inline void writeTeam(const Harness& h, int season, const std::string& teamName,
                      const std::vector<ReviewPlayer>& players) {
    writeSetup(h, season, static_cast<int>(players.size()) + 1, teamName);
    writeTeam(h, players);
    for (RecordTableKind kind : {RecordTableKind::yearToDate, RecordTableKind::lifetime})
        h.writeFile(teamRecordFileName(kind), encodeTeamRecordTable(emptyTeamRecordTable(kind)));
}

// The demo team of court-tally-init: ten players, a season of matches and
// the records their saves earned.
inline bool writeDemoTeam(const Harness& h, int season, const std::string& teamName = "") {
    Files files;
    files.setDirectory(h.folder);
    NewFolderOptions options;
    options.season = season;
    options.teamName = teamName;
    return createDataFolder(files, options).ok && createDemoTeam(files, season).empty();
}

struct CommandRun {
    int status = -1;  // -1: not one of the companion commands
    std::string out;
    std::string err;
};

// Runs the command in the folder with `input` as its standard input,
// through the file layer given or one of its own.
inline CommandRun runCommand(const std::string& folder, const std::vector<std::string>& arguments,
                             const std::string& input = "", Files* files = nullptr) {
    char* outText = nullptr;
    char* errText = nullptr;
    size_t outSize = 0, errSize = 0;
    std::FILE* out = open_memstream(&outText, &outSize);
    std::FILE* err = open_memstream(&errText, &errSize);
    std::string inputCopy = input.empty() ? std::string(1, '\0') : input;
    std::FILE* in = fmemopen(inputCopy.data(), input.size() ? input.size() : 1, "r");
    if (input.empty()) std::fgetc(in);  // nothing to read: at its end
    auto status = runCompanionCommandIn(folder, arguments, {in, out, err, files});
    std::fclose(in);
    std::fclose(out);
    std::fclose(err);
    CommandRun run{status.value_or(-1), std::string(outText, outSize), std::string(errText, errSize)};
    std::free(outText);
    std::free(errText);
    return run;
}

// Every file of the folder and its bytes, to show that nothing changed.
inline std::map<std::string, std::vector<uint8_t>> folderContents(const Harness& h) {
    std::map<std::string, std::vector<uint8_t>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(h.folder))
        if (entry.is_regular_file()) {
            std::string name = std::filesystem::relative(entry.path(), h.folder).string();
            files[name] = h.readFile(name);
        }
    return files;
}

}  // namespace ct::test
