#include "entry/entry_screen.h"

namespace ct {

void enterMatchStatistics() {}

}  // namespace ct
