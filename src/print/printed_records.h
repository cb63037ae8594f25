// Printed team records and roster.
#pragma once

namespace ct {

void printYearToDateRecords();
void printLifetimeRecords();
void printRoster();

}  // namespace ct
