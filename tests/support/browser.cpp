/*
 * Test support that drives one headless Chromium through the DevTools protocol over a pipe, for
 * tests that render pages. A single shared `Browser` process is started on first use and started
 * again after any transport failure. A generation count lets older tabs tell that their browser
 * has gone. Each `BrowserTab` gets its own browser context, target and flat session, navigates,
 * and waits for that navigation's load event. `BrowserPage` wraps a tab for screenshots, PDF
 * printing, evaluation and console lines. Every operation returns an empty string on success or a
 * description of what went wrong.
 */
#include "support/browser.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>

namespace ct::test {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// The directories are tried in order with both names; an empty string means none was found.
std::string browserPath() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/snap/bin"})
        for (const char* name : {"chromium", "chromium-browser"})
            if (fs::exists(fs::path(dir) / name)) return (fs::path(dir) / name).string();
    return "";
}

namespace {

// The browser hands screenshots and PDF files over in base64.
bool fromBase64(std::string_view text, std::vector<uint8_t>& bytes) {
    // Six bits are gathered per character, and a byte is emitted whenever eight are held. Four
    // characters give 24 bits and three bytes; two characters give 12 bits, one byte with 4 bits
    // dropped. Decoding stops at the first '=', and any character outside the alphabet, newlines
    // included, fails. High bits shifting out of `bits` do not matter, since at most 13 low bits
    // are pending.
    static constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    bytes.clear();
    bytes.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int held = 0;
    for (char c : text) {
        if (c == '=') break;
        const size_t value = alphabet.find(c);
        if (value == std::string_view::npos) return false;
        bits = (bits << 6) | static_cast<uint32_t>(value);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<uint8_t>(bits >> held));
        }
    }
    return true;
}

// The end of the browser's log, without its complaints about the missing
// message bus, which it makes on every start.
std::string lastLines(const std::string& path, size_t count) {
    // Keeps the last `count` of the remaining lines; a shorter log is returned whole.
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (line.find(":ERROR:dbus/") == std::string::npos) lines.push_back(line);
    std::string text;
    for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i) text += lines[i] + "\n";
    return text;
}

}  // namespace

// The one browser process: commands go out as JSON texts ended by a zero
// byte on its descriptor 3, answers and events come back the same way on 4.
class Browser {
public:
    // Started on first use, and again after a failure ended it.
    static Browser& shared() {
        // A function-local static gives one browser for the whole test program, stopped by its
        // destructor at exit. A failed start leaves `pid_` at -1, so the next call tries again.
        static Browser browser;
        if (browser.pid_ < 0) browser.start();
        return browser;
    }

    // Counts the starts, so that a tab of a browser that has since ended knows.
    int generation() const { return generation_; }
    const std::string& startProblem() const { return startProblem_; }

