// The MAIN, UTILITY and PRINTER menus and the title screen.
#pragma once

#include <vector>
#include <string_view>

#include "base/product.h"

namespace ct {

struct Session;

// A menu line: its text and the screen it opens, or the sub-menu.
using MenuAction = void (*)(Session& session);
enum class SubMenu { none, utility, printer };
struct MenuLine {
    std::string_view text;
    MenuAction run = nullptr;  // nullptr: a line whose screen is not there
    SubMenu opens = SubMenu::none;
};
struct MenuTable {
    std::string_view title;
    std::vector<MenuLine> lines;
    int count() const { return static_cast<int>(lines.size()); }
};
struct Menus {
    MenuTable main, utility, printer;
};

void showMenu(int& choice, const MenuTable& table, std::string_view exitWord);
// Runs the main menu's choice; false when it was QUIT (choice 0).
bool dispatchMainMenu(Session& session, const Menus& menus, int& choice);
void showTitle(bool wait, std::string_view title);

}  // namespace ct
