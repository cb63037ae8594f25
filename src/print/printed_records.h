// Printed team records and roster.
#pragma once

#include "data/team.h"

namespace ct {

struct Printer;

void printYearToDateRecords(Team& team, Printer& printer);
void printLifetimeRecords(Team& team, Printer& printer);
void printRoster(Team& team, Printer& printer);

}  // namespace ct
