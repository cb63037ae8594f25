/*
 * Builds each team-records table from nothing. It starts with an empty table of the right kind and
 * offers every player's matches in roster order. The year-to-date table is limited to the given
 * season; the lifetime one is tagged with the current season's label, computed once.
 */
#include "team/rebuilt_records.h"

#include "data/setup.h"
#include "records/record_update.h"

namespace ct {

TeamRecordTable rebuiltYearToDate(const TeamFolder& team, int season) {
    TeamRecordTable table = emptyTeamRecordTable(RecordTableKind::yearToDate);
    for (const PlayerMatches& player : team.players)
        offerYearToDateTotals(table, player.matches, season, player.entry.id, player.entry.name);
    return table;
}

TeamRecordTable rebuiltLifetime(const TeamFolder& team) {
    TeamRecordTable table = emptyTeamRecordTable(RecordTableKind::lifetime);
    const std::string label = seasonLabel(team.currentSeason);
    for (const PlayerMatches& player : team.players)
        offerLifetimeTotals(table, player.matches, player.entry.id, player.entry.name, label);
    return table;
}

}  // namespace ct
