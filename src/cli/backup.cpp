/*
 * Backs up a team's data folder. Every data file is read into memory first. The files are then
 * written into a fresh folder with a ".partial" suffix, each one is read back and compared, and
 * the folder's entries are flushed. Only then is the folder renamed to its dated name. Any failure
 * on the way removes the partial folder, so a folder under its final name holds every copy. The
 * file layer's directory moves between the source, the new folder and its parent; backupDataFolder
 * puts it back afterwards, and runBackup adds the folder check and the messages.
 */
#include "cli/backup.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/files.h"
#include "team/team_folder.h"
#include "cli/folder_check.h"
#include "base/text.h"

namespace ct {

namespace fs = std::filesystem;

namespace {

// Besides these three fixed names, any name ending in .V02 counts as a data file.
constexpr std::array<std::string_view, 3> printerFiles = {"PRT.VDF", "PRT.MDF", "PRT.FDF"};

bool isDataFileName(const std::string& name) {
    if (std::find(printerFiles.begin(), printerFiles.end(), name) != printerFiles.end()) return true;
    // The test is case-sensitive, so ".v02" is not copied. The size test needs at least one
    // character before the suffix.
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".V02") == 0;
}

std::string localStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills a caller's struct. The text looks like 2026-09-02-143005, 17 characters,
    // well inside the buffer.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S", &local);
    return text;
}

// A name under parent that is not taken yet.
fs::path freshFolder(const fs::path& parent, const std::string& stamp) {
    fs::path target = parent / stamp;
    // Both the name and its ".partial" form must be free. A partial folder left behind therefore
    // blocks the name too, and a second backup within the same second gets stamp-2, then stamp-3.
    for (int n = 2; fs::exists(target) || fs::exists(target.string() + ".partial"); ++n)
        target = parent / (stamp + "-" + std::to_string(n));
    return target;
}

std::string failed(const std::string& what, int code) { return what + ": " + plainReason(code); }

struct Original {
    std::string name;
    std::vector<uint8_t> bytes;
};

// All files are loaded before any folder is made, so a file that cannot be read stops the backup
// with nothing created. The first failure ends the loop.
std::string readOriginals(Files& files, std::vector<Original>& originals) {
    for (const std::string& name : dataFilesIn(files.directory())) {
        originals.push_back({name, {}});
        if (int code = files.readAll(name, originals.back().bytes)) return failed(name + " cannot be read", code);
    }
    return "";
}

// Every copy is on the disk, read back, and the folder's entries with it,
// before the folder gets its name.
std::string writeCopies(Files& files, const std::vector<Original>& originals, BackupResult& result) {
    const fs::path folder = files.directory();
    for (const Original& original : originals) {
        const std::string copy = (folder / original.name).string();
        // Each copy is written by way of the name temporaryNameOf gives; a nonzero code stops the
        // backup.
        if (int code = files.replace(original.name, temporaryNameOf(original.name), original.bytes))
            return failed(copy + " cannot be written", code);
        std::vector<uint8_t> back;
        // The read-back is compared byte for byte with what was read from the source. A failed
        // read counts as a mismatch.
        if (files.readAll(original.name, back) != 0 || back != original.bytes) return copy + " does not match its original";
        ++result.files;
        result.bytes += original.bytes.size();
    }
    // The folder's entries are flushed once, after every file, and before the rename in
    // nameFolder.
    if (int code = files.syncFolder()) return failed(folder.string() + " cannot be flushed to the disk", code);
    return "";
}

// The copies' folder under its final name; the parent's entry for it is
// flushed too (and the parent's own when it was made now).
std::string nameFolder(Files& files, const fs::path& partial, const fs::path& target, bool parentMade) {
    files.setDirectory(target.parent_path().string());
    // The rename runs from the parent, where both names are entries. The flush results after it
    // are not looked at: once the folder has its name, the backup counts as done.
    if (int code = files.rename(partial.filename().string(), target.filename().string()))
        return failed("cannot rename " + partial.string(), code);
    files.syncFolder();
    // create_directories reported that it made the parent, for example the default backups folder
    // on a first run, so the entry for it in the folder above is flushed as well.
    if (parentMade) {
        files.setDirectory(target.parent_path().parent_path().string());
        files.syncFolder();
    }
    return "";
}

