#include "platform/printer_port.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/cp437.h"
#include "platform/platform.h"

extern char** environ;

namespace ct {

namespace {

constexpr int reapStepMs = 10;

// A child process fed through a pipe that never blocks the program: bytes it
// does not take yet wait here until pump passes them on.
class ChildFeed {
public:
    ChildFeed() = default;
    ChildFeed(const ChildFeed&) = delete;
    ChildFeed& operator=(const ChildFeed&) = delete;
    ~ChildFeed() { kill(); }

    // With keepErrors the child's standard error is kept (its first line
    // is what errorLine gives); otherwise it goes to /dev/null.
    bool start(const std::vector<std::string>& argv, bool keepErrors = false);
    void queue(std::string_view bytes) { queued_.append(bytes); }
    // Closes the child's input once everything queued has gone.
    void endInput() { ending_ = true; }
    PortProgress pump(int timeoutMs, int failCode);
    // Started, and neither failed nor stopped since.
    bool running() const { return pid_ >= 0 && result_ == 0; }
    void kill();
    // The first line the child wrote to its standard error, and how it ended.
    std::string errorLine() const { return errors_.substr(0, errors_.find('\n')); }
    int exitStatus() const { return exitStatus_; }

private:
    void feed(int timeoutMs, PortProgress& p, int failCode);
    void reap(int timeoutMs, PortProgress& p, int failCode);
    void closeInput();
    void drainErrors();
    void closeErrors();

    static constexpr size_t errorsKept = 512;

    pid_t pid_ = -1;
    int fd_ = -1;
    int errorFd_ = -1;
    std::string errors_;
    int exitStatus_ = 0;
    std::string queued_;
    size_t sent_ = 0;
    bool ending_ = false;
    int result_ = 0;
};

bool ChildFeed::start(const std::vector<std::string>& argv, bool keepErrors) {
    kill();
    queued_.clear();
    sent_ = 0;
    ending_ = false;
    result_ = 0;
    errors_.clear();
    exitStatus_ = 0;
    int errorPipe[2] = {-1, -1};
    if (keepErrors) {
        if (pipe2(errorPipe, O_CLOEXEC) != 0) return false;
        fcntl(errorPipe[0], F_SETFL, fcntl(errorPipe[0], F_GETFL) | O_NONBLOCK);
    }
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        for (int fd : errorPipe)
            if (fd >= 0) ::close(fd);
        return false;
    }
    // The program ignores SIGPIPE; the child must not inherit that.
    signal(SIGPIPE, SIG_IGN);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    // Its messages must not scribble over the screen.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (keepErrors)
        posix_spawn_file_actions_adddup2(&actions, errorPipe[1], STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // A group of its own, so that a hung pipeline goes as a whole.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int spawned = posix_spawnp(&pid_, args[0], &actions, &attributes, args.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    if (errorPipe[1] >= 0) ::close(errorPipe[1]);
    errorFd_ = errorPipe[0];
    if (spawned != 0) {
        pid_ = -1;
        ::close(fds[1]);
        closeErrors();
        errors_ = std::strerror(spawned);
        return false;
    }
    fd_ = fds[1];
    fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
    return true;
}

void ChildFeed::closeInput() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// Read as it comes, so that a talkative child never blocks on a full pipe;
// only the start is kept.
void ChildFeed::drainErrors() {
    if (errorFd_ < 0) return;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(errorFd_, buffer, sizeof buffer);
        if (n > 0) {
            errors_.append(buffer, std::min(static_cast<size_t>(n), errorsKept - std::min(errorsKept, errors_.size())));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) closeErrors();
        return;
    }
}

void ChildFeed::closeErrors() {
    if (errorFd_ >= 0) ::close(errorFd_);
    errorFd_ = -1;
}

void ChildFeed::feed(int timeoutMs, PortProgress& p, int failCode) {
    if (fd_ < 0 || sent_ >= queued_.size()) return;
    pollfd waiting{fd_, POLLOUT, 0};
    if (poll(&waiting, 1, timeoutMs) <= 0) return;
    ssize_t n = ::write(fd_, queued_.data() + sent_, queued_.size() - sent_);
    if (n > 0) {
        sent_ += static_cast<size_t>(n);
        p.progressed = true;
    } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
        // The reader has gone: its output is incomplete whatever it exits with.
        result_ = failCode;
        closeInput();
    }
    if (sent_ >= queued_.size()) {
        queued_.clear();
        sent_ = 0;
    }
}

