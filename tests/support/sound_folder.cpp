/*
 * Sets up and inspects the folder a reliability test works in. It writes a demo team through the
 * program's own folder and demo-team code, snapshots and restores the folder's files, and turns
 * the data-folder check into text.
 */
#include "support/sound_folder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <stdlib.h>

#include "cli/data_folder.h"
#include "cli/demo_team.h"
#include "platform/files.h"

namespace ct::test {

void writeDemoFolder(const Harness& h) {
    Files files;
    files.setDirectory(h.folder);
    NewFolderOptions options;
    options.season = 92;
    options.teamName = "WESTVIEW";
    if (!createDataFolder(files, options).ok) throw std::runtime_error("cannot make the test folder");
    // createDemoTeam reports success with an empty text.
    if (!createDemoTeam(files, 92).empty()) throw std::runtime_error("cannot make the demo team");
}

void useMemoryFolder(Harness& h) {
    char pattern[] = "/dev/shm/court-tally-trial-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return;
    // remove deletes only a file or an empty directory, so the old folder must still be empty
    // here; a failed mkdtemp leaves everything as it was.
    std::filesystem::remove(h.folder);
    h.folder = pattern;
    h.machine.files().setDirectory(h.folder);
}

FolderImage folderImage(const std::string& folder) {
    FolderImage image;
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        if (!item.is_regular_file()) continue;
        std::ifstream in(item.path(), std::ios::binary);
        std::vector<uint8_t> bytes(static_cast<size_t>(item.file_size()));
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Trimmed to what was read, in case the file shrank after its size was taken.
        bytes.resize(static_cast<size_t>(in.gcount()));
        image[item.path().filename().string()] = std::move(bytes);
    }
    return image;
}

void writeFolderImage(const std::string& folder, const FolderImage& image) {
    // The folder is emptied first so that files missing from the image do not survive.
    for (const auto& item : std::filesystem::directory_iterator(folder)) std::filesystem::remove(item.path());
    for (const auto& [name, bytes] : image) {
        std::ofstream out(folder + "/" + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
}

std::vector<std::string> folderProblems(const std::string& folder, bool withWarnings) {
    Files files;
    files.setDirectory(folder);
    std::vector<std::string> lines;
    for (const auto& f : checkDataFolder(files))
        if (!f.warning || withWarnings) lines.push_back(findingLine(f));
    return lines;
}

}  // namespace ct::test
