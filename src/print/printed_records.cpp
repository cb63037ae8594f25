#include "print/printed_records.h"

namespace ct {

void printYearToDateRecords() {}
void printLifetimeRecords() {}
void printRoster() {}

}  // namespace ct
