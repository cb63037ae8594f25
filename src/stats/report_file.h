// The report file "Output.XXX" through which long reports reach the screen:
// written line by line, read back into the list picker's tables, paged,
// then deleted.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/list_picker.h"
#include "platform/files.h"

namespace ct {

constexpr std::string_view reportFileName = "Output.XXX";
constexpr int64_t reportSlotBytes = 133;  // one body line in memory

// One report on its way to the screen, made by the screen that shows it.
struct ReportFile {
    DosFile file;
    std::string pending;  // lines written since the file was created
    PickerState picker;   // the lines read back
};

// Creates the file anew; a refusal ends on the fatal-error screen.
void createReportFile(ReportFile& report);
void writeReportLine(ReportFile& report, std::string_view line);
void closeReportFile(ReportFile& report);
// Reads the closed file back: the heading lines, then bodyLines body lines.
// When memory is short it shows the message, waits for a key and returns
// false with nothing read.
bool readReportBack(ReportFile& report, int bodyLines, int64_t reserve, std::string_view message);
// The lines of the closed file, each cut at the report line capacity.
std::vector<std::string> reportFileLines();
// Closes and deletes the file and releases the tables read from it.
void discardReport(ReportFile& report);
// Pages the report read back as pickFromList does.
bool pageReport(ReportFile& report, int count, int slot, BoxScoreOffer offer = BoxScoreOffer::no);

}  // namespace ct
