/*
 * Holds the installed machine behind a file-local pointer, which platform() refuses while it is
 * null; also builds the printer port on first use and converts std::tm fields.
 */
#include "platform/platform.h"

#include <ctime>
#include <stdexcept>

namespace ct {

namespace {
Platform* current = nullptr;
}

Platform& platform() {
    if (current == nullptr) throw std::logic_error("no platform installed");
    return *current;
}

void setPlatform(Platform* machine) { current = machine; }

PrinterPort& Platform::printer() {
    if (!printer_) printer_ = printerPortFromEnvironment();
    return *printer_;
}

DateTime dateTimeOf(const std::tm& t, int hundredths) {
    DateTime d;
    // std::tm counts years from 1900 and months from 0.
    d.year = t.tm_year + 1900;
    d.month = t.tm_mon + 1;
    d.day = t.tm_mday;
    d.dayOfWeek = t.tm_wday;
    d.hour = t.tm_hour;
    d.minute = t.tm_min;
    d.second = t.tm_sec;
    d.hundredths = hundredths;
    return d;
}

}  // namespace ct
