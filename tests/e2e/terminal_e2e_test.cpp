// The terminal backend in a real terminal: ct-keytest runs in tmux, keys go
// in as a terminal sends them, and the pane and the key log are read back.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "platform/cp437.h"
#include "support/tmux.h"

namespace ct {
namespace {

using test::Tmux;

// CT_BINARY_DIR is a string literal joined to the program's name at compile time.
const std::string keytest = CT_BINARY_DIR "/ct-keytest";
// The heading ct-keytest draws. start() waits for it, and the restore tests check that it is gone
// after exit.
const std::string title = "Court-Tally key test";

// Single quotes keep the shell from splitting or expanding the path once it is part of a command
// line.
std::string quoted(const std::string& text) { return "'" + text + "'"; }

// A log not yet written gives an empty vector, so waitForLogLines keeps polling until the program
// has created it.
std::vector<std::string> readLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Whole file as raw bytes. A missing file gives an empty string, which the bell checks and the
// restore test treat as not yet written.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each test gets its own temporary directory for the key log, piped output and stty snapshots,
// plus one tmux session made by start().
class TerminalE2e : public ::testing::Test {
protected:
    TerminalE2e() {
        // mkdtemp replaces the six X's in place, so the pattern must be a writable array rather
        // than a string literal.
        char pattern[] = "/tmp/ct-e2e-XXXXXX";
        const char* made = mkdtemp(pattern);
        // Thrown from the constructor, this ends the test before any tmux session exists.
        if (made == nullptr) throw std::runtime_error("no temporary directory");
        dir_ = made;
        logPath_ = dir_ + "/keys.log";
    }
    ~TerminalE2e() override {
        // The session goes before the directory it runs in and writes to.
        tmux_.reset();
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(dir_, ignored);
    }

    // Runs command in a width by height pane with dir_ as its directory, so a relative keys.log
    // lands in dir_. An empty term takes the suite's preferred TERM. LC_ALL is set empty so that
    // LANG picks the UTF-8 locale.
    void start(const std::string& command, int width = 80, int height = 25, const std::string& term = "") {
        std::string chosen = term.empty() ? test::preferredTerm() : term;
        tmux_ = std::make_unique<Tmux>(width, height, command, dir_,
                                       test::Environment{{"TERM", chosen}, {"LANG", "C.UTF-8"}, {"LC_ALL", ""}});
        // Thrown rather than asserted, so that the test stops here.
        if (!tmux_->waitFor(title)) throw std::runtime_error("ct-keytest did not start:\n" + tmux_->screenText());
    }
    // exec makes ct-keytest the pane's own process, so panePid() is its pid, which the CPU test
    // relies on. The options go before the log name.
    void startKeytest(const std::string& options = "") {
        start("exec " + quoted(keytest) + " " + options + " keys.log");
    }

    std::vector<std::string> log() const { return readLines(logPath_); }
    // Accepts more lines than count, so callers compare the whole log afterwards to catch extra
    // keys.
    bool waitForLogLines(size_t count) const {
        return test::eventually([&] { return log().size() >= count; });
    }

