// A program running in a real terminal: a tmux server on its own socket with
// one pane, driven by keys and read back by capturing the pane.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ct::test {

using Environment = std::vector<std::pair<std::string, std::string>>;

class Tmux {
public:
    // Runs `command` (through sh -c) in `directory` in a width x height pane
    // with `environment` added. Throws std::runtime_error when tmux cannot
    // start, so a test without a usable tmux fails.
    Tmux(int width, int height, const std::string& command, const std::string& directory,
         const Environment& environment);
    ~Tmux();
    Tmux(const Tmux&) = delete;
    Tmux& operator=(const Tmux&) = delete;

    // Key names as tmux spells them ("F1", "PPage", "C-a", "Escape", "x").
    void sendKeys(const std::vector<std::string>& keys);
    void sendText(const std::string& text);
    // Bytes as the terminal would write them, escape sequences untranslated.
    void sendBytes(std::string_view bytes);

    // The pane's lines; with escapes, including its colours and attributes.
    std::vector<std::string> capture(bool escapes = false) const;
    std::string screenText() const;
    bool waitFor(const std::string& text, int timeoutMs = 5000) const;
    // Until the screen shows `text` and no longer `gone`: for a state whose
    // own text stood on the screen before it, as a menu under a dialog does.
    bool waitFor(const std::string& text, const std::string& gone, int timeoutMs = 5000) const;
    // Until the line `row` (from 0) has changed `times` times, each within
    // the time limit: the ticks of a clock on the screen, say.
    bool waitForChanges(int row, int times, int timeoutMs = 5000) const;

    void resize(int width, int height);
    // Appends everything the program sends to the terminal to the file, until stopped.
    void pipeOutput(const std::string& path);
    void stopPipe();
    // A tmux format evaluated for the pane, e.g. "#{alternate_on}".
    std::string query(const std::string& format) const;
    pid_t panePid() const;
    bool paneDead() const;
    int exitStatus() const;
    bool waitForExit(int timeoutMs = 5000) const;

private:
    std::string run(const std::vector<std::string>& arguments) const;

    std::string socket_;
    std::string configPath_;
};

// The best terminal type this machine has terminfo for, as tmux would set it.
std::string preferredTerm();
bool terminfoExists(const std::string& name);

// Runs a program and collects its standard output and error; returns its
// exit status (-1 when it could not run).
int runProgram(const std::vector<std::string>& argv, std::string* output);

// Processes whose parent is `parent`.
std::vector<pid_t> childProcesses(pid_t parent);

// Polls `done` every 20 ms until it holds or the time is up.
bool eventually(const std::function<bool()>& done, int timeoutMs = 5000);

}  // namespace ct::test
