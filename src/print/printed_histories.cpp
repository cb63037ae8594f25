#include "print/printed_histories.h"

namespace ct {

void printMatchHistories() {}
void printSeasonSummary() {}

}  // namespace ct
