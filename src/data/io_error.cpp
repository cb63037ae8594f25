/*
 * Maps DOS result codes to their texts through a fixed table. Each entry holds the ERROR dialog
 * message and, for some codes, the lines of the fatal-error screen. dosErrorText scans the table
 * in order, and ioErrorMessage reduces its result to the message alone, empty for an unknown code.
 */
#include "data/io_error.h"

#include <string>
#include <vector>

namespace ct {

namespace {

// Each code appears once. Only codes 4 and 155 carry their own fatal-screen lines; every other
// entry leaves them empty.
const std::vector<DosErrorText> dosErrors = {
    {1, "Invalid function number"},
    {2, "File not found"},
    {3, "Path not found"},
    {4, "Too many open files", {" (Too many open files)", "", " * Your CONFIG.SYS file must have FILES=15", "   or greater"}},
    {5, "File access denied"},
    {6, "Invalid file handle"},
    {12, "Invalid file access code"},
    {15, "Invalid drive number"},
    {16, "Cannot remove current directory"},
    {17, "Cannot rename across drives"},
    {100, "Disk read error"},
    {101, "Disk write error"},
    {102, "File not assigned"},
    {103, "File not open"},
    {104, "File not open for input"},
    {105, "File not open for output"},
    {106, "Invalid numeric format"},
    {150, "Disk is write-protected"},
    {151, "Unknown unit"},
    {152, "Drive not ready"},
    {153, "Unknown command"},
    {154, "CRC error in data"},
    {155, "Bad drive request structure length", {" (Bad drive request structure", "                length)"}},
    {156, "Disk seek error"},
    {157, "Unknown media type"},
    {158, "Sector not found"},
    {159, "Printer out of paper"},
    {160, "Device write fault"},
    {161, "Device read fault"},
    {162, "Hardware failure"},
    {201, "Range-check error"},
};

}  // namespace

// The returned pointer refers to an entry of this static table, so it stays valid for the
// program's life.
const DosErrorText* dosErrorText(int code) {
    for (const auto& e : dosErrors)
        if (e.code == code) return &e;
    return nullptr;
}

// An unknown code yields an empty view rather than a null pointer.
std::string_view ioErrorMessage(int code) {
    const DosErrorText* e = dosErrorText(code);
    return e ? e->message : std::string_view();
}

}  // namespace ct
