#include "entry/entry_support.h"

#include <algorithm>
#include <functional>
#include <map>
#include <ranges>

#include "data/roster.h"
#include "data/setup.h"
#include "entry/entry_screen.h"
#include "records/records_support.h"
#include "stats/stat_line.h"
#include "support/fixtures.h"

namespace ct::test {

std::vector<uint8_t> matchBytes(const MatchLine& m) {
    std::vector<uint8_t> out(46, 0);
    std::string opponent = m.opponent;
    opponent.resize(15, ' ');
    out[0] = 15;
    std::copy(opponent.begin(), opponent.end(), out.begin() + 1);
    out[16] = static_cast<uint8_t>(m.games);
    std::string date = m.date.substr(0, 2) + "/" + m.date.substr(2, 2) + "/" + m.date.substr(4, 2);
    out[17] = 8;
    std::copy(date.begin(), date.end(), out.begin() + 18);
    for (size_t i = 0; i < 15; ++i) out[26 + i] = static_cast<uint8_t>(m.counts[i]);
    out[45] = static_cast<uint8_t>(m.season);
    return out;
}

std::vector<uint8_t> playerFileBytes(const std::vector<MatchLine>& matches) {
    std::vector<uint8_t> out(46, 0);
    for (const auto& m : matches) {
        auto bytes = matchBytes(m);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

MatchRecord matchRecordOf(const MatchLine& m) { return decodeMatchRecord(matchBytes(m).data()); }

void writeEntryFolder(const Harness& h, const std::vector<std::pair<std::string, std::string>>& players, int season) {
    writeSetup(h, season, static_cast<int>(players.size()) + 1);
    writeRoster(h, players);
    for (const auto& [id, name] : players) h.writeFile(id + ".V02", std::vector<uint8_t>(46, 0));
    h.writeFile("YTD.V02", encodeTeamRecordTable(emptyTeamRecordTable(RecordTableKind::yearToDate)));
    h.writeFile("LIFE.V02", encodeTeamRecordTable(emptyTeamRecordTable(RecordTableKind::lifetime)));
    setup.currentSeason = season;
    setup.record.currentSeason = static_cast<uint8_t>(season);
}

void writeActiveByte(const Harness& h, int player, uint8_t active) {
    auto bytes = h.readFile("ID.V02");
    bytes.at(static_cast<size_t>(player - 1) * 32 + 31) = active;
    h.writeFile("ID.V02", bytes);
}

void typeMatch(Harness& h, const MatchLine& m, bool typeDate) {
    std::string opponent = m.opponent;
    opponent.resize(15, ' ');
    h.type(opponent).type(std::to_string(m.games));
    if (typeDate)
        h.type(m.date);
    else
        h.press("Enter");
    for (int c : m.counts) {
        std::string two = std::to_string(c);
        if (two.size() < 2) two = " " + two;
        h.type(two);
    }
}

void findPlayer(Harness& h, const std::string& id) {
    h.press("F2").type(id);
    if (id.size() < 4) h.press("Enter");
}

int nextKey(const Harness& h) {
    return static_cast<int>(h.machine.screensAtKeys.size() + h.machine.pendingKeys()) + 1;
}

int countSweeps(const Harness& h, int from, int stepTime) {
    int n = 0;
    for (const auto& s : h.machine.sounds) n += s.frequency == from && s.milliseconds == stepTime;
    return n;
}

void runEntry() { enterMatchStatistics(); }

namespace {

using ModelCategory = RecordsModel::Category;
using ModelPlace = RecordsModel::Place;

int valueAtPlaceTen(const ModelCategory& c) { return c.places.size() >= 10 ? c.places[9].value : 0; }

// Refused below the threshold or when the holder has the same value among
// the first ten; otherwise placed above the equal values, and a sixteenth
// place falls off. The threshold follows place 10.
void offer(ModelCategory& c, const ModelPlace& p) {
    if (p.value < c.threshold) return;
    // Iterators, not views::take: clang 14 cannot compile libstdc++ 12's views.
    auto tenth = c.places.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(c.places.size(), 10));
    if (std::none_of(c.places.begin(), tenth, [&](const ModelPlace& q) { return q.id == p.id && q.value == p.value; })) {
        c.places.insert(c.places.begin(), p);
        std::ranges::stable_sort(c.places, std::greater<>{}, &ModelPlace::value);
        if (c.places.size() > 15) c.places.resize(15);
    }
    c.threshold = valueAtPlaceTen(c);
}

void removeHolder(ModelCategory& c, const std::string& id) {
    if (std::erase_if(c.places, [&](const ModelPlace& q) { return q.id == id; }) > 0)
        c.threshold = std::min(c.threshold, valueAtPlaceTen(c));
}

std::vector<uint8_t> fileOf(const std::vector<ModelCategory>& categories, RecordTableKind kind) {
    TeamRecordTable table = emptyTeamRecordTable(kind);
    for (size_t c = 0; c < categories.size(); ++c)
        for (size_t k = 0; k < categories[c].places.size(); ++k) {
            const ModelPlace& p = categories[c].places[k];
            table.categories[c].places[k] = entry(p.id, p.name, static_cast<int16_t>(p.value), p.label);
        }
    return encodeTeamRecordTable(table);
}

}  // namespace

void RecordsModel::start() {
    yearToDate_.assign(15, {});
    lifetime_.assign(30, {});
}

// Year to date: the current season's totals. Lifetime: the career totals in
// the odd categories, each season's own non-zero totals in the even ones.
void RecordsModel::update(const std::string& id, const std::string& name, const std::vector<MatchLine>& matches,
                          int season, const std::string& label) {
    StatLine current, career;
    std::map<int, StatLine> seasons;
    for (const MatchLine& m : matches) {
        StatLine line = statLineFromRecord(matchRecordOf(m));
        addStatLine(line, career);
        addStatLine(line, seasons[m.season]);
        if (m.season == season) addStatLine(line, current);
    }
    for (size_t c = 0; c < yearToDate_.size(); ++c) {
        removeHolder(yearToDate_[c], id);
        offer(yearToDate_[c], {id, name, "", measureValue(yearToDateTitles[c].measure, current)});
    }
    for (size_t c = 0; c < lifetime_.size(); ++c) {
        removeHolder(lifetime_[c], id);
        const RecordMeasure& measure = lifetimeTitles[c].measure;
        if (c % 2 == 0) {
            offer(lifetime_[c], {id, name, label, measureValue(measure, career)});
            continue;
        }
        for (const auto& [s, line] : seasons)
            if (int v = measureValue(measure, line); v != 0) offer(lifetime_[c], {id, name, seasonLabel(s), v});
    }
}

std::vector<uint8_t> RecordsModel::yearToDateFile() const { return fileOf(yearToDate_, RecordTableKind::yearToDate); }
std::vector<uint8_t> RecordsModel::lifetimeFile() const { return fileOf(lifetime_, RecordTableKind::lifetime); }

}  // namespace ct::test
