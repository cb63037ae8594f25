/*
 * Turns a spreadsheet's CSV roster into stored names, plus problems and notes. readRosterCsvFile
 * reads a bounded number of bytes and checks the size and line limits. readRosterCsv then decodes
 * the text to UTF-8, picks the separator from the whole file, splits records with CsvReader, drops
 * trailing blank rows, finds an optional header with findLayout, and turns each later row into a
 * player through readPlayer. Problems from every stage gather in one RosterCsv and are ordered by
 * line at the end. A row with a problem adds no player, while the other rows still do.
 */
#include "cli/roster_csv.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "cli/export_csv.h"
#include "data/roster.h"
#include "platform/cp437.h"
#include "screen/keyboard.h"

namespace ct {

namespace {

std::string cellText(std::string_view field);

// The UTF-8 byte-order mark, dropped from the text when the file starts with it.
constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view replacement = "\xEF\xBF\xBD";
// Rows searched for a header, a title or blank rows above it included.
constexpr size_t headerSearchRows = 5;


bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Past one line end (CRLF, LF or a lone CR).
size_t skipLineEnd(std::string_view text, size_t at) {
    // A lone CR or LF advances by one and a CRLF by two; callers pass a position inside the text.
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    return at + 1;
}

// ---- Encodings

bool isUtf8(std::string_view text) {
    // decodeUtf8 moves at past each character it accepts, so the first invalid sequence makes the
    // whole text not UTF-8.
    for (size_t at = 0; at < text.size();)
        if (!cp437::decodeUtf8(text, at)) return false;
    return true;
}

// The bytes as UTF-8 by the system's converter; a byte sequence that is no
// character of the encoding becomes U+FFFD, which no name may hold.
std::optional<std::string> convertedToUtf8(std::string_view bytes, const char* encoding, size_t unit) {
    iconv_t converter = iconv_open("UTF-8", encoding);
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    // The buffer has room for four output bytes per input byte plus 16; what is unused is cut off
    // after the conversion.
    std::string out(bytes.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* at = out.data();
    size_t outLeft = out.size();
    // On an invalid or incomplete sequence, one unit is skipped (one byte, or two for UTF-16),
    // U+FFFD is written, and conversion goes on. Any other error ends the loop with what has been
    // converted so far.
    while (inLeft > 0 && iconv(converter, &in, &inLeft, &at, &outLeft) == static_cast<size_t>(-1)) {
        if (errno != EILSEQ && errno != EINVAL) break;
        size_t skipped = std::min(inLeft, unit);
        in += skipped;
        inLeft -= skipped;
        std::memcpy(at, replacement.data(), replacement.size());
        at += replacement.size();
        outLeft -= replacement.size();
    }
    iconv_close(converter);
    out.resize(out.size() - outLeft);
    // A leading UTF-8 byte-order mark in the output is dropped, so the text starts with the first
    // cell.
    if (out.starts_with("\xEF\xBB\xBF")) out.erase(0, 3);
    return out;
}

// The file's text as UTF-8, as its byte-order mark says, else UTF-8 when it
// is, else Windows-1252 (what older spreadsheet programs save).
std::optional<std::string> decodedText(std::string_view bytes, RosterCsv& csv) {
    std::optional<std::string> text;
    // The marks are tested before the UTF-8 check, and Windows-1252 is the fallback for everything
    // else. Text that is valid UTF-8 is therefore never reinterpreted as 1252.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
        text = convertedToUtf8(bytes, "UTF-16", 2);
        if (text) csv.notes.push_back("read as UTF-16, as its byte-order mark says");
    } else if (bytes.starts_with(utf8Mark)) {
        text = std::string(bytes.substr(utf8Mark.size()));
    } else if (isUtf8(bytes)) {
        text = std::string(bytes);
    } else {
        text = convertedToUtf8(bytes, "WINDOWS-1252", 1);
        if (text) csv.notes.push_back("read as Windows-1252, since it is not UTF-8 (a spreadsheet's \"CSV UTF-8\" "
                                      "keeps every character)");
    }
    if (!text) csv.problems.push_back("its characters cannot be read here; save it as CSV UTF-8");
    // A NUL after decoding is refused for the whole file rather than carried into names.
    if (text && text->find('\0') != std::string::npos) {
        csv.problems.push_back("it holds NUL bytes (UTF-16 without a byte-order mark?); save it as CSV UTF-8");
        text.reset();
    }
    return text;
}

// ---- Fields and records

struct CsvField {
    std::string text;
    bool quoted = false;
};

struct CsvRecord {
    // The file line where the record starts. It runs ahead of the record count when quoted fields
    // span lines.
    int line = 0;
    std::vector<CsvField> fields;
};

// The separators outside quotes on each line, for one candidate.
std::vector<int> countsPerLine(std::string_view text, char delimiter) {
    // counts starts with one line, and each line end opens the next, so a file ending in a line
    // end has a final count of zero. Every quote flips the state, so a doubled quote leaves it
    // unchanged.
    std::vector<int> counts(1, 0);
    bool quoted = false;
    for (size_t at = 0; at < text.size(); ++at) {
        char c = text[at];
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (isLineEnd(c)) {
            // skipLineEnd returns the position past the line end; the minus one undoes the loop's
            // own ++at.
            at = skipLineEnd(text, at) - 1;
            counts.push_back(0);
        } else if (c == delimiter) {
            ++counts.back();
        }
    }
    return counts;
}

// The separator that splits the most lines of the whole file alike: a tab
// or semicolon file's names may hold unquoted commas, so no single line tells.
char delimiterOf(std::string_view text) {
    // For each candidate, the nonzero counts per line are grouped by value, and the largest group
    // is its score. Because of >=, a tie goes to the later candidate, so tab beats semicolon beats
    // comma. Example: three lines like SMITH, JO;12 each have one comma and one semicolon, so both
    // score 3 and semicolon is chosen. With no separator anywhere, comma stays.
    char best = ',';
    size_t bestAlike = 0;
    for (char candidate : {',', ';', '\t'}) {
        std::vector<int> counts = countsPerLine(text, candidate);
        std::vector<int> used;
        for (int n : counts)
            if (n > 0) used.push_back(n);
        if (used.empty()) continue;
        std::sort(used.begin(), used.end());
        size_t alike = 0;
        for (size_t i = 0, j = 0; i < used.size(); i = j) {
            while (j < used.size() && used[j] == used[i]) ++j;
            alike = std::max(alike, j - i);
        }
        if (alike >= bestAlike) {
            best = candidate;
            bestAlike = alike;
        }
    }
    return best;
}

// Walks the text once, with at_ as the position and line_ as the current file line. Line ends
// inside quoted fields are counted too, so each record keeps the line it starts on.
class CsvReader {
public:
    CsvReader(std::string_view text, char delimiter) : text_(text), delimiter_(delimiter) {}

