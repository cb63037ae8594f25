// Printed match histories and season summary.
#pragma once

namespace ct {

void printMatchHistories();
void printSeasonSummary();

}  // namespace ct