void ChildFeed::reap(int timeoutMs, PortProgress& p, int failCode) {
    if (pid_ < 0 || fd_ >= 0) return;
    for (int waited = 0;; waited += reapStepMs) {
        int status = 0;
        pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_ || (r < 0 && errno != EINTR)) {
            exitStatus_ = r == pid_ && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            pid_ = -1;
            p.progressed = true;
            drainErrors();
            if (exitStatus_ != 0) result_ = failCode;
            return;
        }
        if (waited >= timeoutMs) return;
        poll(nullptr, 0, reapStepMs);
    }
}

PortProgress ChildFeed::pump(int timeoutMs, int failCode) {
    PortProgress p;
    bool hadQueue = fd_ >= 0 && sent_ < queued_.size();
    drainErrors();
    feed(timeoutMs, p, failCode);
    if (fd_ >= 0 && ending_ && queued_.empty()) {
        closeInput();
        p.progressed = true;
    }
    reap(hadQueue ? 0 : timeoutMs, p, failCode);
    p.busy = (fd_ >= 0 && (!queued_.empty() || ending_)) || (pid_ >= 0 && fd_ < 0);
    p.code = result_;
    return p;
}

void ChildFeed::kill() {
    closeInput();
    closeErrors();
    if (pid_ >= 0) {
        ::kill(-pid_, SIGKILL);
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    pid_ = -1;
    queued_.clear();
    sent_ = 0;
}

bool executableOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    for (;;) {
        size_t end = dirs.find(':', start);
        std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (access(((dir.empty() ? "." : dir) + "/" + name).c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) return false;
        start = end + 1;
    }
}

// The spooler reads text as UTF-8: the code page's upper half goes as its
// characters; line ends, form feeds and ASCII stay as they are.
std::string spoolerText(std::string_view job) {
    std::string text;
    text.reserve(job.size());
    for (char c : job) {
        auto byte = static_cast<uint8_t>(c);
        if (byte < 0x80)
            text += c;
        else
            text += cp437::toUtf8(byte);
    }
    return text;
}

// The way out of a spooler that has no printer to print on.
constexpr std::string_view chooseAPrinter = "Set a default printer: lpoptions -d NAME";
constexpr std::string_view printToAFile = "or print to a file: COURT_TALLY_PRINTER=file:PATH";

// Collects the job and hands it to lp when the job ends; the job is kept
// until lp has taken it, so that a retry sends all of it again.
class SpoolerPort : public PrinterPort {
public:
    int open() override {
        cancel();
        lpMissing_ = !executableOnPath("lp");
        startFailed_ = false;
        return lpMissing_ ? io::notReady : io::ok;
    }
    int write(std::string_view bytes) override {
        job_.append(bytes);
        return io::ok;
    }
    int close() override {
        startFailed_ = !lp_.start({"lp", "-t", "Court-Tally"}, true);
        if (startFailed_) return io::notReady;
        lp_.queue(spoolerText(job_));
        lp_.endInput();
        return io::ok;
    }
    PortProgress pump(int timeoutMs) override { return lp_.pump(timeoutMs, io::notReady); }
    void cancel() override {
        lp_.kill();
        job_.clear();
    }
    int stallCode() const override { return io::notReady; }
    void rewind(size_t length) override {
        lp_.kill();
        if (length < job_.size()) job_.resize(length);
    }
    // The spooler prints text: control codes make it take the job as binary.
    bool takesControlCodes() const override { return false; }
    bool holdsJobUntilClose() const override { return true; }
    PrinterTrouble trouble() const override;

private:
    std::string job_;
    ChildFeed lp_;
    bool lpMissing_ = false;
    bool startFailed_ = false;
};

PrinterTrouble SpoolerPort::trouble() const {
    if (lpMissing_)
        return {"The print spooler's command lp is not installed.",
                {"Install it (Debian package cups-client),", std::string(printToAFile)}};
    std::string said = lp_.errorLine();
    if (startFailed_)
        return {"lp cannot be started" + (said.empty() ? "" : ": " + said),
                {std::string(chooseAPrinter), std::string(printToAFile)}};
    // A job lp took and an lp stopped before its end say nothing.
    if (lp_.exitStatus() == 0) return {};
    if (said.empty() && lp_.exitStatus() < 0) said = "lp stopped before it took the job";
    if (said.empty()) said = "lp refused the job without a word (status " + std::to_string(lp_.exitStatus()) + ")";
    return {cp437::shownFromUtf8(said), {std::string(chooseAPrinter), std::string(printToAFile)}};
}

// Appends the job to a file without ever blocking: a FIFO without a reader
// or an offline device is waited for in pump, where Esc stays live. Bytes
// are gathered and written in large pieces (a write per printed line costs
// a long printout most of its time) and kept until they are written, so a
// full disk loses nothing; the job is done when the file is synced.
class FilePort : public PrinterPort {
public:
    explicit FilePort(std::string path) : path_(std::move(path)) {}
    ~FilePort() override { cancel(); }
    int open() override {
        cancel();
        // A FIFO whose reader has gone must fail the write, not end the program.
        signal(SIGPIPE, SIG_IGN);
        active_ = true;
        return tryOpen();
    }
    int write(std::string_view bytes) override {
        if (!active_) return io::notReady;
        pending_.append(bytes);
        return fd_ >= 0 && pending_.size() >= flushSize ? writeSome() : io::ok;
    }
    int close() override {
        if (!active_) return io::ok;
        ending_ = true;
        return io::ok;
    }
    PortProgress pump(int timeoutMs) override;
    // What was passed on so far still reaches the file if it can at once.
    void cancel() override {
        if (fd_ >= 0) {
            writeSome();
            ::close(fd_);
        }
        fd_ = -1;
        pending_.clear();
        written_ = 0;
        active_ = ending_ = false;
    }
    int stallCode() const override { return fd_ < 0 ? io::notReady : io::writeFault; }
    void rewind(size_t length) override;

private:
    static constexpr size_t flushSize = 64 * 1024;

    int tryOpen();
    int writeSome();
    int finish();

    std::string path_;
    int fd_ = -1;
    bool active_ = false;  // a job is under way
    bool ending_ = false;  // the job is complete on our side
    bool regular_ = false;
    off_t start_ = 0;      // where the job begins in a regular file
    size_t written_ = 0;   // bytes of the job the file has taken
    std::string pending_;  // bytes of the job not yet written
};

int FilePort::tryOpen() {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd_ < 0) {
        // No reader on a FIFO, a device that is busy or offline: try again later.
        bool later = errno == ENXIO || errno == EAGAIN || errno == EBUSY || errno == EINTR;
        return later ? io::ok : io::notReady;
    }
    struct stat st {};
    regular_ = fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
    if (regular_) start_ = st.st_size;
    return io::ok;
}