BackupResult copyInto(Files& files, const fs::path& parent, const std::string& stamp) {
    BackupResult result;
    std::vector<Original> originals;
    result.problem = readOriginals(files, originals);
    if (!result.problem.empty()) return result;
    std::error_code error;
    // create_directories returns false without an error when the parent already exists; only an
    // error code stops the backup here.
    bool parentMade = fs::create_directories(parent, error);
    // Fields in order: ok, folder, problem. The counts stay 0.
    if (error) return {false, "", "cannot make " + parent.string() + ": " + error.message()};
    fs::path target = freshFolder(parent, stamp);
    fs::path partial = target.string() + ".partial";
    if (!fs::create_directory(partial, error) || error) return {false, "", "cannot make " + partial.string()};
    // From here the file layer points into the partial folder, so writeCopies writes by bare file
    // name.
    files.setDirectory(partial.string());
    result.problem = writeCopies(files, originals, result);
    if (result.problem.empty()) result.problem = nameFolder(files, partial, target, parentMade);
    if (!result.problem.empty()) {
        // The partial folder goes with every copy in it. An error during removal is not reported,
        // and ok stays false.
        fs::remove_all(partial, error);
        return result;
    }
    result.ok = true;
    result.folder = target.string();
    return result;
}

}  // namespace

std::vector<std::string> dataFilesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // A folder that cannot be opened gives an empty list instead of an error. Entries whose type
    // cannot be read are skipped.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        if (entry.is_regular_file(error) && isDataFileName(name)) names.push_back(name);
    }
    // Sorting fixes the copy order, so the files and any messages come in the same order on each
    // run.
    std::sort(names.begin(), names.end());
    return names;
}

BackupResult backupDataFolder(Files& files, const std::string& parent, const std::string& stamp) {
    // Saved because copyInto may leave the directory pointing into the new folder or its parent.
    const std::string folder = files.directory();
    BackupResult result = copyInto(files, parent, stamp);
    files.setDirectory(folder);
    return result;
}

int runBackup(Files& files, const std::string& parent, std::FILE* out, std::FILE* err) {
    // SETUP.V02 ends in .V02, so it is copied too. Without it the directory is not taken for a
    // team's folder, and nothing is checked or copied.
    if (!files.exists("SETUP.V02")) {
        std::fprintf(err, "court-tally: SETUP.V02 is missing; %s is not a team's data folder\n",
                     shownText(files.directory()).c_str());
        return 1;
    }
    std::vector<FolderFinding> damage;
    // Only findings that are not warnings count as damage. They are gathered before copying but
    // reported after it, since a damaged folder is still backed up.
    for (const FolderFinding& finding : checkDataFolder(files))
        if (!finding.warning) damage.push_back(finding);
    BackupResult result = backupDataFolder(files, parent, localStamp());
    if (!result.ok) {
        std::fprintf(err, "court-tally: backup failed: %s; nothing was kept\n", shownText(result.problem).c_str());
        return 1;
    }
    std::fprintf(out, "Backed up %zu files (%zu bytes) to %s\n", result.files, result.bytes, shownText(result.folder).c_str());
    // The status is 0 only for a clean folder copied. It is 1 both for a failed backup and for a
    // damaged folder whose copies were made; in the second case the success line is printed first.
    if (damage.empty()) return 0;
    std::fprintf(err, "court-tally: the folder is damaged (copied as it is); court-tally --check finds:\n");
    for (const FolderFinding& finding : damage) std::fprintf(err, "  %s\n", findingLine(finding).c_str());
    return 1;
}

}  // namespace ct