    // The message id is unique per call. Each command is JSON followed by a zero byte, sent in a
    // loop because `send` may take part of it. `MSG_NOSIGNAL` turns a closed pipe into an error
    // instead of a signal. Messages with other ids are stored as events until the matching reply
    // comes. A protocol error is returned without stopping the browser, while transport failures
    // go through `fail`, which ends it.
    std::string call(const std::string& method, const Json& params, const std::string& session,
                     Clock::time_point deadline, Json& result) {
        if (pid_ < 0) return "the browser is not running";
        const int id = nextId_++;
        Json command{{"id", id}, {"method", method}, {"params", params}};
        if (!session.empty()) command["sessionId"] = session;
        std::string text = command.dump();
        text.push_back('\0');
        for (size_t sent = 0; sent < text.size();) {
            ssize_t n = send(socket_, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return fail(method + ": the browser took no command");
            sent += static_cast<size_t>(n);
        }
        for (;;) {
            Json message;
            if (std::string problem = receive(deadline, message); !problem.empty()) return fail(method + ": " + problem);
            // Events carry no id, so they read as -1 and are kept rather than taken as the reply.
            if (message.value("id", -1) != id) {
                keep(message);
                continue;
            }
            if (message.contains("error"))
                return method + ": " + message["error"].value("message", message["error"].dump());
            result = message.value("result", Json::object());
            return "";
        }
    }

    // Until an event of the session meets `wanted`; events seen stay kept.
    std::string waitForEvent(const std::string& session, const std::function<bool(const Json&)>& wanted,
                             Clock::time_point deadline) {
        // `seen` lasts across reads, so each kept event is tested once. Events already kept before
        // the wait count too, which catches an event that arrived during an earlier call.
        for (size_t seen = 0;;) {
            const auto& kept = events_[session];
            for (; seen < kept.size(); ++seen)
                if (wanted(kept[seen])) return "";
            Json message;
            if (std::string problem = receive(deadline, message); !problem.empty()) return fail(problem);
            keep(message);
        }
    }

    // Events are kept only for the sessions watched.
    void watch(const std::string& session) { events_[session].clear(); }
    const std::vector<Json>& events(const std::string& session) { return events_[session]; }
    void forget(const std::string& session) { events_.erase(session); }

    ~Browser() { stop(); }

private:
    Browser() = default;

    // The generation rises even when the start fails, so tabs of the previous process never reuse
    // the new one.
    void start() {
        ++generation_;
        startProblem_.clear();
        const std::string path = browserPath();
        if (path.empty()) {
            startProblem_ = "no chromium on this machine: scripts/setup.sh installs it";
            return;
        }
        // `mkdtemp` writes the unique name into `pattern` itself.
        char pattern[] = "/tmp/court-tally-browser-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            startProblem_ = "no folder for the browser's profile";
            return;
        }
        profile_ = pattern;
        log_ = profile_ + "/browser.log";
        // No sandbox: the tests run as root.
        std::vector<std::string> arguments = {path, "--headless", "--no-sandbox", "--disable-gpu",
                                              "--disable-dev-shm-usage", "--no-first-run", "--no-default-browser-check",
                                              "--user-data-dir=" + profile_ + "/profile", "--remote-debugging-pipe",
                                              "about:blank"};
        std::vector<char*> argv;
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        int ends[2];
        // Both ends are close-on-exec; the child hands its end to the browser only through the
        // `dup2` calls below.
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
            startProblem_ = "no socket for the browser";
            return;
        }
        const int log = open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const int nothing = open("/dev/null", O_RDONLY | O_CLOEXEC);
        const pid_t pid = fork();
        if (pid == 0) {
            // Its own process group, so that its helpers end with it; and it
            // ends with the test program, however that ends.
            setpgid(0, 0);
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            // The child's end is first moved to 10 or above so that `dup2` onto 3 and 4 cannot
            // overwrite it, as it would if the end were 3 or 4 already. The `dup2` copies lose
            // close-on-exec and survive `execv`. The browser reads commands on 3 and writes
            // answers on 4, both the same socket.
            const int end = fcntl(ends[1], F_DUPFD_CLOEXEC, 10);
            if (end < 0 || log < 0 || nothing < 0 || dup2(nothing, 0) < 0 || dup2(log, 1) < 0 || dup2(log, 2) < 0 ||
                dup2(end, 3) < 0 || dup2(end, 4) < 0)
                _exit(126);
            execv(argv[0], argv.data());
            _exit(127);
        }
        // The parent closes the child's end so a read returns 0 once the browser exits.
        close(ends[1]);
        if (log >= 0) close(log);
        if (nothing >= 0) close(nothing);
        if (pid < 0) {
            close(ends[0]);
            startProblem_ = "the browser could not start";
            return;
        }
        // Also set from the parent, so the group exists before `kill(-pid_)` could run, whichever
        // process runs first.
        setpgid(pid, pid);
        pid_ = pid;
        socket_ = ends[0];
        buffer_.clear();
        events_.clear();
    }

    // The browser is asked to close and given ten seconds, checked every 20 ms. Then its whole
    // process group is killed and reaped, and the profile folder is removed.
    void stop() {
        if (pid_ > 0) {
            Json close{{"id", nextId_++}, {"method", "Browser.close"}, {"params", Json::object()}};
            std::string text = close.dump();
            text.push_back('\0');
            send(socket_, text.data(), text.size(), MSG_NOSIGNAL);
            int status = 0;
            const auto deadline = Clock::now() + std::chrono::seconds(10);
            while (waitpid(pid_, &status, WNOHANG) == 0 && Clock::now() < deadline) usleep(20000);
            kill(-pid_, SIGKILL);  // its helpers too, and the browser itself if it hung
            while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
        }
        if (socket_ >= 0) close(socket_);
        socket_ = -1;
        pid_ = -1;
        if (!profile_.empty()) {
            std::error_code ignored;
            fs::remove_all(profile_, ignored);
            profile_.clear();
        }
    }

    // Ends the browser (the next page starts another) and says why, with what it logged last.
    std::string fail(const std::string& why) {
        // The log is read before `stop`, because `stop` deletes the profile folder that holds it.
        std::string log = log_.empty() ? "" : lastLines(log_, 20);
        stop();
        return why + "\nthe browser's last log lines:\n" + log;
    }

    // `searched` skips bytes already scanned for the terminator. The parse does not throw; bad
    // JSON comes back as a discarded value.
    std::string receive(Clock::time_point deadline, Json& message) {
        for (size_t searched = 0;;) {
            // A printed full team comes in many reads: each byte is looked at once.
            const size_t end = buffer_.find('\0', searched);
            searched = buffer_.size();
            if (end != std::string::npos) {
                message = Json::parse(buffer_.begin(), buffer_.begin() + static_cast<long>(end), nullptr, false);
                buffer_.erase(0, end + 1);
                if (message.is_discarded()) return "the browser sent what is not JSON";
                return "";
            }
            // The wait is recomputed from the deadline on each pass, so interrupted or empty polls
            // still end at the deadline.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return "no answer within the time limit";
            pollfd wait{socket_, POLLIN, 0};
            const int ready = poll(&wait, 1, static_cast<int>(left));
            if (ready < 0 && errno != EINTR) return "the browser's socket failed";
            if (ready <= 0) continue;
            char chunk[1 << 16];
            const ssize_t n = read(socket_, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return "the browser ended";
            buffer_.append(chunk, static_cast<size_t>(n));
        }
    }

    // Only messages with a method, which are events, are stored, and only for sessions registered
    // with `watch`. Events without a session id file under the empty key.
    void keep(const Json& message) {
        if (!message.contains("method")) return;
        auto session = events_.find(message.value("sessionId", ""));
        if (session != events_.end()) session->second.push_back(message);
    }

    pid_t pid_ = -1;
    int socket_ = -1;
    int nextId_ = 1;
    int generation_ = 0;
    std::string profile_;
    std::string log_;
    std::string startProblem_;
    std::string buffer_;
    std::map<std::string, std::vector<Json>> events_;
};

