// A strict reading of the pages the program writes: every element closed in
// order, void elements left open, attributes quoted, no stray '<' or '&'.
// Returns what is wrong, empty for a sound page.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace ct::test {

// Scans the page once from after the doctype, alternating between a run of text and the tag that
// ends it. Text is checked for entities and each tag for balanced quotes. Tag names go on a stack
// of open elements that each closing tag must pop in order, and the first problem found is
// returned at once.
inline std::string htmlProblem(std::string_view html) {
    constexpr std::array<std::string_view, 6> voidElements = {"meta", "br", "hr", "img", "link", "input"};
    constexpr std::string_view doctype = "<!DOCTYPE html>";
    if (html.substr(0, doctype.size()) != doctype) return "no doctype";
    std::vector<std::string> open;
    size_t at = doctype.size();
    while (at < html.size()) {
        // Inside <style> the text is raw: only the next </style> ends it, and its content skips
        // the & check.
        const bool rawText = !open.empty() && open.back() == "style";
        size_t lt = html.find(rawText ? "</style>" : "<", at);
        if (rawText && lt == std::string_view::npos) return "<style> not closed";
        std::string_view text = rawText ? std::string_view() : html.substr(at, lt == std::string_view::npos ? std::string_view::npos : lt - at);
        for (size_t amp = text.find('&'); amp != std::string_view::npos; amp = text.find('&', amp + 1)) {
            size_t semi = text.find(';', amp);
            // An & counts as an entity only when a ';' follows within eight characters, as in
            // "&amp;" where the gap is 4.
            if (semi == std::string_view::npos || semi - amp > 8) return "a bare & in \"" + std::string(text) + "\"";
        }
        if (lt == std::string_view::npos) break;
        size_t gt = html.find('>', lt);
        if (gt == std::string_view::npos) return "a tag not ended";
        std::string_view tag = html.substr(lt + 1, gt - lt - 1);
        if (std::count(tag.begin(), tag.end(), '"') % 2 != 0 || tag.find('<') != std::string_view::npos)
            return "a broken tag <" + std::string(tag) + ">";
        bool closing = !tag.empty() && tag[0] == '/';
        std::string name(tag.substr(closing ? 1 : 0, tag.find_first_of(" />", closing ? 1 : 0) - (closing ? 1 : 0)));
        if (name.empty()) return "an empty tag name";
        // Reached only with a non-empty tag, since an empty one leaves the name empty and returns
        // above; <br/> and any other self-closed tag are never pushed.
        bool selfClosed = tag.back() == '/';
        if (closing) {
            if (open.empty() || open.back() != name)
                return "</" + name + "> closes <" + (open.empty() ? std::string("nothing") : open.back()) + ">";
            open.pop_back();
        } else if (!selfClosed && std::find(voidElements.begin(), voidElements.end(), name) == voidElements.end()) {
            open.push_back(name);
        }
        at = gt + 1;
    }
    return open.empty() ? "" : "<" + open.back() + "> not closed";
}

}  // namespace ct::test
