/*
 * Prints the box score lines, each cut to 80 characters, starting a new page after every 53 lines.
 * Every line or page break goes out through sendUnit, and a true result ends the printout at once.
 * After the last line, the last page is padded with blank lines, then finished with the title
 * footer and a form feed. boxScorePrinter captures the printer by reference, so the printer must
 * outlive the callable.
 */
#include "print/printed_box_score.h"

#include "print/printer.h"
#include "screen/draw.h"

namespace ct {

namespace {

constexpr int boxScorePageLines = 53;
constexpr size_t boxScoreLineWidth = 80;

}  // namespace

void printBoxScore(Printer& printer, const std::vector<std::string>& lines) {
    showMessageBox(" Printing Box Score... ");
    openPrinter(printer);
    int counter = 0;
    bool aborted = false;
    for (size_t i = 0; i < lines.size() && !aborted; ++i) {
        aborted = sendUnit(printer, [&] { printLine(printer, std::string_view(lines[i]).substr(0, boxScoreLineWidth)); });
        if (aborted || ++counter < boxScorePageLines) continue;
        counter = 0;
        aborted = sendUnit(printer, [&] {
            printText(printer, formFeed);
            printText(printer, lineEnd);
        });
    }
    if (!aborted)
        sendUnit(printer, [&] {
            // Pads by 54 − counter lines. For example, 20 lines on the last page get 34 blank
            // lines before the footer.
            printBlankLines(printer, boxScorePageLines + 1 - counter);
            printTitleFooter(printer);
            printText(printer, formFeed);
            printText(printer, lineEnd);
        });
    closePrinter(printer);
}

BoxScorePrinter boxScorePrinter(Printer& printer) {
    return [&printer](const std::vector<std::string>& lines) { printBoxScore(printer, lines); };
}

}  // namespace ct
