// Shared pieces of the printout tests: a data folder whose printer is a
// file, players with matches, and the two printer definitions.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/match_record.h"
#include "data/team.h"
#include "print/printer.h"
#include "support/fixtures.h"
#include "support/harness.h"

namespace ct::test {

// ESC/P-like codes, one of each so every control string shows in the output.
inline PrinterDefinition codedPrinter() {
    return {"<I>", "<i>", "<E>", "<e>", "<P>", "<C>"};
}

struct PrintBench {
    explicit PrintBench(bool coded = false) {
        h.machine.setPrinter(makePrinterPort("file:" + h.path("out.prn")));
        if (coded) printer.definition = codedPrinter();
    }
    std::string printed() const {
        auto bytes = h.readFile("out.prn");
        return {bytes.begin(), bytes.end()};
    }
    Harness h;
    Team& team = h.team;
    Printer printer;
};

inline MatchRecord match(const std::string& date, const std::string& opponent, int season, std::vector<int> figures) {
    MatchRecord m;
    m.date.assign(date);
    m.opponent.assign(opponent);
    m.season = static_cast<uint8_t>(season);
    // games, then the fifteen statistics in record order
    m.games = static_cast<uint8_t>(figures.empty() ? 0 : figures[0]);
    for (size_t i = 1; i < figures.size() && i <= 15; ++i) statisticByte(m, static_cast<int>(i) - 1) = static_cast<uint8_t>(figures[i]);
    return m;
}


// Splits a printout at its form feeds.
inline std::vector<std::string> pagesOf(const std::string& text) {
    std::vector<std::string> pages(1);
    for (char c : text) {
        if (c == '\f')
            pages.emplace_back();
        else
            pages.back() += c;
    }
    return pages;
}

inline int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

}  // namespace ct::test
