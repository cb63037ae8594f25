// The MAIN, UTILITY and PRINTER menus and the title screen.
#pragma once

#include <array>
#include <string_view>

#include "base/product.h"

namespace ct {

struct MenuTable {
    std::string_view title;
    int count;
    std::array<std::string_view, 8> items;
};

extern const MenuTable mainMenu;
extern const MenuTable utilityMenu;
extern const MenuTable printerMenu;

void showMenu(int& choice, const MenuTable& table, std::string_view exitWord);
void dispatchMainMenu(int& choice);
void showTitle(bool wait, std::string_view title);

// A screen reached from a menu line; nullptr while the screen is not built.
using MenuAction = void (*)();
struct MenuActions {
    std::array<MenuAction, 7> main{};     // MAIN MENU lines 1-5 (6, 7 are the sub-menus)
    std::array<MenuAction, 7> utility{};  // UTILITY MENU lines 1-7
    std::array<MenuAction, 6> printer{};  // PRINTER MENU lines 1-6
};
extern MenuActions menuActions;

}  // namespace ct