int FilePort::writeSome() {
    while (!pending_.empty()) {
        ssize_t n = ::write(fd_, pending_.data(), pending_.size());
        if (n > 0) {
            pending_.erase(0, static_cast<size_t>(n));
            written_ += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) return io::ok;
        if (n < 0 && errno == EPIPE) {
            // The reader has gone; a new one may come for the retry.
            ::close(fd_);
            fd_ = -1;
        }
        return io::writeFault;
    }
    return io::ok;
}

int FilePort::finish() {
    // Only a regular file can be synced; a FIFO or a device has its bytes.
    if (regular_ && fsync(fd_) != 0) return io::writeFault;
    ::close(fd_);
    fd_ = -1;
    active_ = ending_ = false;
    return io::ok;
}

PortProgress FilePort::pump(int timeoutMs) {
    PortProgress p;
    if (!active_) return p;
    if (fd_ < 0) {
        p.code = tryOpen();
        if (p.code != io::ok) return p;
        if (fd_ < 0) {
            poll(nullptr, 0, timeoutMs);
            p.busy = true;
            return p;
        }
        p.progressed = true;
    }
    if (ending_ ? !pending_.empty() : pending_.size() >= flushSize) {
        pollfd ready{fd_, POLLOUT, 0};
        poll(&ready, 1, timeoutMs);
        size_t before = written_;
        p.code = writeSome();
        p.progressed = p.progressed || written_ > before;
        if (p.code != io::ok) return p;
    }
    if (ending_ && pending_.empty()) {
        p.code = finish();
        p.progressed = true;
        return p;
    }
    p.busy = ending_ || pending_.size() >= flushSize;
    return p;
}

