// Pages rendered by one headless Chromium for the whole test program, driven
// over the DevTools protocol on a pipe: starting the browser costs seconds,
// a page in a fresh tab a fraction of that.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ct::test {

// The headless browser of the report tests; empty when none is installed.
std::string browserPath();

struct Viewport {
    int width = 800;
    int height = 600;
    double scale = 1;  // device pixels to a CSS pixel, as --force-device-scale-factor
    bool hideScrollbars = false;
};

class BrowserTab;

// A page loaded in a tab of its own, with storage shared with no other tab.
// Every call gives an empty text on success, otherwise what went wrong with
// the browser's last log lines; a call after a failure fails too.
class BrowserPage {
public:
    // Opens the address and waits for its load event, within the time limit
    // (for the opening and for each call after it).
    BrowserPage(const std::string& url, const Viewport& viewport, int timeoutSeconds = 120);
    ~BrowserPage();
    BrowserPage(const BrowserPage&) = delete;
    BrowserPage& operator=(const BrowserPage&) = delete;

    // Why the page did not load, or empty.
    const std::string& problem() const { return problem_; }

    // What the page told the console, threw uncaught or the browser logged
    // for it (a missing file, say), one a line, so far.
    std::vector<std::string> console();

    std::string screenshot(std::vector<uint8_t>& png);
    // Letter paper, no header or footer: as --print-to-pdf prints.
    std::string printToPdf(std::vector<uint8_t>& pdf);
    // The expression's value as text (a string as it is, anything else as JSON).
    std::string evaluate(const std::string& expression, std::string& value);

private:
    std::unique_ptr<BrowserTab> tab_;
    std::string problem_;
};

}  // namespace ct::test