    std::vector<CsvRecord> records(std::vector<std::string>& problems) {
        std::vector<CsvRecord> all;
        // Each pass reads one record: fields up to a line end or the end of the text. A record
        // with a problem is dropped, the rest of its line is skipped, and the problem is kept
        // under the record's starting line.
        while (at_ < text_.size()) {
            CsvRecord record{line_, {}};
            std::string problem;
            for (;;) {
                record.fields.push_back(field(problem));
                // A delimiter is consumed only to read another field; a line end is left for the
                // step below.
                if (!problem.empty() || at_ >= text_.size() || text_[at_] != delimiter_) break;
                ++at_;
            }
            if (problem.empty()) {
                all.push_back(std::move(record));
            } else {
                problems.push_back(lineText(record.line) + problem);
                while (at_ < text_.size() && !isLineEnd(text_[at_])) ++at_;
            }
            // The line end is consumed after the record. A last line without a line end still
            // forms a record.
            if (at_ < text_.size()) {
                at_ = skipLineEnd(text_, at_);
                ++line_;
            }
        }
        return all;
    }

private:
    CsvField field(std::string& problem) {
        CsvField value;
        // An unquoted field runs to the next delimiter or line end, and quotes inside it are plain
        // text. Blanks are kept here and trimmed later.
        if (at_ >= text_.size() || text_[at_] != '"') {
            while (at_ < text_.size() && text_[at_] != delimiter_ && !isLineEnd(text_[at_])) value.text += text_[at_++];
            return value;
        }
        value.quoted = true;
        const int opened = line_;
        for (++at_; at_ < text_.size(); ++at_) {
            char c = text_[at_];
            // Inside quotes, a doubled quote stands for one quote character, and a single quote
            // closes the field.
            if (c == '"' && at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
                value.text += '"';
                ++at_;
            } else if (c == '"') {
                ++at_;
                // Only a delimiter, a line end or the end of the text may follow the closing
                // quote; a field written as "SMITH"JR is refused.
                if (at_ < text_.size() && text_[at_] != delimiter_ && !isLineEnd(text_[at_]))
                    problem = "text after the closing quote of a field";
                return value;
            } else {
                // Line ends inside quotes stay in the text and are counted, a CRLF once at its LF,
                // so line_ is right for the next record.
                if (c == '\n' || (c == '\r' && (at_ + 1 >= text_.size() || text_[at_ + 1] != '\n'))) ++line_;
                value.text += c;
            }
        }
        // An unclosed quote has consumed the rest of the text, so this is the last record read.
        problem = "the quote opened on line " + std::to_string(opened) + " is never closed";
        return value;
    }

