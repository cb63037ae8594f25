#include "cli/roster_csv.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "data/roster.h"
#include "platform/cp437.h"
#include "screen/keyboard.h"

namespace ct {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

struct CsvRecord {
    int line = 0;
    std::vector<std::string> fields;
};

std::string lineText(int line) { return "line " + std::to_string(line) + ": "; }

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Past one line end (CRLF, LF or a lone CR).
size_t skipLineEnd(std::string_view text, size_t at) {
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    return at + 1;
}

// Semicolons when the first line holds more of them than commas, as a
// spreadsheet set to a decimal comma writes.
char delimiterOf(std::string_view text) {
    int commas = 0, semicolons = 0;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (isLineEnd(c)) break;
        commas += c == ',' ? 1 : 0;
        semicolons += c == ';' ? 1 : 0;
    }
    return semicolons > commas ? ';' : ',';
}

class CsvReader {
public:
    CsvReader(std::string_view text, char delimiter) : text_(text), delimiter_(delimiter) {}

    std::vector<CsvRecord> records(std::vector<std::string>& problems) {
        std::vector<CsvRecord> all;
        while (at_ < text_.size()) {
            CsvRecord record{line_, {}};
            std::string problem;
            for (;;) {
                record.fields.push_back(field(problem));
                if (!problem.empty() || at_ >= text_.size() || text_[at_] != delimiter_) break;
                ++at_;
            }
            if (problem.empty()) {
                all.push_back(std::move(record));
            } else {
                problems.push_back(lineText(record.line) + problem);
                while (at_ < text_.size() && !isLineEnd(text_[at_])) ++at_;
            }
            if (at_ < text_.size()) {
                at_ = skipLineEnd(text_, at_);
                ++line_;
            }
        }
        return all;
    }

private:
    std::string field(std::string& problem) {
        std::string value;
        if (at_ >= text_.size() || text_[at_] != '"') {
            while (at_ < text_.size() && text_[at_] != delimiter_ && !isLineEnd(text_[at_])) value += text_[at_++];
            return value;
        }
        const int opened = line_;
        for (++at_; at_ < text_.size(); ++at_) {
            char c = text_[at_];
            if (c == '"' && at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
                value += '"';
                ++at_;
            } else if (c == '"') {
                ++at_;
                if (at_ < text_.size() && text_[at_] != delimiter_ && !isLineEnd(text_[at_]))
                    problem = "text after the closing quote of a field";
                return value;
            } else {
                if (c == '\n' || (c == '\r' && (at_ + 1 >= text_.size() || text_[at_ + 1] != '\n'))) ++line_;
                value += c;
            }
        }
        problem = "the quote opened on line " + std::to_string(opened) + " is never closed";
        return value;
    }

    std::string_view text_;
    char delimiter_;
    size_t at_ = 0;
    int line_ = 1;
};

