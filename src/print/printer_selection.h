// The printer selection screens: vendor list, model list and the MAKE YOUR
// OWN screen, which write "PRT.FDF".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "print/printer_catalog.h"
#include "print/printer_definition.h"

namespace ct {

// A printer chosen from the lists or made by hand is written to "PRT.FDF"
// and becomes the definition.
void selectPrinter(PrinterDefinition& definition);
// True when a new "PRT.FDF" was written.
bool makeOwnDefinition(PrinterDefinition& definition);

// Where list entry i (from 1) of either list is drawn.
int listColumn(int i);
int listRow(int i);
// The entry the cursor key moves to from i in a list of n entries.
int moveInList(int i, int n, uint8_t scanCode);
// Writes the 48 bytes as "PRT.FDF" and loads them into the definition.
void savePrinterDefinition(PrinterDefinition& definition, const std::vector<uint8_t>& bytes);

}  // namespace ct
