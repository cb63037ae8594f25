// The product's name and version, as the title screen, the printouts and
// --version give them.
#pragma once

#include <string_view>

namespace ct {

constexpr std::string_view productTitle = " THE COURT-TALLY SERIES -- Volume 2 (Volleyball)";
// The build's version: the project version of the build files.
constexpr std::string_view productVersion = CT_VERSION;

}  // namespace ct