// A tab in a browser context of its own: a fresh profile for every page.
class BrowserTab {
public:
    // The generation is fixed at construction, so the tab stays tied to the process it started
    // with.
    explicit BrowserTab(int timeoutSeconds) : browser_(Browser::shared()), generation_(browser_.generation()), timeout_(timeoutSeconds) {}

    // The target and context are released only while the same browser lives; a failure in the
    // first call can end it, hence the second check.
    ~BrowserTab() {
        if (!alive()) return;
        Json ignored;
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        if (!target_.empty()) browser_.call("Target.closeTarget", {{"targetId", target_}}, "", deadline, ignored);
        if (alive() && !context_.empty())
            browser_.call("Target.disposeBrowserContext", {{"browserContextId", context_}}, "", deadline, ignored);
        browser_.forget(session_);
    }

    // Calls run in a fixed order: a context, a blank target in it, and a flat attachment that
    // yields the session id used by all later calls. Then come the domains and viewport, and
    // finally navigation. One deadline covers every step.
    std::string open(const std::string& url, const Viewport& viewport) {
        if (!browser_.startProblem().empty()) return browser_.startProblem();
        const auto deadline = Clock::now() + std::chrono::seconds(timeout_);
        Json result;
        if (auto problem = browser_.call("Target.createBrowserContext", Json::object(), "", deadline, result);
            !problem.empty())
            return problem;
        context_ = result.value("browserContextId", "");
        if (auto problem = browser_.call("Target.createTarget", {{"url", "about:blank"}, {"browserContextId", context_}},
                                         "", deadline, result);
            !problem.empty())
            return problem;
        target_ = result.value("targetId", "");
        if (auto problem =
                browser_.call("Target.attachToTarget", {{"targetId", target_}, {"flatten", true}}, "", deadline, result);
            !problem.empty())
            return problem;
        session_ = result.value("sessionId", "");
        browser_.watch(session_);
        const std::vector<std::pair<std::string, Json>> setup = {
            {"Page.enable", Json::object()},
            {"Page.setLifecycleEventsEnabled", {{"enabled", true}}},
            {"Runtime.enable", Json::object()},
            {"Log.enable", Json::object()},
            {"Emulation.setDeviceMetricsOverride",
             {{"width", viewport.width}, {"height", viewport.height}, {"deviceScaleFactor", viewport.scale},
              {"mobile", false}}},
            {"Emulation.setScrollbarsHidden", {{"hidden", viewport.hideScrollbars}}},
        };
        for (const auto& [method, params] : setup)
            if (auto problem = browser_.call(method, params, session_, deadline, result); !problem.empty()) return problem;
        if (auto problem = browser_.call("Page.navigate", {{"url", url}}, session_, deadline, result); !problem.empty())
            return problem;
        // A navigation that fails still answers without a protocol error, carrying `errorText`
        // instead.
        if (result.contains("errorText")) return url + ": " + result["errorText"].get<std::string>();
        const std::string loader = result.value("loaderId", "");
        // Only a load event with this navigation's loader id counts, not the earlier load of the
        // blank page.
        return browser_.waitForEvent(
            session_,
            [&](const Json& event) {
                return event.value("method", "") == "Page.lifecycleEvent" && event["params"].value("name", "") == "load" &&
                       event["params"].value("loaderId", "") == loader;
            },
            deadline);
    }

