// Files in the data folder with DOS-style result codes, atomic replacement,
// and fault injection so that tests can walk the abort/retry and disk-full
// paths (tests run as root, so permissions cannot make files fail).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ct {

enum class FileOp { open, create, read, write, fsync, close, erase, rename, count };

// Exit code of a process ended at a crash point.
constexpr int crashExitCode = 86;

struct DosFile {
    int fd = -1;
    std::string name;
    bool isOpen() const { return fd >= 0; }
};

class Files {
public:
    Files();
    // The folder all names are relative to ("." for the real program).
    void setDirectory(const std::string& folder) { folder_ = folder; }
    const std::string& directory() const { return folder_; }
    std::string pathOf(const std::string& name) const;

    int openRead(const std::string& name, DosFile& file);
    int openReadWrite(const std::string& name, DosFile& file);
    int create(const std::string& name, DosFile& file);  // empties an existing file
    // Reads up to n bytes; fewer than n is a short read (100) with got set.
    int read(DosFile& file, void* buffer, size_t n, size_t* got = nullptr);
    int write(DosFile& file, const void* buffer, size_t n);
    int seek(DosFile& file, uint64_t position);
    // Puts what was written to the file on the disk (fsync).
    int flush(DosFile& file);
    int64_t size(DosFile& file);
    int close(DosFile& file);
    int erase(const std::string& name);
    int rename(const std::string& from, const std::string& to);
    bool exists(const std::string& name);
    // Names of the regular files in the folder, in no particular order.
    std::vector<std::string> list();
    // Free bytes for the user on the data folder's drive, -1 when unknown.
    int64_t freeSpace();

    // Whole-file helpers.
    int readAll(const std::string& name, std::vector<uint8_t>& bytes);
    // Creates the file anew (emptying one that is there) with the bytes.
    int writeAll(const std::string& name, const std::vector<uint8_t>& bytes);
    // Writes the bytes to tempName, flushes, renames it over name and flushes
    // the folder, so that name always holds either the old or the new file.
    // The result tells which step failed: create/write codes, or rename codes
    // with renameFailed set.
    int replace(const std::string& name, const std::string& tempName, const std::vector<uint8_t>& bytes,
                bool* renameFailed = nullptr);
    // The first half of replace: the temporary made fresh, written and
    // flushed, removed again when that fails. Several files staged before
    // any is renamed leave the folder as it was should the disk fill.
    int stage(const std::string& tempName, const std::vector<uint8_t>& bytes);

    // Flushes the folder's own entries (files made, renamed, removed).
    int syncFolder();

    // Fault injection: the nth next operation of the kind (1 = the next one)
    // fails with the code; a free-space figure replaces the real one.
    void failNext(FileOp op, int code, int nth = 1);
    void setFreeSpace(int64_t bytes) { freeOverride_ = bytes; freeOverridden_ = true; }
    void clearFaults();
    // Crash point: the process ends at the nth next operation of the kind,
    // as a power cut would (a write gets half its bytes out first).
    void crashAt(FileOp op, int nth);
    // Operations of the kind so far, to find every crash point of a save.
    int operations(FileOp op) const { return counts_[static_cast<size_t>(op)]; }

private:
    int injected(FileOp op);
    bool crashesNow(FileOp op);
    int sync(int fd);
    int openWith(const std::string& name, DosFile& file, int flags);

    struct Fault {
        FileOp op;
        int countdown;
        int code;
    };
    std::string folder_ = ".";
    std::vector<Fault> faults_;
    int64_t freeOverride_ = 0;
    bool freeOverridden_ = false;
    FileOp crashOp_ = FileOp::count;
    int crashCountdown_ = 0;
    std::array<int, static_cast<size_t>(FileOp::count)> counts_{};
};

// The temporary a data file is replaced through: the name up to its first
// dot with the extension .XXX, which the folder check knows as a leftover.
std::string temporaryNameOf(const std::string& name);

// DOS result code of an errno value.
int dosCodeOf(int error);

}  // namespace ct
