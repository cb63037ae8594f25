#define NCURSES_WIDECHAR 1
#include "platform/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/keymap.h"
#include "platform/resize_notice.h"
#include "platform/terminfo.h"

namespace ct {

namespace {

constexpr int escapeDelayMs = 25;
constexpr wint_t escapeKey = 27;
constexpr int wakeIntervalMs = 250;

// IBM colour order (black, blue, green, cyan, red, magenta, brown, grey)
// differs from the ANSI order curses uses.
constexpr short cursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Pair numbers are the attribute's colour bits with the foreground's low
// bits flipped, so light grey on black, the PC's normal text, is pair 0.
short pairNumber(int foreground, int background, bool sixteen) {
    int index = sixteen ? (background << 4) | foreground : (background << 3) | (foreground & 7);
    return static_cast<short>(index ^ 7);
}

bool codesetIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0;
}

bool chooseUtf8Locale() {
    std::setlocale(LC_ALL, "");
    // Figures keep their decimal point whatever the user's language.
    std::setlocale(LC_NUMERIC, "C");
    if (codesetIsUtf8()) return true;
    return std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr && codesetIsUtf8();
}

// One screen cell as curses draws it. Without colours the PC's monochrome
// rules apply: a background is reverse video, a bright foreground is bold.
cchar_t makeCell(wchar_t glyph, uint8_t attribute, bool colours, bool sixteenColours) {
    int foreground = attribute & 0x0F;
    int background = (attribute >> 4) & 0x07;
    attr_t attrs = (attribute & 0x80) ? A_BLINK : A_NORMAL;
    short pair = 0;
    if (colours) {
        pair = pairNumber(foreground, background, sixteenColours);
        if (!sixteenColours && (foreground & 8)) attrs |= A_BOLD;
    } else {
        if (background != 0) attrs |= A_REVERSE;
        if (foreground & 8) attrs |= A_BOLD;
    }
    wchar_t text[2] = {glyph, L'\0'};
    cchar_t cell;
    setcchar(&cell, text, attrs, pair, nullptr);
    return cell;
}

int64_t monotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// What a signal handler needs to give the terminal back: only plain data,
// prepared in advance, used with write(2), tcsetattr and _exit.
struct RestoreState {
    termios shellModes{};
    volatile sig_atomic_t haveShellModes = 0;
    char sequence[256]{};
    volatile sig_atomic_t sequenceLength = 0;
    struct sigaction previousTerm {};
    struct sigaction previousHangup {};
};
RestoreState restore;

// Resizes are ours to follow rather than ncurses': its handler would leave
// the news in its own input queue, which is read only when keys arrive.
volatile sig_atomic_t resizePending = 0;
struct sigaction previousResize {};

void noteResize(int) { resizePending = 1; }

void restoreAndExit(int signo) {
    if (restore.sequenceLength > 0) {
        ssize_t written = write(STDOUT_FILENO, restore.sequence, static_cast<size_t>(restore.sequenceLength));
        (void)written;
    }
    if (restore.haveShellModes) tcsetattr(STDIN_FILENO, TCSANOW, &restore.shellModes);
    _exit(128 + signo);
}

// Installed before ncurses starts, so that it leaves these signals to us.
// Only async-signal-safe calls happen in the handlers.
void installSignalHandlers() {
    restore.haveShellModes = tcgetattr(STDIN_FILENO, &restore.shellModes) == 0;
    struct sigaction action {};
    action.sa_handler = restoreAndExit;
    sigfillset(&action.sa_mask);
    sigaction(SIGTERM, &action, &restore.previousTerm);
    sigaction(SIGHUP, &action, &restore.previousHangup);
    struct sigaction resize {};
    resize.sa_handler = noteResize;
    resize.sa_flags = SA_RESTART;  // a resize must not fail a write elsewhere
    sigaction(SIGWINCH, &resize, &previousResize);
}

void removeSignalHandlers() {
    sigaction(SIGTERM, &restore.previousTerm, nullptr);
    sigaction(SIGHUP, &restore.previousHangup, nullptr);
    sigaction(SIGWINCH, &previousResize, nullptr);
    restore.sequenceLength = 0;
}

// The same steps endwin takes: attributes off, cursor on, keypad off,
// leave the alternate screen.
void prepareRestoreSequence() {
    std::string sequence = terminfo::expand({"sgr0", "cnorm", "rmkx", "rmcup"});
    if (sequence.size() > sizeof restore.sequence) return;
    std::memcpy(restore.sequence, sequence.data(), sequence.size());
    restore.sequenceLength = static_cast<sig_atomic_t>(sequence.size());
}

}  // namespace

