/*
 * Builds the expected bytes of player files, the folder the entry screen opens, the keystrokes
 * that fill its form, and a reference model of the team record tables. Each match encodes to a
 * 46-byte record; a player file is a zeroed 46-byte header followed by those records. RecordsModel
 * keeps 15 year-to-date and 30 lifetime categories. start must run before update, and each update
 * drops the player's places and offers his totals again, so it is called with every state the
 * player's list passes through. The model is encoded with the program's own table encoder, so
 * files compare byte for byte.
 */
#include "entry/entry_support.h"

#include <algorithm>
#include <functional>
#include <map>
#include <ranges>

#include "data/roster.h"
#include "data/setup.h"
#include "data/team.h"
#include "entry/entry_screen.h"
#include "records/records_support.h"
#include "stats/stat_line.h"
#include "support/fixtures.h"

namespace ct::test {

// A length byte 15 and the opponent padded with spaces, games at 16, a length byte 8 and the date
// as MM/DD/YY from 18, the 15 counts from 26 and the season at 45; bytes 41 to 44 stay zero.
// "090190" becomes "09/01/90".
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

// The header is 46 zero bytes, so a file with no matches is exactly 46 bytes long.
std::vector<uint8_t> playerFileBytes(const std::vector<MatchLine>& matches) {
    std::vector<uint8_t> out(46, 0);
    for (const auto& m : matches) {
        auto bytes = matchBytes(m);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

// Goes through the program's decoder, so saveMatchFor receives the same record the form's bytes
// encode.
MatchRecord matchRecordOf(const MatchLine& m) { return decodeMatchRecord(matchBytes(m).data()); }

// Every player file starts header-only and both record tables empty; the team in memory gets the
// same season as the file.
void writeEntryFolder(Harness& h, const std::vector<std::pair<std::string, std::string>>& players, int season) {
    writeSetup(h, season, static_cast<int>(players.size()) + 1);
    writeRoster(h, players);
    for (const auto& [id, name] : players) h.writeFile(id + ".V02", std::vector<uint8_t>(46, 0));
    h.writeFile("YTD.V02", encodeTeamRecordTable(emptyTeamRecordTable(RecordTableKind::yearToDate)));
    h.writeFile("LIFE.V02", encodeTeamRecordTable(emptyTeamRecordTable(RecordTableKind::lifetime)));
    Team& team = h.team;
    team.setup.currentSeason = season;
    team.setup.record.currentSeason = static_cast<uint8_t>(season);
}

// ID.V02 holds 32-byte player records with this byte last; player counts from 1, and at throws
// past the file's end.
void writeActiveByte(const Harness& h, int player, uint8_t active) {
    auto bytes = h.readFile("ID.V02");
    bytes.at(static_cast<size_t>(player - 1) * 32 + 31) = active;
    h.writeFile("ID.V02", bytes);
}

// The opponent is padded to 15 so it fills its field; each count goes as two characters, e.g. 5 as
// " 5".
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

// Columns and rows are screen cells; at throws for a field missing from the table.
std::string formField(const Harness& h, int key, Field field) {
    struct Cells {
        int column, row, width;
    };
    static const std::map<Field, Cells> cells = {
        {Field::name, {8, 6, 25}},   {Field::id, {56, 6, 4}},    {Field::season, {44, 6, 5}},
        {Field::match, {76, 6, 3}},  {Field::school, {13, 9, 15}}, {Field::games, {51, 9, 1}},
        {Field::date, {67, 9, 8}},   {Field::servesIn, {13, 13, 2}}, {Field::killsMade, {53, 13, 2}},
    };
    const Cells& c = cells.at(field);
    return h.textAtKey(key, c.column, c.row, c.width);
}

// Screens already taken plus keys still queued, plus one, is the number the key scripted next will
// have.
int nextKey(const Harness& h) {
    return static_cast<int>(h.machine.screensAtKeys.size() + h.machine.pendingKeys()) + 1;
}

// Counts played tones whose frequency equals from and whose length equals stepTime.
int countSweeps(const Harness& h, int from, int stepTime) {
    int n = 0;
    for (const auto& s : h.machine.sounds) n += s.frequency == from && s.milliseconds == stepTime;
    return n;
}

void runEntry(Harness& h) {
    enterMatchStatistics(h.team);
}

namespace {

using ModelCategory = RecordsModel::Category;
using ModelPlace = RecordsModel::Place;

// Zero while fewer than ten places exist, so any offer passes until the category has ten.
int valueAtPlaceTen(const ModelCategory& c) { return c.places.size() >= 10 ? c.places[9].value : 0; }

// Refused below the threshold or when the holder has the same value among
// the first ten; otherwise placed above the equal values, and a sixteenth
// place falls off. The threshold follows place 10.
void offer(ModelCategory& c, const ModelPlace& p) {
    if (p.value < c.threshold) return;
    // Iterators, not views::take: clang 14 cannot compile libstdc++ 12's views.
    auto tenth = c.places.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(c.places.size(), 10));
    if (std::none_of(c.places.begin(), tenth, [&](const ModelPlace& q) { return q.id == p.id && q.value == p.value; })) {
        // Inserting at the front and then sorting stably puts the new place above equal values:
        // 10, 8, 8 with an offer of 8 gives 10, new 8, 8, 8.
        c.places.insert(c.places.begin(), p);
        std::ranges::stable_sort(c.places, std::greater<>{}, &ModelPlace::value);
        if (c.places.size() > 15) c.places.resize(15);
    }
    // Reset even when an equal value of the same holder was already among the first ten.
    c.threshold = valueAtPlaceTen(c);
}

// Drops every place of the player; here the threshold can only fall, e.g. to 0 when fewer than ten
// places remain.
void removeHolder(ModelCategory& c, const std::string& id) {
    if (std::erase_if(c.places, [&](const ModelPlace& q) { return q.id == id; }) > 0)
        c.threshold = std::min(c.threshold, valueAtPlaceTen(c));
}

// Place k of category c fills the same slot of an empty table; values are narrowed to int16_t.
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

// 15 year-to-date and 30 lifetime categories, all empty with threshold 0.
void RecordsModel::start() {
    yearToDate_.assign(15, {});
    lifetime_.assign(30, {});
}

namespace {

// Counts summed over matches, in the order of MatchLine::counts.
Counts sumOf(const std::vector<const MatchLine*>& matches) {
    Counts total{};
    for (const MatchLine* m : matches)
        for (size_t k = 0; k < total.size(); ++k) total[k] += m->counts[k];
    return total;
}

// Whole thousandths rounded half up, and nothing from 20 attempts or fewer.
int percent(int made, int attempted) { return attempted <= 20 ? 0 : (made * 2000 + attempted) / (attempted * 2); }

// What each category keeps, read off the counts: serves in and out, aces,
// points, then made and attempted for receptions, blocks, kills, dinks, digs.
using Measure = int (*)(const Counts&);
// Serve attempts are serves in plus serves out.
int serves(const Counts& t) { return t[0] + t[1]; }
const Measure serveAttempts = [](const Counts& t) { return serves(t); };
// One made of 80 attempts gives (2000 + 80) / 160 = 13 thousandths.
const Measure servePct = [](const Counts& t) { return percent(t[0], serves(t)); };
const Measure aces = [](const Counts& t) { return t[2]; };
const Measure acePct = [](const Counts& t) { return percent(t[2], serves(t)); };
const Measure points = [](const Counts& t) { return t[3]; };
const Measure receptions = [](const Counts& t) { return t[4]; };
const Measure receptionPct = [](const Counts& t) { return percent(t[4], t[5]); };
const Measure blocks = [](const Counts& t) { return t[6]; };
const Measure blockPct = [](const Counts& t) { return percent(t[6], t[7]); };
const Measure kills = [](const Counts& t) { return t[8]; };
const Measure killPct = [](const Counts& t) { return percent(t[8], t[9]); };
const Measure dinks = [](const Counts& t) { return t[10]; };
const Measure dinkPct = [](const Counts& t) { return percent(t[10], t[11]); };
const Measure digs = [](const Counts& t) { return t[12]; };
const Measure digPct = [](const Counts& t) { return percent(t[12], t[13]); };

// Index 8 is kills, the category the delete test reads; points are last here but fifth in the
// lifetime order.
const std::array<Measure, 15> yearToDateMeasures = {serveAttempts, servePct,   aces,   acePct,     receptions,
                                                    receptionPct,  blocks,     blockPct, kills,    killPct,
                                                    dinks,         dinkPct,    digs,   digPct,     points};
// Each twice in the lifetime table: the career category, then the season one.
const std::array<Measure, 15> lifetimeMeasures = {serveAttempts, servePct, aces,  acePct,  points,
                                                  receptions,    receptionPct, blocks, blockPct, kills,
                                                  killPct,       dinks,    dinkPct, digs,   digPct};

}  // namespace

// Year to date: the current season's totals. Lifetime: the career totals in
// the odd categories, each season's own non-zero totals in the even ones.
void RecordsModel::update(const std::string& id, const std::string& name, const std::vector<MatchLine>& matches,
                          int season, const std::string& label) {
    // all feeds the career totals, current the year to date, and seasons each season's own totals.
    std::vector<const MatchLine*> all, current;
    std::map<int, std::vector<const MatchLine*>> seasons;
    for (const MatchLine& m : matches) {
        all.push_back(&m);
        seasons[m.season].push_back(&m);
        if (m.season == season) current.push_back(&m);
    }
    // Year to date offers even a zero total, with an empty label.
    for (size_t c = 0; c < yearToDate_.size(); ++c) {
        removeHolder(yearToDate_[c], id);
        offer(yearToDate_[c], {id, name, "", yearToDateMeasures[c](sumOf(current))});
    }
    for (size_t c = 0; c < lifetime_.size(); ++c) {
        removeHolder(lifetime_[c], id);
        // Lifetime categories come in pairs, so c / 2 picks the measure: 0 and 1 both use serve
        // attempts.
        const Measure measure = lifetimeMeasures[c / 2];
        // Even indices take the career total under label; odd ones take each season's non-zero
        // total under seasonLabel of that season.
        if (c % 2 == 0) {
            offer(lifetime_[c], {id, name, label, measure(sumOf(all))});
            continue;
        }
        for (const auto& [s, list] : seasons)
            if (int v = measure(sumOf(list)); v != 0) offer(lifetime_[c], {id, name, seasonLabel(s), v});
    }
}

std::vector<uint8_t> RecordsModel::yearToDateFile() const { return fileOf(yearToDate_, RecordTableKind::yearToDate); }
std::vector<uint8_t> RecordsModel::lifetimeFile() const { return fileOf(lifetime_, RecordTableKind::lifetime); }

}  // namespace ct::test
