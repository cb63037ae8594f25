// The individual statistics review screen.
#pragma once

namespace ct {

void reviewStatistics();

}  // namespace ct
