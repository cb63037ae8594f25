// Players added to the roster from a spreadsheet's CSV (read by roster_csv).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/roster_csv.h"
#include "data/file_batch.h"

namespace ct {

class Files;

// The files an import writes, in the order they go into place: the players'
// empty files, the setup with its counter past them, the roster last. A
// crash between them leaves unlisted player files at most, never a roster
// entry without its file nor an ID handed out twice.
struct ImportPlan {
    std::vector<StagedFile> files;     // none when every name was skipped
    std::vector<uint8_t> oldSetup;     // to put back should the roster fail
    std::vector<std::string> added;    // "0011 ANN", in file order
    std::vector<std::string> skipped;  // "line N: NAME is already ...; skipped"
    std::vector<std::string> problems;
};

struct ImportOptions {
    // A name already on the roster, or earlier in the file, is added again
    // rather than skipped.
    bool allowDuplicates = false;
};

// Plans the import into the folder. With `newSetup` (a start that writes
// that setup), the counter and colours come from it, not from the folder.
ImportPlan planRosterImport(Files& files, const RosterCsv& csv, const ImportOptions& options,
                           const std::vector<uint8_t>* newSetup = nullptr);


// Lines of a file's report, the first twenty and a count of the rest, each
// after `prefix`.
void printProblems(std::FILE* err, const std::string& prefix, const std::vector<std::string>& problems);
// How the file was read and the names skipped, as the report begins.
void printReadingNotes(std::FILE* out, const std::string& prefix, const RosterCsv& csv, const ImportPlan& plan);

// The --import-roster command, the file already read, in a folder the caller
// holds alone.
int runRosterImport(Files& files, const std::string& csvPath, const RosterCsv& csv, const ImportOptions& options,
                    std::FILE* out, std::FILE* err);

}  // namespace ct
