/*
 * Fixed tables for drawing and navigating the match entry form, all indexed by position. The entry
 * fields, help texts and neighbour rows all share the same order, field 0 to 17, and edit and help
 * code index them by the current field number. In the neighbour table, Enter moves to the next
 * field and Backspace to the previous one, wrapping from 17 to 0 and from 0 to 17; the arrow
 * columns follow the form's layout.
 */
#include "entry/entry_fields.h"

namespace ct {

// Each label's text length plus its column gives the column of its cells: "SCHOOL " at column 6
// ends at 13, where entry field 0 starts with width 15, and "NAME " at column 3 ends at column 8,
// where the header's name is written 25 cells wide.
const std::array<FormLabel, 29> formLabels = {{
    {"NAME ", 3, 6, 25},          {"SEASON ", 37, 6, 5},         {"NO. ", 52, 6, 4},
    {"CAREER MATCH ", 63, 6, 3},  {"SCHOOL ", 6, 9, 15},         {"GAMES PLAYED ", 38, 9, 1},
    {"DATE ", 62, 9, 8},          {"IN     ", 6, 13, 2},         {"OUT    ", 6, 15, 2},
    {"ACES   ", 6, 17, 2},        {"SCORED ", 6, 19, 2},         {"MADE      ", 23, 13, 2},
    {"ATTEMPTED ", 23, 15, 2},    {"MADE      ", 23, 19, 2},     {"ATTEMPTED ", 23, 21, 2},
    {"MADE      ", 43, 13, 2},    {"ATTEMPTED ", 43, 15, 2},     {"MADE      ", 43, 19, 2},
    {"ATTEMPTED ", 43, 21, 2},    {"MADE      ", 63, 13, 2},     {"ATTEMPTED ", 63, 15, 2},
    {"VIOLATED  ", 63, 19, 2},    {" Serves ", 5, 11, -1},       {" Service Rec ", 22, 11, -1},
    {" Blocks ", 22, 17, -1},     {" Kills ", 42, 11, -1},       {" Dinks ", 42, 17, -1},
    {" Digs ", 62, 11, -1},       {" Fouls ", 62, 17, -1},
}};

// The first frame is the outer box, from (1,5) to (80,23), in style 0; the others box the stat
// groups in style 1, and each group title label lies on a frame's top edge, as " Serves " does at
// row 11.
const std::array<FormFrame, 9> formFrames = {{
    {1, 5, 80, 23, 0},
    {4, 8, 76, 10, 1},
    {4, 11, 16, 20, 1},
    {21, 11, 36, 16, 1},
    {21, 17, 36, 22, 1},
    {41, 11, 56, 16, 1},
    {41, 17, 56, 22, 1},
    {61, 11, 76, 16, 1},
    {61, 17, 76, 20, 1},
}};

// Each entry's first member must equal its index, since enterField stores it as currentField and
// every other table is indexed by it; the games field is one cell wide, and the date is eight.
const std::array<EntryField, entryFieldCount> entryFields = {{
    {0, 13, 9, 15, fieldText},   {1, 51, 9, 1, fieldNumber},  {2, 67, 9, 8, fieldDate},
    {3, 13, 13, 2, fieldNumber}, {4, 13, 15, 2, fieldNumber}, {5, 13, 17, 2, fieldNumber},
    {6, 13, 19, 2, fieldNumber}, {7, 33, 13, 2, fieldNumber}, {8, 33, 15, 2, fieldNumber},
    {9, 33, 19, 2, fieldNumber}, {10, 33, 21, 2, fieldNumber}, {11, 53, 13, 2, fieldNumber},
    {12, 53, 15, 2, fieldNumber}, {13, 53, 19, 2, fieldNumber}, {14, 53, 21, 2, fieldNumber},
    {15, 73, 13, 2, fieldNumber}, {16, 73, 15, 2, fieldNumber}, {17, 73, 19, 2, fieldNumber},
}};

// Shown with the heading on row 7 and the three lines on rows 9 to 11; an empty string leaves its
// row blank.
const std::array<std::array<std::string_view, 4>, entryFieldCount> fieldHelpTexts = {{
    {"SCHOOL ", "Enter name of opposing School or Team.", "", ""},
    {"GAMES PLAYED", "Enter the number of games played in the", "match.", ""},
    {"DATE", "Enter the date of the match.", "", ""},
    {"SERVES IN", "Enter the number of serves that were", "in-bounds. ", ""},
    {"SERVES OUT", "Enter the total number of serves that ", "were out-of-bounds or hit the net.", ""},
    {"SERVICE ACES", "Enter the total number of Service Aces", "scored.", ""},
    {"POINTS SCORED ON SERVE", "Enter the total number of points scored", "when serving.", ""},
    {"SERVICE RECEPTIONS MADE", "Enter the total number of successful", "service receptions.", ""},
    {"SERVICE RECEPTIONS ATTEMPTED", "Enter the total number of attempted", "Service receptions.", ""},
    {"BLOCKS MADE", "Enter the total number of successful", "Blocks.", ""},
    {"BLOCKS ATTEMPTED", "Enter the total number of attempted", "Blocks.", ""},
    {"KILLS MADE ", "Enter the total number of successful", "Kills.", ""},
    {"KILLS ATTEMPTED", "Enter the total number of attempted", "Kills.", ""},
    {"DINKS MADE", "Enter the total number of successful", "Dinks.", ""},
    {"DINKS ATTEMPTED", "Enter the total number of attempted", "Dinks.", ""},
    {"DIGS MADE", "Enter the total number of successful", "Digs.", ""},
    {"DIGS ATTEMPTED", "Enter the total number of attempted", "Digs.", ""},
    {"FOULS VIOLATED", "Enter the total number of Fouls violated", "", ""},
}};

// The last entry, Esc, is drawn apart from the others by drawKeyBar after the corner it stands in
// is cleared.
const std::array<KeyBarItem, 11> keyBarItems = {{
    {1, "F1    ", "HELP  "},
    {8, "F2    ", "FIND  "},
    {15, "F3    ", "SAVE  "},
    {22, "F4    ", "DELETE"},
    {29, "F5    ", "NEXT  "},
    {36, "F6    ", "NAME  "},
    {43, "F7     ", "SEASON "},
    {51, "F8    ", "MATCH "},
    {58, "F9      ", "KEY DEF "},
    {67, "F10    ", "ROSTER "},
    {75, "Esc  ", "QUIT "},
}};

// Right, Left, Down, Up, Enter, Backspace.
const std::array<std::array<int, moveKeyCount>, entryFieldCount> fieldNeighbours = {{
    {1, 2, 3, 6, 1, 17},     {2, 0, 11, 14, 2, 0},    {0, 1, 15, 17, 3, 1},    {7, 15, 4, 0, 4, 2},
    {8, 16, 5, 3, 5, 3},     {9, 17, 6, 4, 6, 4},     {10, 17, 0, 5, 7, 5},    {11, 3, 8, 0, 8, 6},
    {12, 4, 9, 7, 9, 7},     {13, 5, 10, 8, 10, 8},   {14, 6, 0, 9, 11, 9},    {15, 7, 12, 1, 12, 10},
    {16, 8, 13, 11, 13, 11}, {17, 9, 14, 12, 14, 12}, {10, 10, 1, 13, 15, 13}, {3, 11, 16, 2, 16, 14},
    {4, 12, 17, 15, 17, 15}, {6, 13, 2, 16, 0, 16},
}};

}  // namespace ct
