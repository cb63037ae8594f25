#include "utility/colours.h"

namespace ct {

void changeColours() {}

}  // namespace ct
