// The colour settings.
#pragma once

namespace ct {

void changeColours();

}  // namespace ct
