// A fresh data folder for one test, removed afterwards, with the file layer on it.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files.h"

namespace ct::test {

// One per test, so no test sees another's files.
struct LiveFolder {
    LiveFolder() {
        // The process ID keeps concurrent test runs apart, and the counter keeps folders of one
        // process apart.
        static std::atomic<int> made{0};
        path = std::filesystem::temp_directory_path() /
               ("ct-live-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
        // Clears anything left under the same name by an earlier run.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        // Code under test that is handed this Files writes into the folder.
        files.setDirectory(path.string());
    }
    ~LiveFolder() {
        // The error_code form keeps the destructor from throwing when removal fails.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    // A copy would remove the folder when it was destroyed, while the other copy still used it.
    LiveFolder(const LiveFolder&) = delete;
    LiveFolder& operator=(const LiveFolder&) = delete;

    // Reads straight from disk, past Files. A missing file gives an empty vector.
    std::vector<uint8_t> read(const std::string& name) const {
        std::ifstream in(path / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Plants bytes straight on disk, truncating any old content.
    void write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::ofstream out(path / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(path / name); }

    std::filesystem::path path;
    Files files;
};

}  // namespace ct::test
