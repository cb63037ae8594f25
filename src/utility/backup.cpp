/*
 * Copies a team's data files into a new time-stamped folder and checks each copy. runBackup
 * requires SETUP.V02 and reads the team only to report damage. backupDataFolder lists the data
 * files and copies each one into a ".partial" folder. It reads every copy back, compares it with
 * its source, and gives the folder its final name only when every copy matched. On any failure the
 * partial folder is removed, so a finished backup folder holds only verified copies.
 */
#include "utility/backup.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "platform/files.h"
#include "utility/team_folder.h"

namespace ct {

namespace fs = std::filesystem;

namespace {

constexpr std::array<std::string_view, 3> printerFiles = {"PRT.VDF", "PRT.MDF", "PRT.FDF"};

// Printer files match by exact name; others need a case-sensitive ".V02" ending after at least one
// character, so "A.V02" counts and ".V02" alone does not.
bool isDataFileName(const std::string& name) {
    if (std::find(printerFiles.begin(), printerFiles.end(), name) != printerFiles.end()) return true;
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".V02") == 0;
}

bool readBytes(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching end of file still counts as success; only a bad stream fails.
    return !in.bad();
}

bool writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // The stream is checked after close, so a failed flush is reported too.
    return out.good();
}

std::string localStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // Year, month, day, then hour, minute and second, so stamps sort in time order.
    std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S", &local);
    return text;
}

// A name under parent that is not taken yet.
fs::path freshFolder(const fs::path& parent, const std::string& stamp) {
    fs::path target = parent / stamp;
    // Example: if the stamp and stamp-2 are taken, stamp-3 is returned; a name whose .partial
    // folder exists also counts as taken.
    for (int n = 2; fs::exists(target) || fs::exists(target.string() + ".partial"); ++n)
        target = parent / (stamp + "-" + std::to_string(n));
    return target;
}

std::string copyVerified(const fs::path& from, const fs::path& to, size_t& bytes) {
    std::string original, copy;
    if (!readBytes(from, original)) return from.filename().string() + " cannot be read";
    if (!writeBytes(to, original)) return to.string() + " cannot be written";
    // The copy is read back and compared byte for byte; its bytes are counted only after it
    // matches.
    if (!readBytes(to, copy) || copy != original) return to.string() + " does not match its original";
    bytes += original.size();
    return "";
}

}  // namespace

std::vector<std::string> dataFilesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // A folder that cannot be listed yields no names rather than an error.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        std::string name = entry.path().filename().string();
        if (entry.is_regular_file(error) && isDataFileName(name)) names.push_back(name);
    }
    // Sorted so files are copied in a fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

BackupResult backupDataFolder(const std::string& folder, const std::string& parent, const std::string& stamp) {
    BackupResult result;
    std::error_code error;
    fs::create_directories(parent, error);
    if (error) return {false, "", "cannot make " + parent + ": " + error.message()};
    fs::path target = freshFolder(parent, stamp);
    // Copies land in a folder of their own name only once all are verified.
    fs::path partial = target.string() + ".partial";
    if (!fs::create_directory(partial, error) || error) return {false, "", "cannot make " + partial.string()};
    for (const std::string& name : dataFilesIn(folder)) {
        result.problem = copyVerified(fs::path(folder) / name, partial / name, result.bytes);
        if (!result.problem.empty()) break;
        ++result.files;
    }
    // The rename runs only when every copy matched; a rename error becomes the problem text on the
    // next line.
    if (result.problem.empty()) fs::rename(partial, target, error);
    if (result.problem.empty() && error) result.problem = "cannot rename " + partial.string() + ": " + error.message();
    if (!result.problem.empty()) {
        // Removes the partial folder with any copies in it.
        fs::remove_all(partial, error);
        return result;
    }
    result.ok = true;
    result.folder = target.string();
    return result;
}

int runBackup(const std::string& folder, const std::string& parent, std::FILE* out, std::FILE* err) {
    Files files;
    files.setDirectory(folder);
    if (!files.exists("SETUP.V02")) {
        std::fprintf(err, "court-tally: SETUP.V02 is missing; %s is not a team's data folder\n", folder.c_str());
        return 1;
    }
    TeamFolder team;
    // Damage found here does not stop the backup; it only turns a successful copy into exit status
    // 1 with a warning.
    std::string damage = readTeamFolder(files, team);
    BackupResult result = backupDataFolder(folder, parent, localStamp());
    if (!result.ok) {
        std::fprintf(err, "court-tally: backup failed: %s; nothing was kept\n", result.problem.c_str());
        return 1;
    }
    std::fprintf(out, "Backed up %zu files (%zu bytes) to %s\n", result.files, result.bytes, result.folder.c_str());
    if (damage.empty()) return 0;
    std::fprintf(err, "court-tally: the folder is damaged: %s (copied as it is)\n", damage.c_str());
    return 1;
}

}  // namespace ct
