#include "stats/report_file.h"

#include <algorithm>
#include <limits>
#include <new>
#include <vector>

#include "data/io_error.h"
#include "dialogs/list_picker.h"
#include "platform/platform.h"
#include "screen/draw.h"
#include "screen/keyboard.h"
#include "base/program.h"
#include "stats/report_lines.h"

namespace ct {

ReportFileState reportFile;

namespace {

constexpr int maxPageRows = 17;

int64_t largestFreeBlock() {
    return reportFile.freeMemory < 0 ? std::numeric_limits<int64_t>::max() / 2 : reportFile.freeMemory;
}

// Splits the file's text at its line ends (a CR right before the LF goes
// with it); a longer line keeps 132 characters.
std::vector<std::string> linesOf(const std::vector<uint8_t>& bytes) {
    std::vector<std::string> lines;
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line.substr(0, reportLineCapacity));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

void fillTables(std::vector<std::string> lines, int bodyLines) {
    picker.headings.clear();
    size_t headings = std::min<size_t>(reportHeadingCount, lines.size());
    picker.headings.assign(lines.begin(), lines.begin() + static_cast<long>(headings));
    picker.body.assign(static_cast<size_t>(bodyLines), std::string());
    for (size_t i = headings, slot = 0; i < lines.size() && slot < picker.body.size(); ++i, ++slot)
        picker.body[slot] = std::move(lines[i]);
}

bool memoryShort(std::string_view message) {
    showMessageBox(message);
    readWholeKey();
    return false;
}

}  // namespace

void createReportFile() {
    reportFile.pending.clear();
    if (int code = platform().files().create(std::string(reportFileName), reportFile.file)) CT_FAIL(code);
}

void writeReportLine(std::string_view line) {
    reportFile.pending.append(line);
    reportFile.pending.append("\r\n");
}

// The lines are gathered in memory and written in one go; a retry after a
// full disk writes the whole file again.
void closeReportFile() {
    if (!reportFile.file.isOpen()) return;
    Files& files = platform().files();
    std::string text;
    text.swap(reportFile.pending);
    for (;;) {
        int code = files.write(reportFile.file, text.data(), text.size());
        int closed = files.close(reportFile.file);
        if (code == io::ok) code = closed;
        if (code == io::ok) return;
        reportIoError(code);
        if (int created = files.create(std::string(reportFileName), reportFile.file)) CT_FAIL(created);
    }
}

bool readReportBack(int bodyLines, int64_t reserve, std::string_view message) {
    bodyLines = std::max(bodyLines, 0);
    if (largestFreeBlock() - reserve < reportSlotBytes * bodyLines) return memoryShort(message);
    std::vector<uint8_t> bytes;
    if (int code = platform().files().readAll(std::string(reportFileName), bytes)) CT_FAIL(code);
    try {
        fillTables(linesOf(bytes), bodyLines);
    } catch (const std::bad_alloc&) {
        picker.body = {};
        return memoryShort(message);
    }
    return true;
}

std::vector<std::string> reportFileLines() {
    std::vector<uint8_t> bytes;
    if (int code = platform().files().readAll(std::string(reportFileName), bytes)) CT_FAIL(code);
    return linesOf(bytes);
}

void discardReport() {
    if (reportFile.file.isOpen()) platform().files().close(reportFile.file);
    reportFile.pending.clear();
    platform().files().erase(std::string(reportFileName));
    picker.body = {};
    picker.headings = {};
}

void pageReport(int count, int slot, bool& boxScore) {
    picker.currentLine = 1;
    picker.offset = 1;
    keys.lastKey = ' ';
    pickFromList(std::min(maxPageRows, count), count, slot, boxScore);
}

}  // namespace ct
