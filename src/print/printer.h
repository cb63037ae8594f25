// The printer of the run: its control strings, the print range kept between
// printouts and the channel of the job being printed.
#pragma once

#include "print/print_range.h"
#include "print/printer_channel.h"
#include "print/printer_definition.h"

namespace ct {

struct Printer {
    PrinterDefinition definition;
    PrintRange range;
    PrinterChannel channel;
};

}  // namespace ct
