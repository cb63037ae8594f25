// Making a fresh data folder: setup, empty team records, printer lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/file_batch.h"

namespace ct {

struct NewFolderOptions {
    int season = 0;  // 0-99
    std::string teamName;  // as typed (UTF-8); stored in code page 437 capitals
    bool force = false;  // replace data files that are already there
    // Without a name given, a setup file already there keeps its name and colours.
    bool keepNameAndColours = false;
};

// The season running on a date: one that begins in the autumn is still the
// current season until the next summer.
int seasonOf(int year, int month);
// A season as typed: one or two digits. False leaves `season` as it was.
bool parseSeason(const std::string& text, int& season);

// The roster file or any player file is in the folder.
class Files;
bool folderHasPlayers(Files& files);
// The lowest ID number above every player of the folder (on the roster, with
// a file, or counted by its setup file); 1 in an empty folder.
int firstUnusedId(Files& files);

// The colours of a fresh setup file, one attribute byte per slot.
extern const uint8_t defaultSlotColours[11];

std::vector<uint8_t> newSetupFile(const NewFolderOptions& options, int nextId = 1,
                                  const uint8_t* colours = defaultSlotColours);

struct NewFolderResult {
    bool ok = false;
    std::string message;                 // what went wrong, when not ok
    std::vector<std::string> created;    // file names written
    std::string teamName;                // the name written (code page 437), given or kept
    std::vector<std::string> kept;       // the roster and player files left as they were
    int nextId = 1;                      // the ID the next player added gets
};

// The files of a start, setup first, ready to be written together; none, with
// the message set, when the start is refused.
std::vector<StagedFile> planDataFolder(Files& files, const NewFolderOptions& options, NewFolderResult& result);

// Writes the files into the folder, through the given file layer, all or
// none of them. Players already there keep their roster and files, and new
// players get new IDs.
NewFolderResult createDataFolder(Files& files, const NewFolderOptions& options);

// The batch's failure in a coach's words, for a start.
std::string startFailure(Files& files, const BatchResult& written);

}  // namespace ct
