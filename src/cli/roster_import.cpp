#include "cli/roster_import.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

#include "cli/export_csv.h"
#include "cli/team_folder.h"
#include "data/file_set.h"
#include "data/io_error.h"
#include "data/match_record.h"
#include "data/roster.h"
#include "data/setup.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "screen/keyboard.h"

namespace ct {

namespace {

constexpr int highestId = 9999;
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
    if (column < 0 || static_cast<size_t>(column) >= record.fields.size()) return "";
    return exportedText(trimmed(record.fields[column]));
}

// The text with its control characters written as \x0A, so that a message
// naming it stays on its line.
std::string shown(const std::string& text) {
    std::string out;
    for (char c : text) {
        auto byte = static_cast<uint8_t>(c);
        char code[8];
        std::snprintf(code, sizeof code, "\\x%02X", byte);
        out += byte < ' ' || byte == 0x7F ? std::string(code) : std::string(1, c);
    }
    return out;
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
        problem = "\"" + shown(typed) + "\" holds a character the program cannot show";
        return "";
    }
    if (bytes->size() > playerNameCapacity) {
        problem = "\"" + typed + "\" has " + std::to_string(bytes->size()) + " characters; " +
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
    problem = "the active column holds \"" + text + "\"; yes or no (or empty for yes)";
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

std::string reasonOf(int code) {
    if (code == io::fileNotFound) return "not found";
    auto why = ioErrorMessage(code);
    return why.empty() ? "error " + std::to_string(code) : std::string(why);
}

std::string idText(int number) {
    char text[8];
    std::snprintf(text, sizeof text, "%04d", number);
    return text;
}

// The files an import writes, ready to go.
struct ImportPlan {
    std::vector<uint8_t> setup;
    std::vector<uint8_t> roster;
    std::vector<std::string> ids;
};

// Without a setup file needed (a start that writes a new one), the folder
// counts from ID 1 whatever setup file it holds.
bool readSetupAndRoster(Files& files, bool setupNeeded, std::vector<uint8_t>& setupBytes,
                        std::vector<uint8_t>& rosterBytes, std::vector<std::string>& problems) {
    int code = files.readAll(setupFileName(), setupBytes);
    if (!setupNeeded && (code != io::ok || setupBytes.size() < setupRecordSize)) {
        auto fresh = encodeSetupRecord(SetupRecord{});
        setupBytes.assign(fresh.begin(), fresh.end());
    } else if (code != io::ok || setupBytes.size() < setupRecordSize) {
        problems.push_back(code == io::fileNotFound
                               ? setupFileName() + " not found: the folder holds no team (court-tally-init starts one)"
                               : "cannot read " + setupFileName() + ": " +
                                     (code ? reasonOf(code) : "the file is too short"));
        return false;
    }
    code = files.readAll(rosterFileName(), rosterBytes);
    if (code == io::fileNotFound) {
        rosterBytes.clear();
    } else if (code != io::ok) {
        problems.push_back("cannot read " + rosterFileName() + ": " + reasonOf(code));
    } else if (rosterBytes.size() % rosterEntrySize != 0) {
        problems.push_back(rosterFileName() + " has an incorrect size (" + std::to_string(rosterBytes.size()) +
                           " bytes); court-tally --check tells more");
    }
    return problems.empty();
}

std::vector<std::string> planImport(Files& files, const RosterCsv& csv, bool setupNeeded, ImportPlan& plan) {
    std::vector<std::string> problems;
    if (csv.players.empty()) return {"the file holds no names"};
    if (!readSetupAndRoster(files, setupNeeded, plan.setup, plan.roster, problems)) return problems;
    std::set<std::string> taken;
    for (size_t at = 0; at < plan.roster.size(); at += rosterEntrySize)
        taken.insert(decodeRosterEntry(plan.roster.data() + at).id);
    const int had = static_cast<int>(plan.roster.size() / rosterEntrySize);
    SetupRecord setup = decodeSetupRecord(plan.setup.data());
    int number = std::max<int>(setup.nextId, 1);
    for (const ImportedPlayer& player : csv.players) {
        if (had + static_cast<int>(plan.ids.size()) >= rosterCapacity)
            return {lineText(player.line) + "more players than the roster holds (" + std::to_string(rosterCapacity) +
                    "; it has " + std::to_string(had) + " already)"};
        auto isTaken = [&](int n) { return taken.count(idText(n)) || files.exists(*playerFileName(idText(n))); };
        while (number <= highestId && isTaken(number)) ++number;
        if (number > highestId) return {lineText(player.line) + "no ID numbers are left (9999 used)"};
        plan.ids.push_back(idText(number));
        RosterEntry entry = makeRosterEntry(plan.ids.back(), player.name);
        entry.active = player.active;
        entry.activeByte = player.active ? 1 : 0;
        auto bytes = encodeRosterEntry(entry);
        plan.roster.insert(plan.roster.end(), bytes.begin(), bytes.end());
        ++number;
    }
    setup.nextId = static_cast<uint16_t>(number);
    auto bytes = encodeSetupRecord(setup);
    plan.setup.assign(bytes.begin(), bytes.end());
    return {};
}

std::string writeFailure(const std::string& name, int code) {
    return "cannot write " + name + ": " + reasonOf(code) + "; no player was added";
}

}  // namespace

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
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::string text;
    int error = file == nullptr ? errno : 0;
    if (file != nullptr) {
        char buffer[8192];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
        error = std::ferror(file) ? (errno ? errno : EIO) : 0;
        std::fclose(file);
    }
    if (error != 0) {
        csv.problems.push_back("cannot read " + path + ": " + std::strerror(error));
        return csv;
    }
    return readRosterCsv(text);
}

