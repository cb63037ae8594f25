#include "stats/statistics_review.h"

namespace ct {

void reviewStatistics() {}

}  // namespace ct
