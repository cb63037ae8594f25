/*
 * Renders report charts as inline SVG strings, a per-match ratio chart and a bar chart of leaders,
 * and supplies the HTML escaping and thousandths formatting that the pages share. A ratio chart is
 * an outer SVG holding the axis, scale, grid, match labels and season names in pixels. Inside it
 * sits a nested SVG whose viewBox spans the match indexes across and the scale in thousandths
 * down; it is stretched to the plot without keeping proportions and holds the season line, season
 * starts, data line and markers. ratioChartSvg settles the top of the scale first, and every part
 * that places a value by height takes that top from it.
 */
#include "web/report_charts.h"

#include <algorithm>
#include <cstdio>

namespace ct {

namespace {

// Total height of a ratio chart; season names sit 4 pixels above its bottom.
constexpr int chartHeight = 140;
constexpr int plotLeft = 40;
constexpr int plotTop = 10;
// The room beside and below the plot for the scale and the labels.
constexpr int plotMargin = 50;
// The plot runs from y 10 to y 105, and match labels sit 12 pixels lower, at y 117.
constexpr int plotHeight = 95;
// Markers only where they stay apart.
constexpr size_t markerLimit = 40;
// The axis labels' estimated width per character (11-pixel type, which
// prints legibly) and the gap between them.
constexpr int tickCharWidth = 7;
constexpr int tickGap = 10;
// The scale is marked every quarter; a wider one in wider steps, so that
// there are never more than five marks above zero.
constexpr int gridStep = 250;
constexpr int gridMarks = 4;

// Each SVG is labelled by its title and description through the ids made from the chart id plus
// "-t" and "-d", so charts on one page need different ids.
std::string svgOpen(const std::string& id, int width, int height, const std::string& title, const std::string& desc) {
    std::string tid = id + "-t", did = id + "-d";
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" width=\"" + std::to_string(width) +
           "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " +
           std::to_string(height) + "\" aria-labelledby=\"" + tid + " " + did + "\"><title id=\"" + tid + "\">" +
           htmlEscape(title) + "</title><desc id=\"" + did + "\">" + htmlEscape(desc) + "</desc>";
}

std::string text(int x, int y, const std::string& anchor, const std::string& content) {
    return "<text x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" text-anchor=\"" + anchor + "\">" +
           htmlEscape(content) + "</text>";
}

// The data in its own coordinates: x the match index, y thousandths from the
// top of the scale, stretched over the plot area.
std::string ratioPath(const RatioChart& chart, int top) {
    std::string d;
    bool drawing = false;
    for (size_t i = 0; i < chart.points.size(); ++i) {
        // A match without a value breaks the line, and the next point starts a new subpath with M.
        // Example: values 500, none and 750 with top 1000 give "M0 500M2 250".
        if (!chart.points[i]) {
            drawing = false;
            continue;
        }
        d += drawing ? 'L' : 'M';
        // y is counted down from the top of the scale, so a higher ratio sits higher on the chart.
        d.append(std::to_string(i)).append(" ").append(std::to_string(top - *chart.points[i]));
        drawing = true;
    }
    return d;
}

std::string ratioMarkers(const RatioChart& chart, int top) {
    std::string marks;
    size_t shown = static_cast<size_t>(std::count_if(chart.points.begin(), chart.points.end(),
                                                     [](const std::optional<int>& p) { return p.has_value(); }));
    // With more than 40 matches holding values, no markers are drawn at all.
    if (shown > markerLimit) return marks;
    for (size_t i = 0; i < chart.points.size(); ++i)
        if (chart.points[i])
            marks += "<path d=\"M" + std::to_string(i) + " " + std::to_string(top - *chart.points[i]) + "h0\"/>";
    return marks;
}

std::string ratioDescription(const RatioChart& chart) {
    std::vector<int> values;
    for (const auto& p : chart.points)
        if (p) values.push_back(*p);
    // Example: "12 of 15 matches with attempts, from 0.250 to 0.800; season 0.512."
    std::string desc = std::to_string(values.size()) + " of " + std::to_string(chart.points.size()) +
                       " matches with attempts";
    if (values.empty()) return desc + ".";
    auto [low, high] = std::minmax_element(values.begin(), values.end());
    return desc + ", from " + thousandthsText(*low) + " to " + thousandthsText(*high) + "; season " +
           thousandthsText(chart.seasonThousandths) + ".";
}

// Gives a match's pixel position in whole numbers. Example: plotWidth 520, count 10 and index 3
// give 40 + 156 = 196.
int xOf(const RatioChart& chart, size_t index, int count) {
    return plotLeft + static_cast<int>(index) * chart.plotWidth / count;
}

// Holds a label's position, anchor and estimated horizontal extent so that overlaps can be tested
// before any text is written; label points into the chart's labels.
struct Tick {
    int x;
    const char* anchor;
    int left, right;  // the estimated extent of its text
    const std::string* label;
};

Tick tickAt(int x, const char* anchor, const std::string& label) {
    const int width = static_cast<int>(label.size()) * tickCharWidth;
    // Only the anchor's first letter is checked: a start label extends right from x, an end label
    // extends left, and any other label is centred.
    const int left = anchor[0] == 's' ? x : anchor[0] == 'e' ? x - width : x - width / 2;
    return {x, anchor, left, left + width, &label};
}

// Labels evenly spread, the first and the last always, each clear of its
// neighbours by the gap.
std::string axisLabels(const RatioChart& chart) {
    // Only labels that have a matching point are considered.
    const size_t n = std::min(chart.labels.size(), chart.points.size());
    if (n == 0) return "";
    size_t longest = 1;
    for (size_t i = 0; i < n; ++i) longest = std::max(longest, chart.labels[i].size());
    const int room = static_cast<int>(longest) * tickCharWidth + tickGap;
    const size_t width = static_cast<size_t>(std::max(chart.plotWidth, 1));
    // step is how many matches one label's room spans. Example: a longest label of 10 characters
    // gives room 80, and with 41 labels over 520 pixels, 80 × 40 / 520 = 6, so every sixth label
    // is tried.
    const size_t step = std::max(static_cast<size_t>(room) * (n - 1) / width, size_t{1});
    // count is at least 1, so xOf never divides by zero for a single match.
    const int count = std::max(static_cast<int>(chart.points.size()) - 1, 1);
    std::vector<Tick> ticks = {tickAt(plotLeft, "start", chart.labels[0])};
    for (size_t i = step; i + 1 < n; i += step) {
        Tick t = tickAt(xOf(chart, i, count), "middle", chart.labels[i]);
        // A candidate is dropped when it would come within the gap of the last label kept, so
        // labels can end up further apart than step.
        if (t.left >= ticks.back().right + tickGap) ticks.push_back(t);
    }
    if (n > 1) {
        Tick last = tickAt(xOf(chart, n - 1, count), "end", chart.labels[n - 1]);
        while (ticks.size() > 1 && ticks.back().right + tickGap > last.left) ticks.pop_back();
        if (ticks.back().right + tickGap <= last.left) ticks.push_back(last);
    }
    const int y = plotTop + plotHeight + 12;
    std::string svg = "<g class=\"ticks\">";
    for (const Tick& t : ticks) svg += text(t.x, y, t.anchor, *t.label);
    return svg + "</g>";
}

// Every season's line is drawn; its name only where it clears the one before.
std::string seasonNames(const RatioChart& chart, int count) {
    std::string names;
    int clear = 0;
    for (const RatioChart::Start& s : chart.starts) {
        // Names start 2 pixels right of their season's line; clear is where the previous name's
        // estimated text ends, plus half the gap.
        int x = xOf(chart, s.index, count) + 2;
        if (x < clear) continue;
        names += text(x, chartHeight - 4, "start", s.name);
        clear = x + static_cast<int>(s.name.size()) * tickCharWidth + tickGap / 2;
    }
    return names.empty() ? names : "<g class=\"ticks\">" + names + "</g>";
}

// The step is 250 times the number of whole thousands needed to reach top, so the rounded-up top
// spans at most four steps. Example: top 1800 gives step 500 and a scale to 2000; top 1000 gives
// step 250.
int scaleStep(int top) { return gridStep * ((top + gridStep * gridMarks - 1) / (gridStep * gridMarks)); }

// A line and a label at every step of the scale, the top one included.
std::string scaleMarks(const RatioChart& chart, int top, int step) {
    std::string grid = "<g class=\"grid\">", labels;
    for (int value = 0; value <= top; value += step) {
        // value is widened to 64 bits before the multiply. Value 0 lands on the axis at y 105, and
        // value top lands at y 10.
        const int y = plotTop + plotHeight - static_cast<int>(static_cast<int64_t>(value) * plotHeight / top);
        // No grid line is drawn at zero, where the axis already runs.
        if (value > 0)
            grid += "<path d=\"M" + std::to_string(plotLeft) + " " + std::to_string(y) + "h" +
                    std::to_string(chart.plotWidth) + "\"/>";
        labels += text(plotLeft - 4, y + 4, "end", thousandthsText(value));
    }
    return grid + "</g>" + labels;
}

}  // namespace

// Escapes the five characters that matter in element text and in quoted attribute values, so the
// result fits in either.
std::string htmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string thousandthsText(int value) {
    char text[24];
    // The sign is printed apart from the magnitude: 1234 gives "1.234" and -5 gives "-0.005".
    std::snprintf(text, sizeof text, "%s%d.%03d", value < 0 ? "-" : "", std::abs(value) / 1000, std::abs(value) % 1000);
    return text;
}

std::string ratioChartSvg(const RatioChart& chart) {
    // The scale reaches at least 1.000 and rises to cover the largest value.
    int top = 1000;
    for (const auto& p : chart.points)
        if (p) top = std::max(top, *p);
    const int step = scaleStep(top);
    // Rounds top up to a whole step: 1800 with step 500 becomes 2000.
    top = (top + step - 1) / step * step;
    // count is the width of the inner viewBox, at least 1 so that a single match still has a
    // width.
    int count = std::max<int>(static_cast<int>(chart.points.size()) - 1, 1);
    std::string svg = svgOpen(chart.id, chart.plotWidth + plotMargin, chartHeight, chart.title + ", match by match",
                              ratioDescription(chart));
    svg += "<g class=\"axis\">";
    // The axis runs down the left edge of the plot and then along its bottom.
    svg += "<path d=\"M" + std::to_string(plotLeft) + " " + std::to_string(plotTop) + "v" + std::to_string(plotHeight) +
           "h" + std::to_string(chart.plotWidth) + "\"/>";
    svg += scaleMarks(chart, top, step);
    svg += axisLabels(chart) + seasonNames(chart, count) + "</g>";
    // The data keeps whole numbers: the inner scale stretches them.
    svg += "<svg x=\"" + std::to_string(plotLeft) + "\" y=\"" + std::to_string(plotTop) + "\" width=\"" +
           std::to_string(chart.plotWidth) + "\" height=\"" + std::to_string(plotHeight) + "\" viewBox=\"0 0 " +
           std::to_string(count) + " " + std::to_string(top) + "\" preserveAspectRatio=\"none\" overflow=\"visible\">";
    // The season figure is one horizontal line across all matches, in inner coordinates.
    svg += "<path class=\"season\" d=\"M0 " + std::to_string(top - chart.seasonThousandths) + "H" +
           std::to_string(count) + "\"/>";
    // A start at index 0 draws no line because it lies on the left axis.
    for (const RatioChart::Start& s : chart.starts)
        if (s.index > 0)
            svg += "<path class=\"start\" d=\"M" + std::to_string(s.index) + " 0V" + std::to_string(top) + "\"/>";
    // The chart colour is the stroke of the group that holds both the line and the markers.
    svg += "<g stroke=\"" + chart.colour + "\"><path class=\"line\" d=\"" + ratioPath(chart, top) + "\"/>" +
           "<g class=\"marks\">" + ratioMarkers(chart, top) + "</g></g>";
    return svg + "</svg></svg>";
}

// Draws one labelled bar per leader, scaled against the largest value, with an optional last row
// for further players tied with the last leader shown.
std::string leaderChartSvg(const LeaderChart& chart) {
    constexpr int rowHeight = 18, labelWidth = 150, barWidth = 110;
    // The extra row appears only when there are leaders and moreTied is positive, and it repeats
    // the last leader's value, for example "and 3 more with 12".
    const std::string more = chart.moreTied > 0 && !chart.leaders.empty()
                                 ? "and " + std::to_string(chart.moreTied) + " more with " +
                                       std::to_string(chart.leaders.back().value)
                                 : "";
    // At least one row of height is kept even with no leaders, plus one for the extra row: three
    // leaders and an extra row give 4 × 18 + 24 = 96 pixels.
    int rows = std::max<int>(static_cast<int>(chart.leaders.size()), 1) + (more.empty() ? 0 : 1);
    int height = rows * rowHeight + 24;
    // best starts at 1, so the bar scaling below never divides by zero.
    int best = 1;
    std::string desc;
    for (const Leader& l : chart.leaders) {
        best = std::max(best, l.value);
        desc += (desc.empty() ? "" : "; ") + l.name + " " + std::to_string(l.value);
    }
    if (!more.empty()) desc += "; " + more;
    // The chart is 300 pixels wide: 150 for labels, 110 for bars and 40 for the value text.
    std::string svg = svgOpen(chart.id, labelWidth + barWidth + 40, height, chart.title + " leaders",
                              desc.empty() ? "No player has any." : desc + ".");
    svg += "<g class=\"axis\">" + text(0, 14, "start", chart.title) + "</g>";
    int y = 22;
    for (const Leader& l : chart.leaders) {
        // Example: best 20 and value 5 give 5 × 110 / 20 = 27 pixels; a value of 0 still gets a
        // 1-pixel bar.
        int width = std::max(1, l.value * barWidth / best);
        svg += text(labelWidth - 6, y + 12, "end", l.name);
        svg += "<rect x=\"" + std::to_string(labelWidth) + "\" y=\"" + std::to_string(y + 2) + "\" width=\"" +
               std::to_string(width) + "\" height=\"" + std::to_string(rowHeight - 5) + "\" fill=\"" + chart.colour +
               "\"/>";
        // The value is written 4 pixels past the end of its bar.
        svg += text(labelWidth + width + 4, y + 12, "start", std::to_string(l.value));
        y += rowHeight;
    }
    if (!more.empty()) svg += text(labelWidth - 6, y + 12, "end", more);
    return svg + "</svg>";
}

}  // namespace ct
