#include "print/printed_statistics.h"

namespace ct {

void printIndividualStatistics() {}

}  // namespace ct