    std::string_view text_;
    char delimiter_;
    size_t at_ = 0;
    int line_ = 1;
};

// Only spaces are trimmed; tabs stay.
std::string trimmed(std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return "";
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string lowered(std::string text) {
    // Lowering is ASCII only, so header words and active words compare the same under any locale.
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

bool isBlank(const CsvRecord& record) {
    return std::all_of(record.fields.begin(), record.fields.end(),
                       [](const CsvField& f) { return trimmed(f.text).empty(); });
}

size_t filledFields(const CsvRecord& record) {
    return static_cast<size_t>(std::count_if(record.fields.begin(), record.fields.end(),
                                             [](const CsvField& f) { return !trimmed(f.text).empty(); }));
}

// ---- The header row

enum class Column { fullName, lastName, firstName, active, other };

struct HeaderWord {
    std::string_view word;
    Column column;
};
// Each word must match the whole cell after lowering and blank collapsing. Last and First alone
// also count as name columns.
constexpr HeaderWord headerWords[] = {
    {"name", Column::fullName},       {"player", Column::fullName},     {"player name", Column::fullName},
    {"full name", Column::fullName},  {"athlete", Column::fullName},    {"last name", Column::lastName},
    {"last", Column::lastName},       {"surname", Column::lastName},    {"family name", Column::lastName},
    {"first name", Column::firstName}, {"first", Column::firstName},    {"given name", Column::firstName},
    {"active", Column::active},       {"#", Column::other},             {"no.", Column::other},
    {"number", Column::other},        {"jersey", Column::other},        {"position", Column::other},
    {"grade", Column::other},         {"id", Column::other},
};

// The cell as a header word: any case, blanks at either end and doubled
// inside ignored.
std::optional<Column> headerColumn(std::string_view cell) {
    std::string word;
    for (char c : lowered(trimmed(cell)))
        if (c != ' ' || (!word.empty() && word.back() != ' ')) word += c;
    for (const HeaderWord& h : headerWords)
        if (h.word == word) return h.column;
    return std::nullopt;
}

struct Layout {
    int headerLine = 0;  // 0: no header, one name (or LAST, FIRST) per line
    size_t width = 0;    // the header's columns
    int fullName = -1, lastName = -1, firstName = -1, active = -1;
    // Names come from separate fields when there is a last-name column, or when a first-name
    // column is the only name column. A full-name column alone is read as it stands.
    bool splitName() const { return lastName >= 0 || (fullName < 0 && firstName >= 0); }
};

// The first matching column wins; -1 when there is none.
int columnOf(const CsvRecord& header, Column column) {
    for (size_t i = 0; i < header.fields.size(); ++i)
        if (headerColumn(header.fields[i].text) == column) return static_cast<int>(i);
    return -1;
}

Layout layoutOf(const CsvRecord& header) {
    Layout layout;
    layout.headerLine = header.line;
    layout.width = header.fields.size();
    layout.lastName = columnOf(header, Column::lastName);
    layout.firstName = columnOf(header, Column::firstName);
    // A last-name column takes precedence: with both Last Name and Name present, the Name column
    // is ignored.
    layout.fullName = layout.lastName >= 0 ? -1 : columnOf(header, Column::fullName);
    layout.active = columnOf(header, Column::active);
    return layout;
}

// Only name columns make a row a header; a row of Active, # or Position alone does not.
bool namesAColumn(const CsvRecord& record) {
    return std::any_of(record.fields.begin(), record.fields.end(), [](const CsvField& f) {
        auto column = headerColumn(f.text);
        return column == Column::fullName || column == Column::lastName || column == Column::firstName;
    });
}

// ---- Names

bool isAccentedLetter(uint8_t byte) { return (byte >= 0x80 && byte <= 0x9A) || (byte >= 0xA0 && byte <= 0xA5) || byte == 0xE1; }

// What the roster addition takes, the character set's accented letters and
// the hyphen of a double name.
bool isNameCharacter(uint8_t byte, bool first) {
    // Names are checked after upper-casing, so capitals are the only plain letters needed. first
    // is true for the name's first character, where a hyphen is refused.
    if ((byte >= 'A' && byte <= 'Z') || byte == ' ' || byte == '\'' || byte == ',' || byte == '.') return true;
    return isAccentedLetter(byte) || (byte == '-' && !first);
}

std::string characterNamed(std::string_view utf8) {
    // A tab is named in words, since it would not show between quotes.
    if (utf8 == "\t") return "a tab";
    return "\"" + shownText(utf8) + "\"";
}

// The name as the roster stores it (code page 437 capitals), or the problem
// naming the first character it cannot hold.
std::string storedName(const std::string& typed, std::string& problem) {
    if (typed.empty()) {
        problem = "the name is empty";
        return "";
    }
    std::string bytes;
    // Each character maps to one code-page byte. A byte that is no valid UTF-8 is taken on its
    // own, so it is named in the problem instead of stopping the loop.
    for (size_t at = 0; at < typed.size();) {
        const size_t start = at;
        auto c = cp437::decodeUtf8(typed, at);
        if (!c) at = start + 1;
        const std::string_view character = std::string_view(typed).substr(start, at - start);
        auto byte = cp437::fromUtf8(character);
        // Characters without a code-page byte, and control bytes, are refused.
        if (!byte || static_cast<uint8_t>((*byte)[0]) < ' ' || (*byte)[0] == 0x7F) {
            problem = "\"" + shownText(typed) + "\" holds " + characterNamed(character) +
                      ", which the program cannot show";
            return "";
        }
        // Upper-casing comes before the character check, so lower-case letters in the file are
        // accepted and stored as capitals.
        auto stored = upperCase(static_cast<uint8_t>((*byte)[0]));
        if (!isNameCharacter(stored, bytes.empty())) {
            problem = "\"" + shownText(typed) + "\" holds " + characterNamed(character) +
                      (stored == '-' ? " at its start" : "") +
                      "; a name holds letters, blanks, apostrophes, commas, full stops and inner hyphens";
            return "";
        }
        bytes += static_cast<char>(stored);
    }
    // The length is counted in stored bytes, one per character, so an accented name is measured as
    // the program holds it and not by its UTF-8 length.
    if (bytes.size() > playerNameCapacity) {
        problem = "\"" + shownText(typed) + "\" has " + std::to_string(bytes.size()) + " characters; " +
                  std::to_string(playerNameCapacity) + " at most fit";
        return "";
    }
    return bytes;
}

struct ActiveWord {
    std::string_view word;
    bool active;
};
// The empty word makes an empty active cell count as active. Matching is against the lowered cell,
// so YES and Yes match as well.
constexpr ActiveWord activeWords[] = {
    {"", true},     {"yes", true}, {"y", true},  {"true", true},   {"1", true},  {"x", true},  {"active", true},
    {"no", false},  {"n", false},  {"false", false}, {"0", false}, {"inactive", false},
};

// On failure the problem is set here, which is what the caller tests.
bool readActive(const std::string& text, bool& active, std::string& problem) {
    for (const ActiveWord& w : activeWords)
        if (lowered(text) == w.word) {
            active = w.active;
            return true;
        }
    problem = "the active column holds \"" + shownText(text) + "\"; yes or no (or empty for yes)";
    return false;
}

std::string cellAt(const CsvRecord& record, int column) {
    // A column beyond a short row's end reads as empty, so a row that ends early still gives its
    // name, with missing parts empty.
    return column >= 0 && static_cast<size_t>(column) < record.fields.size()
               ? cellText(record.fields[static_cast<size_t>(column)].text)
               : "";
}

// Names as the program writes them: LAST, FIRST, either part left out when empty.
std::string joinedName(const std::string& last, const std::string& first) {
    // JONES with an empty first name gives JONES, an empty last name with ANN gives ANN, and both
    // give JONES, ANN.
    if (last.empty() || first.empty()) return last + first;
    return last + ", " + first;
}

// A single name column followed by an unquoted LAST, FIRST gives one field
// more than the header: the two are the name.
bool joinsUnquotedName(CsvRecord& record, const Layout& layout, char delimiter) {
    // Joining happens only with a comma separator and both fields unquoted. Example: header
    // Name,Active and row Smith, John,yes give three fields, which become Smith, John and yes.
    const auto at = static_cast<size_t>(layout.fullName);
    if (delimiter != ',' || layout.fullName < 0 || record.fields.size() != layout.width + 1 ||
        record.fields[at].quoted || record.fields[at + 1].quoted)
        return false;
    record.fields[at].text = joinedName(trimmed(record.fields[at].text), trimmed(record.fields[at + 1].text));
    record.fields.erase(record.fields.begin() + static_cast<long>(at) + 1);
    return true;
}

// The name of a row under a header, or the problem.
std::string headedName(CsvRecord& record, const Layout& layout, char delimiter, std::string& problem) {
    // A header of zero fields counts as one. A non-empty field beyond the header's width is extra;
    // empty trailing fields are ignored.
    const size_t width = std::max(layout.width, static_cast<size_t>(1));
    bool extra = std::any_of(record.fields.begin() + static_cast<long>(std::min(width, record.fields.size())),
                             record.fields.end(), [](const CsvField& f) { return !trimmed(f.text).empty(); });
    // The join rewrites the record in place before the name is read from it.
    if (extra && !joinsUnquotedName(record, layout, delimiter)) {
        problem = std::to_string(record.fields.size()) + " fields, but the header on line " +
                  std::to_string(layout.headerLine) + " names " + std::to_string(layout.width) + " columns" +
                  (delimiter == ',' ? "; a name with a comma needs quotes" : "");
        return "";
    }
    // With only a first-name column, its cell alone is the name.
    if (!layout.splitName()) return cellAt(record, layout.fullName);
    return joinedName(cellAt(record, layout.lastName >= 0 ? layout.lastName : layout.firstName),
                      layout.lastName >= 0 ? cellAt(record, layout.firstName) : "");
}

// One name per line, or the program's own LAST, FIRST split in two fields.
std::string plainName(const CsvRecord& record, std::string& problem) {
    // Fields past the second must be empty. The first two join as LAST, FIRST, so SMITH,ANN gives
    // SMITH, ANN, and a single field stays as it is.
    bool more = std::any_of(record.fields.begin() + std::min<long>(2, static_cast<long>(record.fields.size())),
                            record.fields.end(), [](const CsvField& f) { return !trimmed(f.text).empty(); });
    if (more) {
        problem = "more than two columns; a header row naming the name column (Name, Player, Last Name, ...) "
                  "says which one holds the names";
        return "";
    }
    return joinedName(cellAt(record, 0), cellAt(record, 1));
}

void readPlayer(CsvRecord& record, const Layout& layout, char delimiter, RosterCsv& csv) {
    std::string problem;
    ImportedPlayer player{record.line, "", true};
    std::string typed;
    auto filled = std::find_if(record.fields.begin(), record.fields.end(),
                               [](const CsvField& f) { return !trimmed(f.text).empty(); });
    // A row holding nothing but a heading word, such as a header beyond the searched rows, is
    // refused rather than stored as a name. filled is dereferenced only when exactly one field is
    // filled.
    if (filledFields(record) == 1 && headerColumn(filled->text)) {
        problem = "\"" + shownText(trimmed(filled->text)) + "\" is a column heading, not a name";
    } else {
        typed = layout.headerLine ? headedName(record, layout, delimiter, problem) : plainName(record, problem);
    }
    if (problem.empty()) player.name = storedName(typed, problem);
    // The active column is read only once the name is sound, so each row reports one problem at
    // most.
    if (problem.empty() && layout.active >= 0) readActive(cellAt(record, layout.active), player.active, problem);
    if (problem.empty())
        csv.players.push_back(std::move(player));
    else
        csv.problems.push_back(lineText(record.line) + problem);
}

// The header among the first rows: a row naming a name column. What stands
// above it (a title, blank rows) is passed over and said.
Layout findLayout(const std::vector<CsvRecord>& records, size_t& first, RosterCsv& csv) {
    first = 0;
    // Only the first headerSearchRows records are searched. The first that names a name column
    // becomes the header, and reading starts after it. Without one, every record is a name and
    // headerLine stays 0.
    for (size_t i = 0; i < std::min(records.size(), headerSearchRows); ++i) {
        if (!namesAColumn(records[i])) continue;
        for (size_t above = 0; above < i; ++above)
            if (!isBlank(records[above]))
                csv.notes.push_back(lineText(records[above].line) + "passed over: it stands above the header on line " +
                                    std::to_string(records[i].line));
        first = i + 1;
        return layoutOf(records[i]);
    }
    return Layout{};
}

// What a path names when it is not a regular file.
std::string kindOf(mode_t mode) {
    // Only the kinds told apart here are named; anything else is just not a regular file.
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

size_t lineCount(std::string_view text) {
    // LF and CR are counted apart and the larger count is taken, so CRLF, LF and CR files each
    // count once per line break. Three CRLF-ended lines give 3 of each, for a count of 4.
    size_t feeds = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    size_t returns = static_cast<size_t>(std::count(text.begin(), text.end(), '\r'));
    return std::max(feeds, returns) + 1;
}

// The file's bytes, at most one past the limit; the problem when it cannot be
// had. Opened without waiting, so that a FIFO without a writer is refused
// rather than waited for.
std::string readBounded(const std::string& path, std::string& text) {
    // O_NOCTTY keeps a terminal from becoming the controlling terminal, and O_CLOEXEC keeps the
    // descriptor out of programs started later.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return "cannot read it: " + std::string(std::strerror(errno));
    struct stat st {};
    std::string problem;
    if (::fstat(fd, &st) != 0) problem = "cannot read it: " + std::string(std::strerror(errno));
    else if (!S_ISREG(st.st_mode)) problem = "it is " + kindOf(st.st_mode) + ", not a CSV file";
    char buffer[8192];
    // Reading goes on while the text is within the limit, so it stops less than one buffer past
    // it; the caller tests the size. A non-regular file skips the loop.
    while (problem.empty() && text.size() <= rosterFileByteLimit) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        // An interrupted read is retried, and zero bytes means end of file.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) problem = "cannot read it: " + std::string(std::strerror(errno));
        if (got <= 0) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return problem;
}

}  // namespace

namespace {

// Blanks around a cell are a spreadsheet's; what the export shielded with an
// apostrophe (a leading blank among it) comes back as it was.
std::string cellText(std::string_view field) { return exportedText(trimmed(field)); }

}  // namespace

RosterCsv readRosterCsv(std::string_view bytes) {
    RosterCsv csv;
    std::optional<std::string> decoded = decodedText(bytes, csv);
    if (!decoded) return csv;
    const std::string_view text = *decoded;
    const char delimiter = delimiterOf(text);
    std::vector<CsvRecord> records = CsvReader(text, delimiter).records(csv.problems);
    // Spreadsheets pad the end with empty rows; one in the middle is a name left out.
    while (!records.empty() && isBlank(records.back())) records.pop_back();
    size_t first = 0;
    const Layout layout = findLayout(records, first, csv);
    for (size_t i = first; i < records.size(); ++i) readPlayer(records[i], layout, delimiter, csv);
    // Problems are ordered by the number after "line " (five characters). stable_sort keeps
    // several problems of one line in the order they arose.
    std::stable_sort(csv.problems.begin(), csv.problems.end(), [](const auto& a, const auto& b) {
        return std::atoi(a.c_str() + 5) < std::atoi(b.c_str() + 5);
    });
    return csv;
}

RosterCsv readRosterCsvFile(const std::string& path) {
    RosterCsv csv;
    std::string text;
    // A failure to open or read is the only problem given, and no rows are read.
    if (std::string problem = readBounded(path, text); !problem.empty()) {
        csv.problems.push_back(problem);
        return csv;
    }
    // The size check comes before the line count, so a file past the byte limit is refused without
    // being scanned.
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

std::string lineText(int line) { return "line " + std::to_string(line) + ": "; }

}  // namespace ct