TerminalPlatform::TerminalPlatform() {
    utf8_ = chooseUtf8Locale();
    installSignalHandlers();
    // Checked first: ncurses does not free all it allocated when newterm fails.
    if (!terminfo::fullScreenCapable() || (screen_ = newterm(nullptr, stdout, stdin)) == nullptr) {
        removeSignalHandlers();
        const char* term = std::getenv("TERM");
        throw std::runtime_error(std::string("cannot use the terminal type '") + (term ? term : "") + "'");
    }
    set_term(screen_);
    set_escdelay(escapeDelayMs);
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    // The terminfo entry of TERM often does not match the terminal in front
    // of the user (PuTTY, the Linux console, rxvt behind tmux or screen).
    for (const auto& sequence : commonKeySequences()) define_key(std::string(sequence.bytes).c_str(), sequence.keyCode);
    colours_ = has_colors();
    if (colours_) setUpColours();
    prepareRestoreSequence();
}

TerminalPlatform::~TerminalPlatform() { close(); }

void TerminalPlatform::close() {
    if (screen_ == nullptr) return;
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    removeSignalHandlers();
}

// The image is drawn again, by ncurses, after the terminal has left its
// alternate screen: the normal screen is what the shell keeps. ncurses' own
// end would leave the alternate screen once more (on some terminals that
// clears) and put the cursor on the last row, where the next line written
// scrolls the top row away; so the terminal is given back by hand, the
// cursor staying where the program had it.
void TerminalPlatform::closeShowingScreen() {
    if (screen_ == nullptr) return;
    present();
    if (tooSmall_) {
        close();
        printScreenText();
        return;
    }
    const std::string leave = terminfo::expand({"rmcup"});
    std::fwrite(leave.data(), 1, leave.size(), stdout);
    std::fflush(stdout);
    clearok(curscr, TRUE);
    wrefresh(stdscr);
    const std::string back = terminfo::expand({"sgr0", "cnorm", "rmkx"});
    std::fwrite(back.data(), 1, back.size(), stdout);
    std::fflush(stdout);
    reset_shell_mode();
    delscreen(screen_);
    screen_ = nullptr;
    removeSignalHandlers();
}