std::vector<std::string> rosterImportProblems(Files& files, const RosterCsv& csv) {
    ImportPlan plan;
    return planImport(files, csv, false, plan);
}

bool importRoster(Files& files, const RosterCsv& csv, std::vector<std::string>& report) {
    ImportPlan plan;
    report = csv.problems;
    if (!report.empty()) return false;
    if (report = planImport(files, csv, true, plan); !report.empty()) return false;
    // The counter first, as the roster addition does: a crash after it only
    // skips numbers, and a file without a roster entry is a harmless leftover.
    if (int code = files.replace(setupFileName(), temporaryNameOf(setupFileName()), plan.setup)) {
        report = {writeFailure(setupFileName(), code)};
        return false;
    }
    const std::vector<uint8_t> header(matchRecordSize, 0);
    for (size_t i = 0; i <= plan.ids.size(); ++i) {
        const bool roster = i == plan.ids.size();
        const std::string name = roster ? rosterFileName() : *playerFileName(plan.ids[i]);
        if (int code = files.replace(name, roster ? "ID.XXX" : *playerFileName(plan.ids[i], ".XXX"),
                                     roster ? plan.roster : header)) {
            for (size_t j = 0; j < i; ++j) files.erase(*playerFileName(plan.ids[j]));
            report = {writeFailure(name, code)};
            return false;
        }
    }
    report.clear();
    for (size_t i = 0; i < plan.ids.size(); ++i) report.push_back(plan.ids[i] + " " + utf8Text(csv.players[i].name));
    return true;
}

int runRosterImport(Files& files, const std::string& csvPath, std::FILE* out, std::FILE* err) {
    RosterCsv csv = readRosterCsvFile(csvPath);
    std::vector<std::string> report;
    if (!importRoster(files, csv, report)) {
        for (const auto& problem : report) std::fprintf(err, "court-tally: %s: %s\n", csvPath.c_str(), problem.c_str());
        std::fprintf(err, "court-tally: nothing was written\n");
        return 1;
    }
    std::fprintf(out, "%zu %s added to the roster:\n", report.size(), report.size() == 1 ? "player" : "players");
    for (const auto& line : report) std::fprintf(out, "  %s\n", line.c_str());
    return std::fflush(out) == 0 ? 0 : 1;
}

}  // namespace ct
