/*
 * Carries a long report to the screen through a file. createReportFile empties the pending text
 * and creates the file, writeReportLine appends CRLF-ended lines in memory, and closeReportFile
 * writes them in one go and closes the file. readReportBack then splits the file into the picker's
 * headings and body, pageReport shows them, and discardReport closes, erases and resets
 * everything. Reading before closing finds none of the pending lines on disk.
 */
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
#include "dialogs/file_errors.h"

namespace ct {

namespace {

// A page shows at most 17 rows, or fewer for a shorter report.
constexpr int maxPageRows = 17;

// Splits the file's text at its line ends (a CR right before the LF goes
// with it); a longer line keeps 132 characters.
std::vector<std::string> linesOf(const std::vector<uint8_t>& bytes) {
    std::vector<std::string> lines;
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // "ab\r\ncd\n" gives "ab" and "cd": the final LF leaves nothing after it, so no empty last
    // line is added.
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line.substr(0, reportLineCapacity));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

// Lines are taken by value so that the body can move them. The body always has exactly bodyLines
// entries: with 100 slots and 30 lines after the headings, 30 are filled and 70 stay empty, and
// lines beyond the count are dropped.
void fillTables(PickerState& picker, std::vector<std::string> lines, int bodyLines) {
    picker.headings.clear();
    size_t headings = std::min<size_t>(reportHeadingCount, lines.size());
    picker.headings.assign(lines.begin(), lines.begin() + static_cast<long>(headings));
    picker.body.assign(static_cast<size_t>(bodyLines), std::string());
    for (size_t i = headings, slot = 0; i < lines.size() && slot < picker.body.size(); ++i, ++slot)
        picker.body[slot] = std::move(lines[i]);
}

// Always false, so callers can return its result directly.
bool memoryShort(std::string_view message) {
    showMessageBox(message);
    readWholeKey();
    return false;
}

}  // namespace

void createReportFile(ReportFile& report) {
    report.pending.clear();
    if (int code = platform().files().create(std::string(reportFileName), report.file)) CT_FAIL(code);
}

void writeReportLine(ReportFile& report, std::string_view line) {
    report.pending.append(line);
    report.pending.append("\r\n");
}

// The lines are gathered in memory and written in one go; a retry after a
// full disk writes the whole file again.
void closeReportFile(ReportFile& report) {
    // Nothing is written when no file is open.
    if (!report.file.isOpen()) return;
    Files& files = platform().files();
    std::string text;
    // The swap leaves pending empty; the local copy stays whole for a retry.
    text.swap(report.pending);
    for (;;) {
        int code = files.write(report.file, text.data(), text.size());
        int closed = files.close(report.file);
        // A write error takes precedence; a close error counts only when the write succeeded.
        if (code == io::ok) code = closed;
        if (code == io::ok) return;
        // After the error is shown, the file is created anew and the whole text is written again,
        // until it succeeds or creation fails fatally.
        reportIoError(code);
        if (int created = files.create(std::string(reportFileName), report.file)) CT_FAIL(created);
    }
}

bool readReportBack(ReportFile& report, int bodyLines, int64_t reserve, std::string_view message) {
    // A negative count is treated as zero body lines.
    bodyLines = std::max(bodyLines, 0);
    // Checked before reading, so nothing is read on a shortage: 50 body lines need 6650 bytes
    // beyond the reserve.
    if (platform().largestFreeBlock() - reserve < reportSlotBytes * bodyLines) return memoryShort(message);
    std::vector<uint8_t> bytes;
    if (int code = platform().files().readAll(std::string(reportFileName), bytes)) CT_FAIL(code);
    try {
        fillTables(report.picker, linesOf(bytes), bodyLines);
    } catch (const std::bad_alloc&) {
        report.picker.body = {};
        return memoryShort(message);
    }
    return true;
}

std::vector<std::string> reportFileLines() {
    std::vector<uint8_t> bytes;
    if (int code = platform().files().readAll(std::string(reportFileName), bytes)) CT_FAIL(code);
    return linesOf(bytes);
}

void discardReport(ReportFile& report) {
    // A file still open is closed before it is erased.
    if (report.file.isOpen()) platform().files().close(report.file);
    report.pending.clear();
    platform().files().erase(std::string(reportFileName));
    report.picker = PickerState{};
}

bool pageReport(ReportFile& report, int count, int slot, BoxScoreOffer offer) {
    // Paging starts at the first line, at the top of the page.
    report.picker.currentLine = 1;
    report.picker.offset = 1;
    return pickFromList(report.picker, std::min(maxPageRows, count), count, slot, offer);
}

}  // namespace ct