    std::string call(const std::string& method, const Json& params, Json& result) {
        if (!alive()) return method + ": the browser of this page has ended";
        return browser_.call(method, params, session_, Clock::now() + std::chrono::seconds(timeout_), result);
    }

    // Turns the stored console calls, uncaught exceptions and log entries of the session into one
    // line each, in arrival order.
    std::vector<std::string> console() {
        std::vector<std::string> lines;
        if (!alive()) return lines;
        for (const Json& event : browser_.events(session_)) {
            const std::string method = event.value("method", "");
            const Json& params = event["params"];
            if (method == "Runtime.consoleAPICalled") {
                std::string line = "console." + params.value("type", "") + ":";
                for (const Json& argument : params.value("args", Json::array())) {
                    line += ' ';
                    if (argument.contains("value"))
                        line += argument["value"].is_string() ? argument["value"].get<std::string>() : argument["value"].dump();
                    else
                        line += argument.value("description", argument.value("type", ""));
                }
                lines.push_back(line);
            } else if (method == "Runtime.exceptionThrown") {
                const Json& details = params["exceptionDetails"];
                lines.push_back("uncaught: " + (details.contains("exception")
                                                    ? details["exception"].value("description", details.value("text", ""))
                                                    : details.value("text", "")));
            } else if (method == "Log.entryAdded") {
                const Json& entry = params["entry"];
                lines.push_back("log." + entry.value("level", "") + " (" + entry.value("source", "") +
                                "): " + entry.value("text", "") + " " + entry.value("url", ""));
            }
        }
        return lines;
    }

private:
    // False once the browser has restarted or could not start at all.
    bool alive() const { return browser_.generation() == generation_ && browser_.startProblem().empty(); }

    Browser& browser_;
    int generation_;
    int timeout_;
    std::string context_;
    std::string target_;
    std::string session_;
};

BrowserPage::BrowserPage(const std::string& url, const Viewport& viewport, int timeoutSeconds)
    : tab_(std::make_unique<BrowserTab>(timeoutSeconds)) {
    // The page opens at construction. A problem found there is returned by every later method
    // instead of calling the browser.
    problem_ = tab_->open(url, viewport);
}

BrowserPage::~BrowserPage() = default;

std::vector<std::string> BrowserPage::console() { return tab_->console(); }

namespace {

std::string dataOf(BrowserTab& tab, const std::string& method, const Json& params, std::vector<uint8_t>& bytes) {
    Json result;
    if (auto problem = tab.call(method, params, result); !problem.empty()) return problem;
    // The answer's `data` field must be a string of base64.
    if (!result.contains("data") || !result["data"].is_string()) return method + ": no data in the answer";
    if (!fromBase64(result["data"].get<std::string>(), bytes)) return method + ": the data is not base64";
    return "";
}

}  // namespace

std::string BrowserPage::screenshot(std::vector<uint8_t>& png) {
    if (!problem_.empty()) return problem_;
    return dataOf(*tab_, "Page.captureScreenshot", {{"format", "png"}}, png);
}

std::string BrowserPage::printToPdf(std::vector<uint8_t>& pdf) {
    if (!problem_.empty()) return problem_;
    return dataOf(*tab_, "Page.printToPDF", {{"displayHeaderFooter", false}}, pdf);
}

std::string BrowserPage::evaluate(const std::string& expression, std::string& value) {
    if (!problem_.empty()) return problem_;
    Json result;
    if (auto problem = tab_->call("Runtime.evaluate", {{"expression", expression}, {"returnByValue", true}}, result);
        !problem.empty())
        return problem;
    // An expression that throws still gets a normal reply, carrying `exceptionDetails`.
    if (result.contains("exceptionDetails")) return "the expression threw: " + result["exceptionDetails"].dump();
    const Json& answer = result["result"];
    // Strings come back as they are and other values as JSON text. A result with no value, such as
    // undefined, gives an empty string.
    value = !answer.contains("value") ? "" : answer["value"].is_string() ? answer["value"].get<std::string>() : answer["value"].dump();
    return "";
}

}  // namespace ct::test
