#include "records/records_review.h"

namespace ct {

void reviewYearToDateRecords() {}
void reviewLifetimeRecords() {}

}  // namespace ct
