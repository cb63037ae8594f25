// Printed match histories and season summary.
#pragma once

#include "data/team.h"

namespace ct {

struct Printer;

void printMatchHistories(Team& team, Printer& printer);
void printSeasonSummary(Team& team, Printer& printer);

}  // namespace ct
