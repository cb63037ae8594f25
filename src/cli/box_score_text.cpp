/*
 * Finds one match's box score in a team folder and writes it as CSV or as the printed report's
 * text. The typed date is matched to a stored date. The typed opponent is then matched to the
 * stored opponent text of a match that day, ranking exact, padded and case-folded spellings. Every
 * player record of that match feeds the tally row by row, with the IDs kept in step. When nothing
 * matches, nearestMatch builds a suggested command line for the message. writeBoxScore joins these
 * steps and reports a failed write to standard output.
 */
#include "cli/box_score_text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <regex>

#include "base/options.h"
#include "base/text.h"
#include "cli/export_csv.h"
#include "platform/cp437.h"
#include "screen/keyboard.h"
#include "stats/stat_line.h"

namespace ct {

namespace {

using namespace stat;

constexpr const char* dateForms = "9/2/26, 09/02/2026 or 2026-09-02";

// A CSV heading and the StatLine counter it reads. The games counter is handled apart, because its
// value is passed in separately.
struct BoxColumn {
    std::string_view heading;
    int counter;
};

// The screen's order: digs stand before dinks.
constexpr size_t opponentCapacity = 15;

// The heading row and every data row are built from this one table, so a change here changes both.
// Each row is ID, Name, then these sixteen values.
constexpr std::array<BoxColumn, 16> boxColumns = {{
    {"Games", games},
    {"Serves In", servesIn},
    {"Serves Out", servesOut},
    {"Aces", aces},
    {"Points", points},
    {"Receptions Made", receptionsMade},
    {"Receptions Attempted", receptionsAttempted},
    {"Blocks Made", blocksMade},
    {"Blocks Attempted", blocksAttempted},
    {"Kills Made", killsMade},
    {"Kills Attempted", killsAttempted},
    {"Digs Made", digsMade},
    {"Digs Attempted", digsAttempted},
    {"Dinks Made", dinksMade},
    {"Dinks Attempted", dinksAttempted},
    {"Fouls", fouls},
}};

std::vector<std::string> csvLine(std::string id, std::string name, const StatLine& line, int gamesPlayed) {
    std::vector<std::string> fields = {std::move(id), std::move(name)};
    // The games column takes gamesPlayed, not the line's counter. A player's row passes its own
    // games; the totals row passes the highest games of any player rather than a sum.
    for (const BoxColumn& c : boxColumns) fields.push_back(std::to_string(c.counter == games ? gamesPlayed : line[c.counter]));
    return fields;
}

// The opponent for comparison: code page 437 capitals without blanks at
// either end.
std::string folded(std::string_view text) {
    size_t first = text.find_first_not_of(' ');
    // An empty or all-blank text folds to empty, which storedOpponent then treats as no loose
    // match.
    if (first == std::string_view::npos) return "";
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    std::string bytes(text);
    // upperCase works byte by byte, so callers first turn UTF-8 names into code page 437 with
    // cp437::fromUtf8.
    for (char& c : bytes) c = static_cast<char>(upperCase(static_cast<uint8_t>(c)));
    return bytes;
}

// The stored opponent text the name stands for: the name itself, else the
// name padded as the entry screen stores it, else any text that differs in
// its trailing blanks only, else one that differs in case or blanks at either
// end (the entry screen's padded form first); empty when no match of the
// date has one.
std::optional<std::string> storedOpponent(const TeamFolder& team, const std::string& date, const std::string& name) {
    // A name shorter than 15 is padded with blanks to 15, so "EAST" gets eleven blanks; a longer
    // name stays as it is.
    std::string padded = name.size() < opponentCapacity ? name + std::string(opponentCapacity - name.size(), ' ') : name;
    // When fromUtf8 gives nothing, the typed bytes are folded as they are.
    const std::string loose = folded(cp437::fromUtf8(name).value_or(name));
    const std::string loosePadded = leftAligned(loose, opponentCapacity);
    std::optional<std::string> chosen;
    // A lower rank is a better match, and 5 means none. Only a strictly better rank replaces the
    // choice, so among equal ranks the first record met, in player and then match order, wins.
    int rank = 5;
    for (const PlayerMatches& p : team.players)
        for (const MatchRecord& m : p.matches) {
            if (m.date.text() != date) continue;
            std::string_view stored = m.opponent.text();
            // Ranks 0-2 compare the text as typed. After them, a stored text that folds
            // differently, or a name that folds to empty, is no match. Among the texts that fold
            // the same, the padded capitals rank 3 and any other spelling 4. So "east" against a
            // stored "EAST" with eleven blanks gives 3.
            int r = stored == name                                           ? 0
                    : stored == padded                                       ? 1
                    : trimTrailingBlanks(stored) == trimTrailingBlanks(name) ? 2
                    : loose.empty() || folded(stored) != loose               ? 5
                    : stored == loosePadded                                  ? 3
                                                                             : 4;
            if (r < rank) {
                rank = r;
                chosen = std::string(stored);
            }
        }
    return chosen;
}

bool inRange(int value, int low, int high) { return value >= low && value <= high; }

// A date typed as 9/2/26, 09/02/2026 or 2026-09-02 in the stored form
// MM/DD/YY; none when it is none of these. Four-digit years follow the
// century rule of the two-digit ones: 1980 to 2079.
std::optional<std::string> storedDate(const std::string& typed) {
    // Each pattern is static, so it is compiled once. Blanks around the date are allowed. The year
    // has two or four digits, so a three-digit year is refused.
    static const std::regex american(R"(\s*(\d{1,2})/(\d{1,2})/(\d{2}|\d{4})\s*)");
    static const std::regex iso(R"(\s*(\d{4})-(\d{1,2})-(\d{1,2})\s*)");
    std::smatch parts;
    int month = 0, day = 0, year = 0;
    if (std::regex_match(typed, parts, american)) {
        month = std::stoi(parts[1]);
        day = std::stoi(parts[2]);
        year = std::stoi(parts[3]);
        // Two-digit years 80-99 become 1980-1999 and 00-79 become 2000-2079, so 26 gives 2026 and
        // 85 gives 1985.
        if (parts[3].length() == 2) year += year >= 80 ? 1900 : 2000;
    } else if (std::regex_match(typed, parts, iso)) {
        year = std::stoi(parts[1]);
        month = std::stoi(parts[2]);
        day = std::stoi(parts[3]);
    } else {
        return std::nullopt;
    }
    // Each field is checked against its own range only. A year outside 1980-2079 could not be kept
    // in two digits without changing century, so it is refused.
    if (!inRange(month, 1, 12) || !inRange(day, 1, 31) || !inRange(year, 1980, 2079)) return std::nullopt;
    char text[16];
    // Always zero-padded: 9/2/26 and 2026-09-02 both give 09/02/26.
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", month, day, year % 100);
    return std::string(text);
}

// The date as stored: as typed when a match has that very text, else the
// forms storedDate reads; empty when neither.
std::string matchDate(const TeamFolder& team, const std::string& typed) {
    // A stored text that equals the typed one wins even when it is not in MM/DD/YY form.
    for (const PlayerMatches& p : team.players)
        for (const MatchRecord& m : p.matches)
            if (m.date.text() == typed) return typed;
    // The result is empty when the typed date is neither stored nor readable; folderBoxScore then
    // shows the typed text.
    return storedDate(typed).value_or("");
}

int distance(int a, int b) { return a > b ? a - b : b - a; }

// The match a coach most likely meant: a match of the date whose opponent
// is spelt nearly so, else the opponent's match nearest to the date, else
// any match of the date; empty when there is none of these.
std::string nearestMatch(const TeamFolder& team, const std::string& date, const std::string& opponent) {
    const std::string wanted = folded(cp437::fromUtf8(opponent).value_or(opponent));
    std::vector<std::string> opponentsThatDay;
    const MatchRecord* closest = nullptr;
    // Compares the distance between dateKey values. A tie keeps the match found first.
    auto nearer = [&](const MatchRecord& m) {
        return closest == nullptr ||
               distance(dateKey(m.date.text()), dateKey(date)) < distance(dateKey(closest->date.text()), dateKey(date));
    };
    for (const PlayerMatches& p : team.players)
        for (const MatchRecord& m : p.matches) {
            // An empty date gives no suggestion at all: every record is skipped, so both the list
            // and closest stay empty.
            if (date.empty()) continue;
            // Every player who played the match adds that day's opponent again, so the list can
            // repeat names.
            if (m.date.text() == date) opponentsThatDay.push_back(folded(m.opponent.text()));
            if (folded(m.opponent.text()) == wanted && nearer(m)) closest = &m;
        }
    auto command = [](std::string_view d, std::string_view o) {
        // The suggested opponent is shown in folded capitals, turned back into UTF-8 and quoted
        // for the shell.
        return "--date " + std::string(d) + " --opponent \"" + utf8Text(folded(o)) + "\"";
    };
    // nearestName's pick among the day's opponents comes first; an empty answer falls through to
    // the next choice.
    if (std::string spelt = nearestName(wanted, opponentsThatDay); !spelt.empty()) return command(date, spelt);
    if (closest != nullptr) return command(closest->date.text(), closest->opponent.text());
    // Otherwise the first opponent met that day is suggested, whatever its spelling.
    return opponentsThatDay.empty() ? "" : command(date, opponentsThatDay.front());
}

}  // namespace

namespace {

FolderBoxScore folderBoxScore(const TeamFolder& team, const std::string& typedDate, const std::string& opponent) {
    const std::string date = matchDate(team, typedDate);
    // An unknown date keeps the typed text, so the message can repeat it. With no stored opponent
    // that day, the box comes back without rows, and writeBoxScore reports it.
    FolderBoxScore box{{date.empty() ? typedDate : date, opponent}, {}, {}};
    std::optional<std::string> stored = storedOpponent(team, date, opponent);
    if (!stored) return box;
    // The stored text replaces the typed name, so isBoxScoreMatch compares like with like, padding
    // and case included.
    box.match.opponent = *stored;
    for (const PlayerMatches& p : team.players)
        for (const MatchRecord& m : p.matches) {
            if (!isBoxScoreMatch(m, box.match)) continue;
            StatLine line = statLineFromRecord(m);
            addStatLine(line, box.tally.totals);
            // The totals' games is the most any one player played, not a sum.
            box.tally.highestGames = std::max<int>(box.tally.highestGames, m.games);
            box.tally.rows.push_back({p.entry.name, line});
            // ids grows in the same step as rows, so ids[i] belongs to rows[i], which boxScoreCsv
            // relies on.
            box.ids.push_back(p.entry.id);
        }
    return box;
}

}  // namespace

std::string boxScoreCsv(const FolderBoxScore& box, const CsvStyle& style) {
    std::vector<std::string> heading = {"ID", "Name"};
    for (const BoxColumn& c : boxColumns) heading.emplace_back(c.heading);
    // The text begins with csvByteOrderMark and then the heading row built from boxColumns.
    std::string csv = std::string(csvByteOrderMark) + csvRow(heading, style);
    for (size_t i = 0; i < box.tally.rows.size(); ++i) {
        const BoxScoreRow& row = box.tally.rows[i];
        // IDs and names are turned into UTF-8, and each player's own games count fills the games
        // column.
        csv += csvRow(csvLine(utf8Text(box.ids[i]), utf8Text(row.name), row.line, row.line[games]), style);
    }
    return csv + csvRow(csvLine("", "TOTALS", box.tally.totals, box.tally.highestGames), style);
}

namespace {

std::string boxScoreText(const FolderBoxScore& box) {
    std::string text;
    for (const std::string& line : boxScoreReport(box.match, box.tally, ReportOutput::printer).lines)
        text += utf8Text(trimTrailingBlanks(line)) + "\n";
    return text;
}

}  // namespace

int writeBoxScore(Files& files, BoxScoreForm form, const std::string& date, const std::string& opponent,
                  std::FILE* out, std::FILE* err, const CsvStyle& style) {
    TeamFolder team;
    // An unreadable folder ends the command with status 1 before any match is looked up.
    if (std::string problem = readTeamFolder(files, team); !problem.empty()) {
        std::fprintf(err, "court-tally: %s; no box score was written\n", shownText(problem).c_str());
        return 1;
    }
    FolderBoxScore box = folderBoxScore(team, date, opponent);
    if (box.tally.rows.empty()) {
        // matchDate runs again, so the search uses the stored date form, or an empty date when the
        // typed one was unreadable.
        std::string nearest = nearestMatch(team, matchDate(team, date), opponent);
        // The nearest-match part is added only when one was found. The date shown is the stored
        // form when it was recognised, else the typed text.
        std::fprintf(err, "court-tally: no player has a match on %s versus %s%s; a date is read as %s\n",
                     shownText(box.match.date).c_str(), shownText(opponent).c_str(),
                     nearest.empty() ? "" : ("; the nearest is " + shownText(nearest)).c_str(), dateForms);
        return 1;
    }
    std::string result = form == BoxScoreForm::csv ? boxScoreCsv(box, style) : boxScoreText(box);
    std::fwrite(result.data(), 1, result.size(), out);
    // The status is 0 only when the whole text was flushed without a stream error; otherwise
    // strerror(errno) names the cause.
    if (std::fflush(out) == 0 && !std::ferror(out)) return 0;
    std::fprintf(err, "court-tally: the box score could not be written to standard output: %s\n", std::strerror(errno));
    return 1;
}

}  // namespace ct
