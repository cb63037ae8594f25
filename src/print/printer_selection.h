// The printer selection screens.
#pragma once

namespace ct {

void selectPrinter();

}  // namespace ct
