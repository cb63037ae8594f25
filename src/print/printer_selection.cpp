#include "print/printer_selection.h"

namespace ct {

void selectPrinter() {}

}  // namespace ct