std::string trimmed(std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return "";
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

bool isBlank(const CsvRecord& record) {
    return std::all_of(record.fields.begin(), record.fields.end(), [](const auto& f) { return trimmed(f).empty(); });
}

int columnNamed(const CsvRecord& header, std::string_view name) {
    for (size_t i = 0; i < header.fields.size(); ++i)
        if (lowered(trimmed(header.fields[i])) == name) return static_cast<int>(i);
    return -1;
}

std::string fieldAt(const CsvRecord& record, int column) {
    return column >= 0 && static_cast<size_t>(column) < record.fields.size() ? trimmed(record.fields[column]) : "";
}

// The name as the roster stores it (code page 437 capitals), or the problem.
std::string storedName(const std::string& typed, std::string& problem) {
    if (typed.empty()) {
        problem = "the name is empty";
        return "";
    }
    auto bytes = cp437::fromUtf8(typed);
    bool control = bytes && std::any_of(bytes->begin(), bytes->end(), [](char c) {
                       auto byte = static_cast<uint8_t>(c);
                       return byte < ' ' || byte == 0x7F;
                   });
    if (!bytes || control) {
        problem = "\"" + shownText(typed) + "\" holds a character the program cannot show";
        return "";
    }
    if (bytes->size() > playerNameCapacity) {
        problem = "\"" + shownText(typed) + "\" has " + std::to_string(bytes->size()) + " characters; " +
                  std::to_string(playerNameCapacity) + " at most fit";
        return "";
    }
    for (char& c : *bytes) c = static_cast<char>(upperCase(static_cast<uint8_t>(c)));
    return *bytes;
}

struct ActiveWord {
    std::string_view word;
    bool active;
};
constexpr ActiveWord activeWords[] = {
    {"", true},     {"yes", true}, {"y", true},  {"true", true},   {"1", true},  {"x", true},  {"active", true},
    {"no", false},  {"n", false},  {"false", false}, {"0", false}, {"inactive", false},
};

bool readActive(const std::string& text, bool& active, std::string& problem) {
    for (const ActiveWord& w : activeWords)
        if (lowered(text) == w.word) {
            active = w.active;
            return true;
        }
    problem = "the active column holds \"" + shownText(text) + "\"; yes or no (or empty for yes)";
    return false;
}

void readPlayer(const CsvRecord& record, int nameColumn, int activeColumn, bool headed, RosterCsv& csv) {
    std::string problem;
    ImportedPlayer player{record.line, "", true};
    bool extraColumns = std::any_of(record.fields.begin() + 1, record.fields.end(),
                                    [](const auto& f) { return !trimmed(f).empty(); });
    if (!headed && extraColumns)
        problem = "more than one column; a header row naming the \"name\" column says which one holds the names";
    else
        player.name = storedName(fieldAt(record, nameColumn), problem);
    if (problem.empty()) readActive(fieldAt(record, activeColumn), player.active, problem);
    if (problem.empty())
        csv.players.push_back(std::move(player));
    else
        csv.problems.push_back(lineText(record.line) + problem);
}

// What a path names when it is not a regular file.
std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

size_t lineCount(std::string_view text) {
    size_t feeds = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    size_t returns = static_cast<size_t>(std::count(text.begin(), text.end(), '\r'));
    return std::max(feeds, returns) + 1;
}

// The file's bytes, at most one past the limit; the problem when it cannot be
// had. Opened without waiting, so that a FIFO without a writer is refused
// rather than waited for.
std::string readBounded(const std::string& path, std::string& text) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return "cannot read it: " + std::string(std::strerror(errno));
    struct stat st {};
    std::string problem;
    if (::fstat(fd, &st) != 0) problem = "cannot read it: " + std::string(std::strerror(errno));
    else if (!S_ISREG(st.st_mode)) problem = "it is " + kindOf(st.st_mode) + ", not a CSV file";
    char buffer[8192];
    while (problem.empty() && text.size() <= rosterFileByteLimit) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) problem = "cannot read it: " + std::string(std::strerror(errno));
        if (got <= 0) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return problem;
}

bool isShownCodePoint(char32_t c) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;
    // Marks that turn the direction of the text around the terminal's cursor.
    if ((c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069)) return false;
    return c != 0x2028 && c != 0x2029;
}

}  // namespace

std::string shownText(std::string_view text) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        const size_t start = at;
        auto c = cp437::decodeUtf8(text, at);
        if (c && isShownCodePoint(*c)) {
            out.append(text.substr(start, at - start));
            continue;
        }
        at = start + 1;
        char code[8];
        std::snprintf(code, sizeof code, "\\x%02X", static_cast<uint8_t>(text[start]));
        out += code;
    }
    return out;
}

RosterCsv readRosterCsv(std::string_view text) {
    RosterCsv csv;
    if (text.substr(0, byteOrderMark.size()) == byteOrderMark) text.remove_prefix(byteOrderMark.size());
    std::vector<CsvRecord> records = CsvReader(text, delimiterOf(text)).records(csv.problems);
    // Spreadsheets pad the end with empty rows; one in the middle is a name left out.
    while (!records.empty() && isBlank(records.back())) records.pop_back();
    if (records.empty()) return csv;
    int nameColumn = columnNamed(records.front(), "name");
    const bool headed = nameColumn >= 0;
    int activeColumn = headed ? columnNamed(records.front(), "active") : -1;
    for (size_t i = headed ? 1 : 0; i < records.size(); ++i)
        readPlayer(records[i], std::max(nameColumn, 0), activeColumn, headed, csv);
    std::stable_sort(csv.problems.begin(), csv.problems.end(), [](const auto& a, const auto& b) {
        return std::atoi(a.c_str() + 5) < std::atoi(b.c_str() + 5);
    });
    return csv;
}

RosterCsv readRosterCsvFile(const std::string& path) {
    RosterCsv csv;
    std::string text;
    if (std::string problem = readBounded(path, text); !problem.empty()) {
        csv.problems.push_back(problem);
        return csv;
    }
    if (text.size() > rosterFileByteLimit) {
        csv.problems.push_back("the file holds more than 1 MB (" + std::to_string(rosterFileByteLimit) +
                               " bytes); a roster of 100 players needs far less");
        return csv;
    }
    if (lineCount(text) > rosterFileLineLimit) {
        csv.problems.push_back("the file has more than " + std::to_string(rosterFileLineLimit) +
                               " lines; a roster of 100 players needs far fewer");
        return csv;
    }
    return readRosterCsv(text);
}

}  // namespace ct
