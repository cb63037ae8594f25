// Printed individual statistics.
#pragma once

namespace ct {

void printIndividualStatistics();

}  // namespace ct