    std::string dir_;
    std::string logPath_;
    std::unique_ptr<Tmux> tmux_;
};

// Three digits each, as the log is expected to hold them. For example, keyLine(13, 0) gives "KEY
// char=013 scan=000".
std::string keyLine(int character, int scanCode) {
    char text[32];
    std::snprintf(text, sizeof text, "KEY char=%03d scan=%03d", character, scanCode);
    return text;
}

// One key as tmux names it and what it must arrive as. Keys without a character have character 0
// and a nonzero scanCode; characters and control keys have scanCode 0.
struct SentKey {
    const char* tmuxName;
    int character;
    int scanCode;
};

// Function, cursor and editing keys, control characters and printable ones, each encoded by tmux
// for the pane's TERM.
const SentKey sentKeys[] = {
    {"F1", 0, 59},   {"F2", 0, 60},    {"F3", 0, 61},     {"F4", 0, 62},    {"F5", 0, 63},     {"F6", 0, 64},
    {"F7", 0, 65},   {"F8", 0, 66},    {"F9", 0, 67},     {"F10", 0, 68},   {"Up", 0, 72},     {"Down", 0, 80},
    {"Left", 0, 75}, {"Right", 0, 77}, {"PPage", 0, 73},  {"NPage", 0, 81}, {"Home", 0, 71},   {"End", 0, 79},
    {"IC", 0, 82},   {"DC", 0, 83},    {"Enter", 13, 0},  {"BSpace", 8, 0}, {"Escape", 27, 0}, {"C-a", 1, 0},
    {"C-b", 2, 0},   {"C-d", 4, 0},    {"Tab", 9, 0},     {"a", 'a', 0},    {"z", 'z', 0},     {"A", 'A', 0},
    {"Z", 'Z', 0},   {"5", '5', 0},    {"Space", ' ', 0}, {"~", '~', 0},
};

TEST_F(TerminalE2e, KeysArriveAsPcCodes) {
    startKeytest();
    std::vector<std::string> expected;
    for (const auto& key : sentKeys) {
        tmux_->sendKeys({key.tmuxName});
        expected.push_back(keyLine(key.character, key.scanCode));
        // One at a time, so that Esc is not read as the start of a sequence.
        ASSERT_TRUE(waitForLogLines(expected.size())) << key.tmuxName;
    }
    // The whole-log comparison catches stray or doubled keys that the line count alone would let
    // through.
    EXPECT_EQ(log(), expected);
    // The last key is also shown on screen, inside the frame after its vertical border and a
    // space.
    EXPECT_TRUE(tmux_->waitFor("║ " + expected.back()));
}

// A byte sequence some terminal sends, the terminal named only for the failure message, and the
// scan code it must arrive as, always with character 0.
struct RawKey {
    const char* terminal;
    const char* bytes;
    int scanCode;
};

// What xterm (both cursor modes), PuTTY and other vt220-likes, rxvt and the
// Linux console send, whatever the terminfo entry of TERM says.
const RawKey rawKeys[] = {
    {"xterm Up", "\033[A", 72},        {"xterm app Up", "\033OA", 72},   {"xterm Down", "\033[B", 80},
    {"xterm app Left", "\033OD", 75},  {"xterm Right", "\033[C", 77},    {"xterm Home", "\033[H", 71},
    {"xterm End", "\033[F", 79},       {"xterm app Home", "\033OH", 71}, {"xterm app End", "\033OF", 79},
    {"xterm F1", "\033OP", 59},        {"xterm F4", "\033OS", 62},       {"PuTTY F1", "\033[11~", 59},
    {"PuTTY F2", "\033[12~", 60},      {"PuTTY F3", "\033[13~", 61},     {"PuTTY F4", "\033[14~", 62},
    {"PuTTY Home", "\033[1~", 71},     {"PuTTY End", "\033[4~", 79},     {"vt220 Ins", "\033[2~", 82},
    {"vt220 Del", "\033[3~", 83},      {"rxvt Home", "\033[7~", 71},     {"rxvt End", "\033[8~", 79},
    {"console F1", "\033[[A", 59},     {"console F3", "\033[[C", 61},    {"console F5", "\033[[E", 63},
};

TEST_F(TerminalE2e, KeysOfCommonTerminalsArriveWhateverTermSays) {
    // TERM is fixed to xterm-256color, so the PuTTY, rxvt and console sequences below must be
    // recognised without help from its terminfo entry.
    start("exec " + quoted(keytest) + " keys.log", 80, 25, "xterm-256color");
    std::vector<std::string> expected;
    for (const auto& key : rawKeys) {
        // The bytes go in unchanged, without tmux's own key encoding.
        tmux_->sendBytes(key.bytes);
        expected.push_back(keyLine(0, key.scanCode));
        ASSERT_TRUE(waitForLogLines(expected.size())) << key.terminal;
    }
    EXPECT_EQ(log(), expected);
}

TEST_F(TerminalE2e, UnknownSequenceIsDroppedWholeWithTheBell) {
    start("exec " + quoted(keytest) + " keys.log", 80, 25, "xterm-256color");
    // Program output is copied to a file so that the bell byte can be found; the screen does not
    // show it.
    tmux_->pipeOutput(dir_ + "/out");
    // Ctrl-Shift-F5 of xterm, a sequence nobody defined, a lone CSI, then x.
    for (const char* bytes : {"\033[15;6~", "\033[99~", "\033[Z", "\033[[Q", "\033Oz"}) {
        tmux_->sendBytes(bytes);
        tmux_->sendBytes("x");
    }
    ASSERT_TRUE(waitForLogLines(5));
    // Each unknown sequence is swallowed up to its last byte. A leaked '~', 'Z', 'Q' or 'z' would
    // show as an extra line between the x's.
    EXPECT_EQ(log(), std::vector<std::string>(5, keyLine('x', 0)));
    // At least one bell reached the terminal.
    EXPECT_TRUE(test::eventually([&] { return readFile(dir_ + "/out").find('\a') != std::string::npos; }));
    tmux_->stopPipe();
}

// UTF-8 from the terminal arrives as the code page's bytes; a character the
// code page lacks is dropped with the bell.
TEST_F(TerminalE2e, TextBeyondAsciiArrivesAsCodePageBytes) {
    startKeytest();
    tmux_->pipeOutput(dir_ + "/out");
    // Seven characters go in. ü, É, ñ, ß and x are logged; the euro sign and ć have no code page
    // byte and give only the bell, hence five lines.
    tmux_->sendText("\u00fc\u00c9\u00f1\u00df\u20ac\u0107x");
    ASSERT_TRUE(waitForLogLines(5));
    // The code page 437 bytes of ü, É, ñ and ß, in the order typed.
    std::vector<std::string> expected = {keyLine(0x81, 0), keyLine(0x90, 0), keyLine(0xA4, 0), keyLine(0xE1, 0),
                                         keyLine('x', 0)};
    EXPECT_EQ(log(), expected);
    EXPECT_TRUE(test::eventually([&] { return readFile(dir_ + "/out").find('\a') != std::string::npos; }));
    tmux_->stopPipe();
}

TEST_F(TerminalE2e, EscTypedAheadOfAKeyStaysEsc) {
    start("exec " + quoted(keytest) + " keys.log", 80, 25, "xterm-256color");
    // Traced: Esc x gives Esc and x; Esc Esc [A gives Esc then Up; Esc Esc [4~ gives Esc then End.
    // An Esc followed by another Esc is not merged into the sequence that follows.
    tmux_->sendBytes("\033x\033\033[A\033\033[4~");
    ASSERT_TRUE(waitForLogLines(6));
    std::vector<std::string> expected = {keyLine(27, 0), keyLine('x', 0), keyLine(27, 0),
                                         keyLine(0, 72), keyLine(27, 0), keyLine(0, 79)};
    EXPECT_EQ(log(), expected);
}

TEST_F(TerminalE2e, KeysTypedAheadKeepTheirOrder) {
    startKeytest();
    // All seven go in one call with no wait between them, so the program reads them as one burst.
    tmux_->sendKeys({"x", "Home", "y", "F10", "C-b", "Enter", "z"});
    ASSERT_TRUE(waitForLogLines(7));
    std::vector<std::string> expected = {keyLine('x', 0), keyLine(0, 71), keyLine('y', 0), keyLine(0, 68),
                                         keyLine(2, 0),   keyLine(13, 0), keyLine('z', 0)};
    EXPECT_EQ(log(), expected);
}

TEST_F(TerminalE2e, EveryCp437ByteShowsAsItsGlyph) {
    startKeytest();
    // Without escapes. Screen rows 10 to 17 (indices 9 to 16) hold the 256 bytes, 32 per row.
    std::vector<std::string> lines = tmux_->capture();
    ASSERT_GE(lines.size(), 17u);
    for (int row = 0; row < 8; ++row) {
        std::string glyphs;
        // For row 2, say, this builds the glyphs of bytes 64 to 95, which must stand side by side
        // on index 11.
        for (int byte = row * 32; byte < row * 32 + 32; ++byte) glyphs += cp437::toUtf8(static_cast<uint8_t>(byte));
        EXPECT_NE(lines[9 + row].find(glyphs), std::string::npos)
            << "row of byte " << row * 32 << ": " << lines[9 + row];
    }
    std::string screen = tmux_->screenText();
    // Shades, frame corners and edges, arrows and the house glyph drawn elsewhere on the screen.
    for (const char* glyph : {"░▒▓", "╔═", "╗", "╚", "╝", "►◄", "↑↓", "⌂"})
        EXPECT_NE(screen.find(glyph), std::string::npos) << glyph;
}

// Row 19 shows the 16 foregrounds on black, row 20 the 8 backgrounds in IBM
// order and then blinking yellow; tmux names colours in ANSI order.
struct ColourCase {
    const char* name;
    const char* term;
    // Escape-sequence fragments, each of which must appear somewhere in the captured row.
    std::vector<std::string> foregrounds;
    std::vector<std::string> backgrounds;
};

// Makes gtest print a case by its name instead of dumping its bytes.
void PrintTo(const ColourCase& c, std::ostream* out) { *out << c.name; }

class TerminalColours : public TerminalE2e, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(TerminalColours, FollowIbmOrder) {
    const ColourCase& c = GetParam();
    ASSERT_TRUE(test::terminfoExists(c.term)) << c.term;
    // No log file is given here; only the screen is checked.
    start("exec " + quoted(keytest), 80, 25, c.term);
    // capture(true) keeps the escape sequences the fragments match against. Indices 18 and 19 are
    // screen rows 19 and 20.
    std::vector<std::string> lines = tmux_->capture(true);
    ASSERT_GE(lines.size(), 20u);
    for (const auto& fragment : c.foregrounds) EXPECT_NE(lines[18].find(fragment), std::string::npos) << lines[18];
    for (const auto& fragment : c.backgrounds) EXPECT_NE(lines[19].find(fragment), std::string::npos) << lines[19];
}

// With 16 colours, 8 to F use the bright codes. With 8 colours, 8 to F use bold over the dark
// codes, and blink comes as 1;5 on dark yellow. xterm-mono shows only bold and reverse.
INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminalColours,
    ::testing::Values(
        ColourCase{"SixteenColours",
                   "tmux-256color",
                   {"\033[30m0\033[34m1\033[32m2\033[36m3\033[31m4\033[35m5\033[33m6\033[37m7",
                    "\033[90m8\033[94m9\033[92mA\033[96mB\033[91mC\033[95mD\033[93mE\033[97mF"},
                   {"\033[44m1\033[42m2\033[46m3\033[41m4\033[45m5\033[43m6\033[47m7", "\033[5m\033[93mblink"}},
        ColourCase{"EightColoursAndBold",
                   "screen",
                   {"\033[30m0\033[34m1\033[32m2\033[36m3\033[31m4\033[35m5\033[33m6\033[37m7\033[1m\033[30m8",
                    "\033[34m9\033[32mA\033[36mB\033[31mC\033[35mD\033[33mE\033[37mF"},
                   {"\033[44m1\033[42m2\033[46m3\033[41m4\033[45m5\033[43m6\033[47m7", "\033[1;5m\033[33mblink"}},
        // xterm-mono has no blink.
        ColourCase{
            "Monochrome", "xterm-mono", {"01234567\033[1m89ABCDEF"}, {"\033[1m0\033[7m1234567", "\033[1mblink"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TerminalE2e, TooSmallTerminalShowsNoticeThenScreenComesBack) {
    startKeytest();
    tmux_->sendKeys({"a"});
    ASSERT_TRUE(waitForLogLines(1));
    // The full screen with its attributes before shrinking, compared again once the size is back.
    std::vector<std::string> before = tmux_->capture(true);

    const std::string out = dir_ + "/out";
    tmux_->pipeOutput(out);
    // One row short of the 80 x 25 the program asks for.
    tmux_->resize(80, 24);
    ASSERT_TRUE(tmux_->waitFor("at least 80 x 25")) << tmux_->screenText();
    // Typed blind: dropped, not kept for the screen that comes back. Each
    // key's bell says that it was read while the notice showed.
    auto bells = [&] { return std::ranges::count(readFile(out), '\a'); };
    for (const char* key : {"b", "F3"}) {
        const auto rung = bells();
        tmux_->sendKeys({key});
        ASSERT_TRUE(test::eventually([&] { return bells() > rung; })) << key << " was not refused";
    }
    tmux_->stopPipe();
    // Only the first "a", typed at full size, is in the log.
    EXPECT_EQ(log().size(), 1u) << "a key was delivered while the notice showed";

    tmux_->resize(80, 25);
    ASSERT_TRUE(tmux_->waitFor(title, "at least 80 x 25")) << tmux_->screenText();
    // The marker: the next key logged after it is the one typed at full size.
    tmux_->sendKeys({"a"});
    ASSERT_TRUE(waitForLogLines(2));
    EXPECT_EQ(log(), (std::vector<std::string>{keyLine('a', 0), keyLine('a', 0)}));
    // The screen comes back exactly as it was, attributes included, though keys were typed while
    // the notice showed.
    ASSERT_TRUE(test::eventually([&] { return tmux_->capture(true) == before; })) << tmux_->screenText();
}

TEST_F(TerminalE2e, NarrowTerminalWrapsTheNotice) {
    startKeytest();
    // At 24 columns the notice cannot fit on one line, so it must wrap between words.
    tmux_->resize(24, 20);
    ASSERT_TRUE(tmux_->waitFor("80 x 25")) << tmux_->screenText();
    std::string screen = tmux_->screenText();
    // The notice includes the current size, so this also shows that the program read the new size.
    for (const char* line : {"Please enlarge the", "terminal to at least", "(it is 24 x 20 now);", "keys typed meanwhile are"})
        EXPECT_NE(screen.find(line), std::string::npos) << line << " missing from\n" << screen;
}

TEST_F(TerminalE2e, LargerTerminalShowsScreenCentred) {
    startKeytest();
    // 20 columns and 6 rows more than 80 x 25.
    tmux_->resize(100, 31);
    // Half the 20 spare columns, 10, lie left of the frame.
    std::string top = std::string(10, ' ') + "╔═";
    ASSERT_TRUE(test::eventually([&] {
        auto lines = tmux_->capture();
        // Half the 6 spare rows puts the top border on index 3. The bottom border is 24 rows
        // lower, on index 27, and the pane has all 31 rows.
        return lines.size() == 31 && lines[3].rfind(top, 0) == 0 && lines[27].rfind(std::string(10, ' ') + "╚", 0) == 0;
    })) << tmux_->screenText();
    // The title sits on the row below the top border.
    EXPECT_NE(tmux_->capture()[4].find(title), std::string::npos);
}

// Each way out leaves the terminal as the shell had it: same tty modes, main
// screen, cursor shown, keypad back in normal mode.
struct WayOut {
    const char* name;
    int signal;  // 0: Ctrl-X
    // The exit status the shell prints: 0 for Ctrl-X, and 128 plus the signal number for a process
    // ended by that signal, as POSIX shells report it.
    int status;
};

void PrintTo(const WayOut& w, std::ostream* out) { *out << w.name; }

class TerminalRestore : public TerminalE2e, public ::testing::WithParamInterface<WayOut> {};

TEST_P(TerminalRestore, TerminalIsGivenBack) {
    WayOut way = GetParam();
    // The shell stays on afterwards: tmux may lose the last output of a pane
    // whose process has ended.
    start("stty -g > before; " + quoted(keytest) + " keys.log; echo \"exit=$?\"; stty -g > after; exec sleep 60");
    pid_t shell = tmux_->panePid();
    std::vector<pid_t> children;
    // Waits until ct-keytest is the shell's only child, so children[0] is the pid that kill()
    // targets.
    ASSERT_TRUE(test::eventually([&] { return (children = test::childProcesses(shell)).size() == 1; }));
    const std::string modes = "#{alternate_on} #{cursor_flag} #{keypad_cursor_flag}";
    // While running: alternate screen on, cursor hidden, keypad in application mode.
    ASSERT_EQ(tmux_->query(modes), "1 0 1");
    if (way.signal == 0)
        tmux_->sendKeys({"C-x"});
    else
        ASSERT_EQ(kill(children[0], way.signal), 0);

    ASSERT_TRUE(tmux_->waitFor("exit=" + std::to_string(way.status))) << tmux_->screenText();
    // The after snapshot exists once the shell has passed the echo; before that, the comparison
    // below would see an empty file.
    ASSERT_TRUE(test::eventually([&] { return !readFile(dir_ + "/after").empty(); }));
    EXPECT_EQ(tmux_->screenText().find(title), std::string::npos);
    // After exit: main screen, cursor shown, keypad back in normal mode.
    EXPECT_EQ(tmux_->query(modes), "0 1 0");
    std::string before = readFile(dir_ + "/before");
    // An empty snapshot would let the comparison below pass without checking anything.
    EXPECT_FALSE(before.empty());
    EXPECT_EQ(readFile(dir_ + "/after"), before);
}

INSTANTIATE_TEST_SUITE_P(WaysOut, TerminalRestore,
                         ::testing::Values(WayOut{"CtrlX", 0, 0}, WayOut{"Sigterm", SIGTERM, 128 + SIGTERM},
                                           WayOut{"Sighup", SIGHUP, 128 + SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TerminalE2e, LastScreenStaysInTheShellWhenAsked) {
    start(quoted(keytest) + " --keep-screen; echo \"exit=$?\"; exec sleep 60", 80, 30);
    tmux_->sendKeys({"C-x"});
    ASSERT_TRUE(tmux_->waitFor("exit=0")) << tmux_->screenText();
    std::string shown = tmux_->screenText();
    EXPECT_EQ(tmux_->query("#{alternate_on}"), "0");
    // keyLine(24, 0) is the line for Ctrl-X, character 24. It was the last key shown, so it must
    // still be on the kept screen.
    for (std::string text : {title, keyLine(24, 0), std::string("╔══"), std::string("░▒▓"), std::string("exit=0")})
        EXPECT_NE(shown.find(text), std::string::npos) << text << " missing from\n" << shown;
}

// utime + stime, in clock ticks.
long cpuTicks(pid_t pid) {
    std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    // The command name in parentheses may hold spaces or a ')' itself, so parsing starts after the
    // last ')' and the space after it, at field 3.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    // Fields are numbered as in proc(5): counting from 3, fields 14 and 15 are utime and stime.
    // The loop stops after 15 or when the stream runs out.
    for (int number = 3; number <= 15 && fields >> field; ++number)
        if (number == 14 || number == 15) ticks += std::stol(field);
    return ticks;
}

// Nanoseconds on a CPU, finer than ticks where the kernel keeps it.
long long cpuNanoseconds(pid_t pid) {
    long long ns = -1;
    // The first number in schedstat is time on the CPU in nanoseconds. If the file cannot be
    // opened, nothing is read and -1 marks the figure as missing.
    std::ifstream(("/proc/" + std::to_string(pid) + "/schedstat").c_str()) >> ns;
    return ns;
}

TEST_F(TerminalE2e, PollingForKeysUsesAlmostNoCpu) {
    // --clock makes the program redraw a clock, so it must wake up while it waits for keys.
    startKeytest("--clock");
    pid_t pid = tmux_->panePid();
    long ticksBefore = cpuTicks(pid);
    long long nsBefore = cpuNanoseconds(pid);
    auto wallBefore = std::chrono::steady_clock::now();
    // Three to four seconds by the program's own clock: one that hung fails here.
    ASSERT_TRUE(tmux_->waitForChanges(1, 4)) << "the clock stood still while measured:\n" << tmux_->screenText();
    long ticks = cpuTicks(pid) - ticksBefore;
    long long ns = cpuNanoseconds(pid) - nsBefore;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    // Ticks, divided by ticks per second, divided by wall seconds. For example, 2 ticks at 100 per
    // second over 3.5 s is 100 * 2 / 100 / 3.5 ≈ 0.57 percent.
    double percent = 100.0 * static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK)) / seconds;
    std::printf("ct-keytest --clock: %ld ticks in %.2f s = %.2f%% of a CPU", ticks, seconds, percent);
    // The scheduler's figure where the kernel keeps it: a tick or two more
    // in a short span is no busy loop.
    if (nsBefore >= 0) {
        // Replaces the tick figure. For example, 5,000,000 ns over 3.5 s is 100 * 0.005 / 3.5 ≈
        // 0.14 percent.
        percent = 100.0 * static_cast<double>(ns) / 1e9 / seconds;
        std::printf(" (scheduler: %.3f%%)", percent);
    }
    std::printf("\n");
    // Judges the scheduler figure when there is one, and the tick figure otherwise.
    EXPECT_LT(percent, 1.0);
}

}  // namespace
}  // namespace ct
