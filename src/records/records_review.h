// The records reviews and the deletion editor.
#pragma once

namespace ct {

void reviewYearToDateRecords();
void reviewLifetimeRecords();

}  // namespace ct