void FilePort::rewind(size_t length) {
    if (length >= written_) {
        if (length - written_ < pending_.size()) pending_.resize(length - written_);
        return;
    }
    pending_.clear();
    // Bytes gone into a FIFO or a device cannot be taken back.
    if (regular_ && fd_ >= 0 && ftruncate(fd_, start_ + static_cast<off_t>(length)) == 0) written_ = length;
}

// Streams the job to a shell command and keeps it until the command has
// exited 0: a run that failed or stood still is stopped, and the retry
// gives a fresh run the job from its start.
class CommandPort : public PrinterPort {
public:
    explicit CommandPort(std::string command) : command_(std::move(command)) {}
    int open() override {
        job_.clear();
        return restart();
    }
    int write(std::string_view bytes) override {
        job_.append(bytes);
        if (!feed_.running()) return restart();
        feed_.queue(bytes);
        return feed_.pump(0, io::writeFault).code;
    }
    int close() override {
        if (!feed_.running())
            if (int code = restart()) return code;
        feed_.endInput();
        return io::ok;
    }
    PortProgress pump(int timeoutMs) override { return feed_.pump(timeoutMs, io::writeFault); }
    void cancel() override {
        feed_.kill();
        job_.clear();
    }
    int stallCode() const override { return io::writeFault; }
    void rewind(size_t length) override {
        feed_.kill();
        if (length < job_.size()) job_.resize(length);
    }

private:
    int restart() {
        if (command_.empty() || !feed_.start({"/bin/sh", "-c", command_})) return io::notReady;
        feed_.queue(job_);
        return feed_.pump(0, io::writeFault).code;
    }

    std::string command_;
    std::string job_;
    ChildFeed feed_;
};

class UnknownPort : public PrinterPort {
public:
    explicit UnknownPort(std::string_view destination) : destination_(destination) {}
    int open() override { return io::notReady; }
    int write(std::string_view) override { return io::notReady; }
    int close() override { return io::ok; }
    PortProgress pump(int) override { return {}; }
    void cancel() override {}
    int stallCode() const override { return io::notReady; }
    PrinterTrouble trouble() const override {
        return {cp437::shownFromUtf8("COURT_TALLY_PRINTER=" + destination_ + " names no printer."),
                {"Use file:PATH or |COMMAND, or leave it unset", "for the default printer of the spooler (lp)."}};
    }

private:
    std::string destination_;
};

}  // namespace

std::unique_ptr<PrinterPort> makePrinterPort(std::string_view destination) {
    if (destination.empty()) return std::make_unique<SpoolerPort>();
    if (destination.substr(0, 5) == "file:") return std::make_unique<FilePort>(std::string(destination.substr(5)));
    if (destination.front() == '|') return std::make_unique<CommandPort>(std::string(destination.substr(1)));
    return std::make_unique<UnknownPort>(destination);
}

std::unique_ptr<PrinterPort> printerPortFromEnvironment() {
    const char* destination = std::getenv("COURT_TALLY_PRINTER");
    return makePrinterPort(destination ? destination : "");
}

}  // namespace ct
