/*
 * Drives a program inside a private tmux server for terminal tests, and supplies the process
 * helpers it rests on. Every tmux call goes through runProgram, which spawns a process with a
 * scrubbed environment and collects its output. Tmux starts its server from a temporary config
 * file and a socket of its own, then sends keys and reads the pane through that socket and the
 * session named ct. The wait methods poll captures with eventually until a condition holds or time
 * runs out.
 */
#include "support/tmux.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace ct::test {

namespace {

std::atomic<int> serverCount{0};

// The tmux client must not think it is nested in the tmux that may be
// running the test run itself.
std::vector<std::string> clientEnvironment() {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (std::strncmp(*entry, "TMUX=", 5) != 0 && std::strncmp(*entry, "TMUX_PANE=", 10) != 0)
            result.push_back(*entry);
    return result;
}

// The pointers point into `strings`, which must outlive them and stay unchanged; the trailing null
// ends the list as spawn expects.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (auto& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

std::string readAll(int fd) {
    std::string output;
    char buffer[4096];
    for (;;) {
        // Reads until end of file, retrying reads cut short by a signal; any other error ends with
        // what was read so far.
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0)
            output.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    return output;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

int runProgram(const std::vector<std::string>& argv, std::string* output) {
    int pipeFds[2];
    // Close-on-exec keeps the child from inheriting the pipe's original ends; dup2 gives it fresh
    // stdout and stderr copies that stay open.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    std::vector<std::string> arguments = argv;
    std::vector<std::string> environment = clientEnvironment();
    auto argp = pointers(arguments);
    auto envp = pointers(environment);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed, or readAll would never see end of file.
    close(pipeFds[1]);
    // The output is drained before waitpid, so a child that fills the pipe cannot block forever.
    std::string text = spawned == 0 ? readAll(pipeFds[0]) : std::string();
    close(pipeFds[0]);
    if (output != nullptr) *output = text;
    if (spawned != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool terminfoExists(const std::string& name) {
    if (name.empty()) return false;
    for (const char* base : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo", "/usr/lib/terminfo"}) {
        // Terminfo entries live under a directory named by the first letter: screen is looked for
        // as .../s/screen.
        std::string letter = std::string(base) + "/" + name[0] + "/" + name;
        if (std::filesystem::exists(letter)) return true;
    }
    return false;
}

std::string preferredTerm() {
    for (const char* name : {"tmux-256color", "screen-256color", "tmux", "screen"})
        if (terminfoExists(name)) return name;
    return "screen";
}

std::vector<pid_t> childProcesses(pid_t parent) {
    std::vector<pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream in(entry.path() / "stat");
        std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The process name in parentheses may hold spaces or brackets, so fields are read after
        // the last ')': first the state, then the parent pid. A process already gone gives an
        // empty read and is skipped.
        size_t close = stat.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream fields(stat.substr(close + 1));
        std::string state;
        pid_t ppid = 0;
        if (fields >> state >> ppid && ppid == parent) children.push_back(std::stoi(name));
    }
    return children;
}

bool eventually(const std::function<bool()>& done, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Checked before the deadline, so a condition already true succeeds even with a zero
        // timeout.
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

Tmux::Tmux(int width, int height, const std::string& command, const std::string& directory,
           const Environment& environment) {
    // The process id and the counter keep the socket apart from other test processes and from
    // other servers of this one.
    socket_ = "ct-test-" + std::to_string(getpid()) + "-" + std::to_string(serverCount++);
    configPath_ = std::filesystem::temp_directory_path() / (socket_ + ".conf");
    std::string term = "screen";
    // The command runs as env NAME=value ... sh -c command; a TERM among the variables also
    // becomes tmux's default-terminal, otherwise screen.
    std::vector<std::string> child = {"env"};
    for (const auto& [name, value] : environment) {
        child.push_back(name + "=" + value);
        if (name == "TERM") term = value;
    }
    child.insert(child.end(), {"sh", "-c", command});
    {
        // remain-on-exit must hold before the command starts, or a quick
        // exit would take the pane and its status with it.
        std::ofstream config(configPath_);
        config << "set -g remain-on-exit on\nset -g status off\n"
               << "set -g default-terminal " << term << "\n";
    }
    std::vector<std::string> arguments = {"tmux", "-L", socket_, "-f", configPath_, "new-session", "-d", "-s", "ct"};
    arguments.insert(arguments.end(), {"-x", std::to_string(width), "-y", std::to_string(height), "-c", directory});
    arguments.insert(arguments.end(), child.begin(), child.end());
    std::string output;
    if (runProgram(arguments, &output) != 0) {
        // The constructor throws, so the destructor will not run; the config file is removed here
        // instead.
        std::filesystem::remove(configPath_);
        throw std::runtime_error("tmux cannot start a session: " + (output.empty() ? "tmux not found" : output));
    }
}

Tmux::~Tmux() {
    // Stopping the server ends the pane and its program; the status is ignored.
    runProgram({"tmux", "-L", socket_, "kill-server"}, nullptr);
    std::error_code ignored;
    std::filesystem::remove(configPath_, ignored);
}

std::string Tmux::run(const std::vector<std::string>& arguments) const {
    std::vector<std::string> argv = {"tmux", "-L", socket_};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::string output;
    // Any non-zero tmux status becomes an exception carrying tmux's output.
    if (runProgram(argv, &output) != 0) throw std::runtime_error("tmux " + arguments.front() + " failed: " + output);
    return output;
}

void Tmux::sendKeys(const std::vector<std::string>& keys) {
    std::vector<std::string> arguments = {"send-keys", "-t", "ct"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    run(arguments);
}

// -l sends the text literally, so words like Enter are typed, not pressed.
void Tmux::sendText(const std::string& text) { run({"send-keys", "-t", "ct", "-l", text}); }

void Tmux::sendBytes(std::string_view bytes) {
    std::vector<std::string> arguments = {"send-keys", "-t", "ct", "-H"};
    for (unsigned char byte : bytes) {
        char hex[4];
        // Each byte goes as two hex digits for -H: the up-arrow sequence ESC [ A becomes 1b 5b 41.
        std::snprintf(hex, sizeof hex, "%02x", byte);
        arguments.push_back(hex);
    }
    run(arguments);
}

std::vector<std::string> Tmux::capture(bool escapes) const {
    std::vector<std::string> arguments = {"capture-pane", "-p", "-t", "ct"};
    if (escapes) arguments.push_back("-e");
    return splitLines(run(arguments));
}

std::string Tmux::screenText() const {
    std::string text;
    for (const auto& line : capture()) text += line + "\n";
    return text;
}

bool Tmux::waitFor(const std::string& text, int timeoutMs) const {
    return eventually([&] { return screenText().find(text) != std::string::npos; }, timeoutMs);
}

bool Tmux::waitFor(const std::string& text, const std::string& gone, int timeoutMs) const {
    return eventually(
        [&] {
            const std::string screen = screenText();
            return screen.find(text) != std::string::npos && screen.find(gone) == std::string::npos;
        },
        timeoutMs);
}

bool Tmux::waitForChanges(int row, int times, int timeoutMs) const {
    auto line = [&] {
        auto lines = capture();
        return static_cast<size_t>(row) < lines.size() ? lines[static_cast<size_t>(row)] : std::string();
    };
    // The first reading is taken before waiting; each change then becomes the new baseline, so
    // times 3 needs three distinct successive values, each within timeoutMs.
    std::string shown = line();
    auto changed = [&] {
        std::string now = line();
        if (now == shown) return false;
        shown = now;
        return true;
    };
    for (int change = 0; change < times; ++change)
        if (!eventually(changed, timeoutMs)) return false;
    return true;
}

void Tmux::resize(int width, int height) {
    run({"resize-window", "-t", "ct", "-x", std::to_string(width), "-y", std::to_string(height)});
}

// -o opens a pipe only when none is open; the shell command appends the pane's output to the file.
void Tmux::pipeOutput(const std::string& path) { run({"pipe-pane", "-t", "ct", "-o", "cat >> '" + path + "'"}); }

void Tmux::stopPipe() { run({"pipe-pane", "-t", "ct"}); }

std::string Tmux::query(const std::string& format) const {
    std::string value = run({"display-message", "-p", "-t", "ct", format});
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
}

pid_t Tmux::panePid() const { return std::stoi(query("#{pane_pid}")); }

bool Tmux::paneDead() const { return query("#{pane_dead}") == "1"; }

int Tmux::exitStatus() const {
    std::string status = query("#{pane_dead_status}");
    return status.empty() ? -1 : std::stoi(status);
}

bool Tmux::waitForExit(int timeoutMs) const {
    // remain-on-exit keeps the dead pane, so this flag can still be polled after the program ends.
    return eventually([this] { return paneDead(); }, timeoutMs);
}

}  // namespace ct::test
