#include "print/printed_box_score.h"

#include "print/printer_channel.h"
#include "screen/draw.h"

namespace ct {

namespace {

constexpr int boxScorePageLines = 53;
constexpr size_t boxScoreLineWidth = 80;

}  // namespace

void printBoxScore(const std::vector<std::string>& lines) {
    showMessageBox(" Printing Box Score... ");
    openPrinter();
    int counter = 0;
    bool aborted = false;
    for (size_t i = 0; i < lines.size() && !aborted; ++i) {
        aborted = sendUnit([&] { printLine(std::string_view(lines[i]).substr(0, boxScoreLineWidth)); });
        if (aborted || ++counter < boxScorePageLines) continue;
        counter = 0;
        aborted = sendUnit([] {
            printText(formFeed);
            printText(lineEnd);
        });
    }
    if (!aborted)
        sendUnit([&] {
            printBlankLines(boxScorePageLines + 1 - counter);
            printTitleFooter();
            printText(formFeed);
            printText(lineEnd);
        });
    closePrinter();
}

}  // namespace ct