// Where the terminal is too small for the image: its text, line by line.
void TerminalPlatform::printScreenText() {
    std::string text;
    for (int row = 1; row <= screenRows; ++row) {
        std::string line;
        size_t kept = 0;
        for (int column = 1; column <= screenColumns; ++column) {
            uint8_t byte = video_.charAt(column, row);
            line += utf8_ ? cp437::toUtf8(byte) : std::string(1, cp437::ascii[byte]);
            if (byte != 0 && byte != ' ' && byte != 255) kept = line.size();
        }
        text += line.substr(0, kept) + '\n';
    }
    // Blank rows at the bottom would only push the screen's top out of view.
    while (text.size() >= 2 && text[text.size() - 2] == '\n') text.pop_back();
    if (text == "\n") text.clear();
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

bool TerminalPlatform::stdioIsTerminal() { return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1; }

void TerminalPlatform::setUpColours() {
    start_color();
    assume_default_colors(COLOR_WHITE, COLOR_BLACK);
    sixteenColours_ = COLORS >= 16 && COLOR_PAIRS >= 128;
    int foregrounds = sixteenColours_ ? 16 : 8;
    for (int background = 0; background < 8; ++background) {
        for (int foreground = 0; foreground < foregrounds; ++foreground) {
            short pair = pairNumber(foreground, background, sixteenColours_);
            short fg = static_cast<short>(cursesColour[foreground & 7] + (foreground & 8));
            if (pair != 0) init_pair(pair, fg, cursesColour[background]);
        }
    }
}

wchar_t TerminalPlatform::glyph(uint8_t byte) const {
    return utf8_ ? static_cast<wchar_t>(cp437::unicode[byte]) : static_cast<wchar_t>(cp437::ascii[byte]);
}

bool TerminalPlatform::shownMatchesImage() const {
    return shown_.cells == video_.cells && shown_.cursorColumn == video_.cursorColumn &&
           shown_.cursorRow == video_.cursorRow && shown_.cursorVisible == video_.cursorVisible &&
           shown_.cursorStart == video_.cursorStart && shown_.cursorEnd == video_.cursorEnd;
}

void TerminalPlatform::present() {
    if (screen_ == nullptr) return;
    bool resized = LINES != shownLines_ || COLS != shownColumns_;
    if (!resized && shownMatchesImage()) return;
    if (resized) {
        // The terminal may have reflowed or dropped what it showed.
        werase(stdscr);
        clearok(curscr, TRUE);
    }
    bool wasTooSmall = tooSmall_;
    tooSmall_ = LINES < screenRows || COLS < screenColumns;
    if (tooSmall_) {
        drawNotice();
    } else {
        int top = (LINES - screenRows) / 2;
        int left = (COLS - screenColumns) / 2;
        drawImage(top, left, resized || wasTooSmall);
        placeCursor(top, left);
    }
    wrefresh(stdscr);
    shown_ = video_;
    shownLines_ = LINES;
    shownColumns_ = COLS;
}

// Rows the terminal already shows are skipped unless everything must go.
void TerminalPlatform::drawImage(int top, int left, bool everything) {
    constexpr int rowBytes = screenColumns * 2;
    for (int row = 0; row < screenRows; ++row) {
        const uint8_t* now = video_.cells.data() + row * rowBytes;
        if (!everything && std::memcmp(now, shown_.cells.data() + row * rowBytes, rowBytes) == 0) continue;
        for (int column = 0; column < screenColumns; ++column) {
            int at = VideoMemory::offset(column + 1, row + 1);
            cchar_t cell = makeCell(glyph(video_.cells[at]), video_.cells[at + 1], colours_, sixteenColours_);
            // At the terminal's bottom-right corner this reports an error
            // although the cell is drawn.
            mvwadd_wch(stdscr, top + row, left + column, &cell);
        }
    }
}

void TerminalPlatform::drawNotice() {
    std::vector<std::string> lines = resizeNoticeLines(COLS, LINES);
    int count = static_cast<int>(lines.size());
    int top = std::max(0, (LINES - count) / 2);
    for (int i = 0; i < count; ++i) {
        int left = std::max(0, (COLS - static_cast<int>(lines[static_cast<size_t>(i)].size())) / 2);
        mvwaddnstr(stdscr, top + i, left, lines[static_cast<size_t>(i)].c_str(), COLS - left);
    }
    showCursor(0);
}

void TerminalPlatform::placeCursor(int top, int left) {
    // Bit 5 of the start line is how the BIOS hides the cursor; a tall
    // shape (insert mode) shows as the terminal's very visible cursor.
    bool visible = video_.cursorVisible && (video_.cursorStart & 0x20) == 0;
    bool tall = video_.cursorEnd - video_.cursorStart >= 4;
    int column = std::clamp(video_.cursorColumn, 1, screenColumns);
    int row = std::clamp(video_.cursorRow, 1, screenRows);
    wmove(stdscr, top + row - 1, left + column - 1);
    showCursor(visible ? (tall ? 2 : 1) : 0);
}

void TerminalPlatform::showCursor(int mode) {
    if (mode == cursorMode_) return;
    curs_set(mode);
    cursorMode_ = mode;
}

// Waits up to timeoutMs for input or a resize, then takes everything
// already typed. The wait is our own poll, not ncurses' timed read: a
// terminal that has hung up reads as endless end-of-file, and would
// otherwise be spun on.
void TerminalPlatform::readInput(int timeoutMs) {
    if (screen_ == nullptr) return;
    pollfd terminal{STDIN_FILENO, POLLIN, 0};
    int ready = poll(&terminal, 1, timeoutMs);
    if (ready > 0 && (terminal.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        restoreAndExit(SIGHUP);  // nobody is left to type
    }
    followResize();
    if (ready <= 0) return;
    // Keys typed while the notice hides the screen would act on a screen the
    // user cannot see: they are read and dropped, and the bell says so.
    bool blind = LINES < screenRows || COLS < screenColumns;
    bool dropped = false;
    wtimeout(stdscr, 0);
    wint_t code = 0;
    int status;
    while ((status = wget_wch(stdscr, &code)) != ERR) {
        bool isKeyCode = status == KEY_CODE_YES;
        if (isKeyCode && (code == KEY_RESIZE || code == KEY_MOUSE)) continue;
        if (!isKeyCode && code == escapeKey && dropUnknownSequence()) {
            dropped = true;
            continue;
        }
        auto key = mapCursesKey(isKeyCode, static_cast<int>(code));
        // A key the PC keyboard does not have, or a character the code page
        // lacks, is refused like a sequence nobody knows.
        if (!key && (isKeyCode || code >= 0x80)) dropped = true;
        if (key && blind) dropped = true;
        if (key && !blind) keys_.push_back(*key);
    }
    if (dropped) beep();
}

namespace {

void pushBack(int status, wint_t code) {
    if (status == KEY_CODE_YES)
        ungetch(static_cast<int>(code));
    else
        unget_wch(static_cast<wchar_t>(code));
}

}  // namespace

// ncurses hands back a lone Esc when the bytes after it match no key it
// knows. The rest of such a sequence follows at once; it is read and
// dropped whole rather than taken as Esc and typed characters.
bool TerminalPlatform::dropUnknownSequence() {
    wint_t code = 0;
    int status = wget_wch(stdscr, &code);
    if (status == ERR) return false;
    if (status == KEY_CODE_YES || (code != '[' && code != 'O')) {
        pushBack(status, code);
        return false;
    }
    std::string sofar(1, static_cast<char>(code));
    wtimeout(stdscr, escapeDelayMs);
    while (sequenceGoesOn(sofar)) {
        status = wget_wch(stdscr, &code);
        if (status == ERR) break;
        if (status == KEY_CODE_YES || code < 0x20 || code > 0x7E) {
            pushBack(status, code);
            break;
        }
        sofar.push_back(static_cast<char>(code));
    }
    wtimeout(stdscr, 0);
    return true;
}

// present() notices the new LINES and COLS and redraws.
void TerminalPlatform::followResize() {
    if (resizePending == 0) return;
    resizePending = 0;
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
        resize_term(size.ws_row, size.ws_col);
}

bool TerminalPlatform::keyReady() {
    readInput(0);
    present();
    return keyDeliverable();
}

bool TerminalPlatform::waitForKey(int timeoutMs) {
    present();
    if (keyDeliverable()) return true;
    int64_t deadline = monotonicMs() + timeoutMs;
    for (;;) {
        // Even an unlimited wait wakes now and then: a resize signalled
        // just before the wait began is seen within one slice.
        int64_t left = timeoutMs < 0 ? wakeIntervalMs : std::max<int64_t>(0, deadline - monotonicMs());
        readInput(static_cast<int>(std::min<int64_t>(left, wakeIntervalMs)));
        present();
        if (keyDeliverable()) return true;
        if (timeoutMs >= 0 && monotonicMs() >= deadline) return false;
    }
}

KeyStroke TerminalPlatform::takeKey() {
    if (keys_.empty()) return {};
    KeyStroke key = keys_.front();
    keys_.pop_front();
    return key;
}

void TerminalPlatform::showScreen() { present(); }

void TerminalPlatform::bell() {
    if (screen_ != nullptr) beep();
}

void TerminalPlatform::tone(int /*frequency*/, int milliseconds) { delay(milliseconds); }

void TerminalPlatform::delay(int milliseconds) {
    present();
    if (milliseconds > 0) napms(milliseconds);
}

DateTime TerminalPlatform::now() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm t{};
    localtime_r(&ts.tv_sec, &t);
    return dateTimeOf(t, static_cast<int>(ts.tv_nsec / 10000000));
}

}  // namespace ct
