/*
 * Reads terminfo string capabilities through the low-level setupterm, tigetstr and tputs calls.
 * fullScreenCapable loads the terminal description just long enough to test for cursor addressing
 * and then frees it. expand relies on a terminal already being set up, and it gathers the tputs
 * output into one string through a file-scope pointer that is set only for that call.
 */
#include "platform/terminfo.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace ct::terminfo {

namespace {

// tigetstr gives null for a capability the terminal lacks and (char*)-1 for a name that is not a
// string capability, so both count as absent.
bool present(const char* text) { return text != nullptr && text != reinterpret_cast<char*>(-1); }

// tputs hands out one character at a time and takes no context.
std::string* expansion = nullptr;

int collect(int c) {
    expansion->push_back(static_cast<char>(c));
    return c;
}

}  // namespace

bool fullScreenCapable() {
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return false;
    bool capable = present(tigetstr("cup"));
    del_curterm(cur_term);
    return capable;
}

std::string expand(std::initializer_list<const char*> names) {
    std::string text;
    expansion = &text;
    for (const char* name : names) {
        const char* value = tigetstr(name);
        if (present(value)) tputs(value, 1, collect);
    }
    expansion = nullptr;
    return text;
}

}  // namespace ct::terminfo
