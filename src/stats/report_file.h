// The report file "Output.XXX" through which long reports reach the screen:
// written line by line, read back into the list picker's tables, paged,
// then deleted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace ct {

constexpr std::string_view reportFileName = "Output.XXX";
constexpr int64_t reportSlotBytes = 133;  // one body line in memory

struct ReportFileState {
    DosFile file;
    std::string pending;      // lines written since the file was created
    int64_t freeMemory = -1;  // largest free block; negative: always enough
};
extern ReportFileState reportFile;

// Creates the file anew; a refusal ends on the fatal-error screen.
void createReportFile();
void writeReportLine(std::string_view line);
void closeReportFile();
// Reads the closed file back: the heading lines, then bodyLines body lines.
// When memory is short it shows the message, waits for a key and returns
// false with nothing read.
bool readReportBack(int bodyLines, int64_t reserve, std::string_view message);
// The lines of the closed file, each cut at the report line capacity.
std::vector<std::string> reportFileLines();
// Closes and deletes the file and releases the tables read from it.
void discardReport();
// Pages the report read back; boxScore as pickFromList takes it.
void pageReport(int count, int slot, bool& boxScore);

}  // namespace ct
