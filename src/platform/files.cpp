/*
 * Runs file operations inside one folder through POSIX calls and turns errno into DOS result
 * codes. Opens, creates, reads, writes, flushes, closes, erasures and renames first pass through
 * injected, which counts each per kind. It may end the process at an armed crash point, or return
 * a queued fault instead of letting the work happen. replace builds on stage, which writes a fresh
 * temporary and flushes it; replace then renames it over the target and flushes the folder, all
 * with quit signals blocked.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

namespace ct {

// Errors with no case of their own, like ENOSPC and EIO, report a write error; EEXIST counts as
// access denied, which is what an exclusive create meets when the name is taken.
int dosCodeOf(int error) {
    switch (error) {
        case 0: return io::ok;
        case ENOENT: return io::fileNotFound;
        case ENOTDIR: return io::pathNotFound;
        case EMFILE:
        case ENFILE: return io::tooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EEXIST:
        case ELOOP: return io::accessDenied;
        case EBADF: return io::invalidHandle;
        case EROFS: return io::writeProtected;
        case ENOSPC:
        case EIO: return io::writeError;
        default: return io::writeError;
    }
}

Files::Files() = default;

std::string Files::pathOf(const std::string& name) const { return folder_ + "/" + name; }

// nth becomes the countdown: with nth 2 the first matching operation brings it to 1 and passes,
// the second brings it to 0 and fails with code.
void Files::failNext(FileOp op, int code, int nth) { faults_.push_back({op, nth, code}); }

void Files::clearFaults() {
    faults_.clear();
    freeOverridden_ = false;
    // FileOp::count matches no real operation, so this disarms any crash point.
    crashOp_ = FileOp::count;
}

void Files::crashAt(FileOp op, int nth) {
    crashOp_ = op;
    crashCountdown_ = nth;
}

// The countdown only moves on the armed kind; nth 1 fires on the very next such operation.
bool Files::crashesNow(FileOp op) { return op == crashOp_ && --crashCountdown_ == 0; }

int Files::injected(FileOp op) {
    // Counted before any fault or crash, so operations() counts attempts, including those failed
    // by injection.
    ++counts_[static_cast<size_t>(op)];
    // Writes are left to write(), which gets half its bytes out before exiting; _Exit skips exit
    // handlers and stdio flushing.
    if (op != FileOp::write && crashesNow(op)) std::_Exit(crashExitCode);
    // Only the first due fault of this kind fires per call; faults of the kind listed after it are
    // not counted down by that call.
    for (size_t i = 0; i < faults_.size(); ++i) {
        if (faults_[i].op != op) continue;
        if (--faults_[i].countdown > 0) continue;
        int code = faults_[i].code;
        faults_.erase(faults_.begin() + static_cast<long>(i));
        return code;
    }
    return io::ok;
}

int Files::openWith(const std::string& name, DosFile& file, int flags) {
    // Reusing an open DosFile closes it first, and that close is itself counted and can be failed
    // by injection.
    if (file.isOpen()) close(file);
    FileOp op = (flags & O_CREAT) ? FileOp::create : FileOp::open;
    if (int code = injected(op)) return code;
    // The 0644 mode matters only when O_CREAT makes a file; O_CLOEXEC keeps the descriptor out of
    // child processes.
    int fd = ::open(pathOf(name).c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0) return dosCodeOf(errno);
    struct stat st {};
    // A folder opens read-only without error, so it is caught here and reported as access denied
    // rather than handed out as a file.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return io::accessDenied;
    }
    file.fd = fd;
    file.name = name;
    return io::ok;
}

int Files::openRead(const std::string& name, DosFile& file) { return openWith(name, file, O_RDONLY); }

int Files::openReadWrite(const std::string& name, DosFile& file) { return openWith(name, file, O_RDWR); }

int Files::create(const std::string& name, DosFile& file) {
    return openWith(name, file, O_RDWR | O_CREAT | O_TRUNC);
}

int Files::read(DosFile& file, void* buffer, size_t n, size_t* got) {
    if (got) *got = 0;
    if (!file.isOpen()) return io::fileNotOpen;
    if (int code = injected(FileOp::read)) return code;
    size_t done = 0;
    auto* out = static_cast<uint8_t*>(buffer);
    // Loops because read may return fewer bytes than asked; EINTR retries, and end of file ends
    // the loop early.
    while (done < n) {
        ssize_t r = ::read(file.fd, out + done, n - done);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return io::readError;
        if (r == 0) break;
        done += static_cast<size_t>(r);
    }
    if (got) *got = done;
    // End of file before n bytes gives a read error with got holding what arrived: a 10-byte file
    // read with n 16 sets got to 10.
    return done == n ? io::ok : io::readError;
}

int Files::write(DosFile& file, const void* buffer, size_t n) {
    if (!file.isOpen()) return io::fileNotOpen;
    if (int code = injected(FileOp::write)) return code;
    // The crash point for writes: with n 101, 50 bytes reach the file, then the process ends,
    // leaving a partly written file behind.
    if (crashesNow(FileOp::write)) {
        [[maybe_unused]] ssize_t torn = ::write(file.fd, buffer, n / 2);
        std::_Exit(crashExitCode);
    }
    size_t done = 0;
    const auto* in = static_cast<const uint8_t*>(buffer);
    while (done < n) {
        ssize_t w = ::write(file.fd, in + done, n - done);
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) return dosCodeOf(errno);
        done += static_cast<size_t>(w);
    }
    return io::ok;
}

int Files::seek(DosFile& file, uint64_t position) {
    if (!file.isOpen()) return io::fileNotOpen;
    if (::lseek(file.fd, static_cast<off_t>(position), SEEK_SET) < 0) return io::readError;
    return io::ok;
}

// Goes through sync, so a flush counts as, and can be failed as, an fsync operation.
int Files::flush(DosFile& file) { return file.isOpen() ? sync(file.fd) : io::fileNotOpen; }

int64_t Files::size(DosFile& file) {
    struct stat st {};
    if (!file.isOpen() || ::fstat(file.fd, &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

int Files::close(DosFile& file) {
    if (!file.isOpen()) return io::fileNotOpen;
    // The descriptor is closed even when a fault is injected; a real close error is reported only
    // if no injected code came first.
    int code = injected(FileOp::close);
    if (::close(file.fd) != 0 && code == 0) code = dosCodeOf(errno);
    file.fd = -1;
    return code;
}

int Files::erase(const std::string& name) {
    if (int code = injected(FileOp::erase)) return code;
    return ::unlink(pathOf(name).c_str()) == 0 ? io::ok : dosCodeOf(errno);
}

int Files::rename(const std::string& from, const std::string& to) {
    if (int code = injected(FileOp::rename)) return code;
    return ::rename(pathOf(from).c_str(), pathOf(to).c_str()) == 0 ? io::ok : dosCodeOf(errno);
}

bool Files::exists(const std::string& name) {
    struct stat st {};
    // stat follows links, and only regular files count, so folders and special files read as
    // absent.
    return ::stat(pathOf(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<std::string> Files::list() {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder_.c_str());
    if (dir == nullptr) return names;
    // d_name is relative, and exists resolves it inside folder_, which also drops . and .. and
    // subfolders.
    while (const dirent* entry = ::readdir(dir))
        if (exists(entry->d_name)) names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
}

int64_t Files::freeSpace() {
    if (freeOverridden_) return freeOverride_;
    struct statvfs vfs {};
    if (::statvfs(folder_.c_str(), &vfs) != 0) return -1;
    // Blocks available to unprivileged users times the fragment size: 1000 blocks of 4096 bytes
    // give 4096000.
    return static_cast<int64_t>(vfs.f_bavail) * static_cast<int64_t>(vfs.f_frsize);
}

int Files::readAll(const std::string& name, std::vector<uint8_t>& bytes) {
    bytes.clear();
    DosFile file;
    if (int code = openRead(name, file)) return code;
    // The buffer is sized from fstat at open; a file that shrinks meanwhile gives a short read,
    // trimmed by the resize after it, and one that grows is read only up to its old size.
    int64_t n = size(file);
    if (n < 0) {
        close(file);
        return io::readError;
    }
    bytes.resize(static_cast<size_t>(n));
    size_t got = 0;
    int code = read(file, bytes.data(), bytes.size(), &got);
    bytes.resize(got);
    close(file);
    return code;
}

int Files::writeAll(const std::string& name, const std::vector<uint8_t>& bytes) {
    DosFile file;
    int code = create(name, file);
    if (code == io::ok) code = write(file, bytes.data(), bytes.size());
    // A failed create leaves the file closed; the close result is reported only when create and
    // write both succeeded.
    int closed = file.isOpen() ? close(file) : io::ok;
    return code != io::ok ? code : closed;
}

int Files::sync(int fd) {
    if (int code = injected(FileOp::fsync)) return code;
    return ::fsync(fd) == 0 ? io::ok : dosCodeOf(errno);
}

namespace {

// A hang-up or termination that arrives while a file is replaced waits
// until the replacement is complete; the handler then runs as usual.
class QuitSignalsHeld {
public:
    // Blocks hang-up, termination and interrupt for the calling thread and saves the previous
    // mask; a signal arriving meanwhile stays pending until the destructor restores that mask.
    // Copying is deleted so the mask is restored only once.
    QuitSignalsHeld() {
        sigset_t quit;
        sigemptyset(&quit);
        sigaddset(&quit, SIGHUP);
        sigaddset(&quit, SIGTERM);
        sigaddset(&quit, SIGINT);
        pthread_sigmask(SIG_BLOCK, &quit, &previous_);
    }
    ~QuitSignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    QuitSignalsHeld(const QuitSignalsHeld&) = delete;
    QuitSignalsHeld& operator=(const QuitSignalsHeld&) = delete;

private:
    sigset_t previous_;
};

}  // namespace

int Files::stage(const std::string& tempName, const std::vector<uint8_t>& bytes) {
    // A stale temporary, or a link planted in its place, goes first; the new
    // one is then made fresh, so nothing outside the folder can be written.
    ::unlink(pathOf(tempName).c_str());
    DosFile temp;
    // O_EXCL fails if anything reappeared at the name after the unlink, reported through EEXIST as
    // access denied, and O_NOFOLLOW refuses a link.
    if (int code = openWith(tempName, temp, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW)) return code;
    int code = write(temp, bytes.data(), bytes.size());
    // Flushed only when the write succeeded; close always runs, but its code counts only if
    // everything before it succeeded.
    if (code == io::ok) code = sync(temp.fd);
    int closed = close(temp);
    if (code == io::ok) code = closed;
    // On any failure the partial temporary is removed so it does not stay in the folder.
    if (code != io::ok) ::unlink(pathOf(tempName).c_str());
    return code;
}

// One replace makes, in order, a create, a write, an fsync, a close, a rename and a second fsync,
// each counted, so operations() can list every crash point of it.
int Files::replace(const std::string& name, const std::string& tempName, const std::vector<uint8_t>& bytes,
                   bool* renameFailed) {
    // Held across staging, the rename and the folder flush, so a quit request cannot end the
    // process between the written temporary and the rename.
    QuitSignalsHeld held;
    if (renameFailed) *renameFailed = false;
    if (int code = stage(tempName, bytes)) return code;
    // When the rename fails, the staged temporary is left in place under tempName.
    if (int moved = rename(tempName, name)) {
        if (renameFailed) *renameFailed = true;
        return moved;
    }
    // The rename is done; a failed flush of the folder only leaves it to the
    // system to write the entry later, so it is not reported.
    syncFolder();
    return io::ok;
}

int Files::syncFolder() {
    // O_DIRECTORY makes the open fail when folder_ is not a folder; the flush goes through sync
    // and so counts as an fsync operation.
    int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return dosCodeOf(errno);
    int code = sync(dir);
    ::close(dir);
    return code;
}

// Keeps the name up to its first dot: "A.DAT" and "A.B.C" both give "A.XXX", and a name with no
// dot keeps all of it, "A" giving "A.XXX".
std::string temporaryNameOf(const std::string& name) { return name.substr(0, name.find('.')) + ".XXX"; }

}  // namespace ct
