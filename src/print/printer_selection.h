// The printer selection screens: vendor list, model list and the MAKE YOUR
// OWN screen, which write "PRT.FDF".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "print/printer_catalog.h"

namespace ct {

void selectPrinter();
// True when a new "PRT.FDF" was written.
bool selectModel(const VendorRecord& vendor);
bool makeOwnDefinition();

// Where list entry i (from 1) of either list is drawn.
int listColumn(int i);
int listRow(int i);
// The entry the cursor key moves to from i in a list of n entries.
int moveInList(int i, int n, uint8_t scanCode);
// Shows a failure of the printer files and waits for a key.
void showPrinterFileProblem(const std::string& text);
// Writes the 48-byte definition as "PRT.FDF" and loads it.
void savePrinterDefinition(const std::vector<uint8_t>& definition);

}  // namespace ct
