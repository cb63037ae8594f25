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
#include <vector>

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

    bool start(const std::vector<std::string>& argv);
    void queue(std::string_view bytes) { queued_.append(bytes); }
    // Closes the child's input once everything queued has gone.
    void endInput() { ending_ = true; }
    PortProgress pump(int timeoutMs, int failCode);
    bool failed() const { return result_ != 0; }
    void kill();

private:
    void feed(int timeoutMs, PortProgress& p, int failCode);
    void reap(int timeoutMs, PortProgress& p, int failCode);
    void closeInput();

    pid_t pid_ = -1;
    int fd_ = -1;
    std::string queued_;
    size_t sent_ = 0;
    bool ending_ = false;
    int result_ = 0;
};

bool ChildFeed::start(const std::vector<std::string>& argv) {
    kill();
    queued_.clear();
    sent_ = 0;
    ending_ = false;
    result_ = 0;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    // The program ignores SIGPIPE; the child must not inherit that.
    signal(SIGPIPE, SIG_IGN);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
    // Its messages must not scribble over the screen.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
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
    if (spawned != 0) {
        pid_ = -1;
        ::close(fds[1]);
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
            pid_ = -1;
            p.progressed = true;
            if (r < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) result_ = failCode;
            return;
        }
        if (waited >= timeoutMs) return;
        poll(nullptr, 0, reapStepMs);
    }
}

PortProgress ChildFeed::pump(int timeoutMs, int failCode) {
    PortProgress p;
    bool hadQueue = fd_ >= 0 && sent_ < queued_.size();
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

// Collects the job and hands it to lp when the job ends.
class SpoolerPort : public PrinterPort {
public:
    int open() override {
        job_.clear();
        return executableOnPath("lp") ? io::ok : io::notReady;
    }
    int write(std::string_view bytes) override {
        job_.append(bytes);
        return io::ok;
    }
    int close() override {
        if (!lp_.start({"lp", "-t", "Court-Tally"})) return io::notReady;
        lp_.queue(job_);
        lp_.endInput();
        return io::ok;
    }
    PortProgress pump(int timeoutMs) override { return lp_.pump(timeoutMs, io::notReady); }
    void cancel() override {
        lp_.kill();
        job_.clear();
    }
    int stallCode() const override { return io::notReady; }

private:
    std::string job_;
    ChildFeed lp_;
};

class FilePort : public PrinterPort {
public:
    explicit FilePort(std::string path) : path_(std::move(path)) {}
    ~FilePort() override { cancel(); }
    int open() override {
        cancel();
        fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        return fd_ >= 0 ? io::ok : io::notReady;
    }
    int write(std::string_view bytes) override {
        if (fd_ < 0) return io::notReady;
        for (size_t done = 0; done < bytes.size();) {
            ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return io::writeFault;
            done += static_cast<size_t>(n);
        }
        return io::ok;
    }
    int close() override {
        if (fd_ < 0) return io::ok;
        int r = ::close(fd_);
        fd_ = -1;
        return r == 0 ? io::ok : io::writeFault;
    }
    PortProgress pump(int) override { return {}; }
    void cancel() override {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int stallCode() const override { return io::writeFault; }

private:
    std::string path_;
    int fd_ = -1;
};

// Streams the job to a shell command; a job that failed at its end is
// delivered again to a fresh run of the command.
class CommandPort : public PrinterPort {
public:
    explicit CommandPort(std::string command) : command_(std::move(command)) {}
    int open() override {
        job_.clear();
        ended_ = false;
        return command_.empty() || !feed_.start({"/bin/sh", "-c", command_}) ? io::notReady : io::ok;
    }
    int write(std::string_view bytes) override {
        if (feed_.failed()) return io::writeFault;
        job_.append(bytes);
        feed_.queue(bytes);
        return feed_.pump(0, io::writeFault).code;
    }
    int close() override {
        if (ended_) {
            if (!feed_.start({"/bin/sh", "-c", command_})) return io::notReady;
            feed_.queue(job_);
        }
        ended_ = true;
        feed_.endInput();
        return io::ok;
    }
    PortProgress pump(int timeoutMs) override { return feed_.pump(timeoutMs, io::writeFault); }
    void cancel() override {
        feed_.kill();
        job_.clear();
    }
    int stallCode() const override { return io::writeFault; }

private:
    std::string command_;
    std::string job_;
    bool ended_ = false;
    ChildFeed feed_;
};

class UnknownPort : public PrinterPort {
public:
    int open() override { return io::notReady; }
    int write(std::string_view) override { return io::notReady; }
    int close() override { return io::ok; }
    PortProgress pump(int) override { return {}; }
    void cancel() override {}
    int stallCode() const override { return io::notReady; }
};

}  // namespace

std::unique_ptr<PrinterPort> makePrinterPort(std::string_view destination) {
    if (destination.empty()) return std::make_unique<SpoolerPort>();
    if (destination.substr(0, 5) == "file:") return std::make_unique<FilePort>(std::string(destination.substr(5)));
    if (destination.front() == '|') return std::make_unique<CommandPort>(std::string(destination.substr(1)));
    return std::make_unique<UnknownPort>();
}

std::unique_ptr<PrinterPort> printerPortFromEnvironment() {
    const char* destination = std::getenv("COURT_TALLY_PRINTER");
    return makePrinterPort(destination ? destination : "");
}

}  // namespace ct
