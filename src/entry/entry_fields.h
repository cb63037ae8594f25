// The fixed layout of the match entry form: labels, frames, the 18 entry
// fields, their help texts and the key bar. Data only.
#pragma once

#include <array>
#include <string_view>

namespace ct {

struct FormLabel {
    std::string_view text;
    int column, row;
    int width;  // blank input cells after the text; -1 marks a group title
};

struct FormFrame {
    int left, top, right, bottom, style;
};

enum FieldKind : int { fieldText = 1, fieldDate = 2, fieldNumber = 3 };

struct EntryField {
    int field, column, row, width, kind;
};

struct KeyBarItem {
    int column;
    std::string_view keyName;  // row 25, slot 1
    std::string_view word;     // row 24, slot 0
};

constexpr int entryFieldCount = 18;

// The keys that move from field to field, in the column order of the neighbour table.
enum MoveKey : int { moveRight, moveLeft, moveDown, moveUp, moveEnter, moveBackspace, moveKeyCount };

extern const std::array<FormLabel, 29> formLabels;
extern const std::array<FormFrame, 9> formFrames;
extern const std::array<EntryField, entryFieldCount> entryFields;
// A heading and three lines per field.
extern const std::array<std::array<std::string_view, 4>, entryFieldCount> fieldHelpTexts;
extern const std::array<KeyBarItem, 11> keyBarItems;
// The field each moving key reaches from each field.
extern const std::array<std::array<int, moveKeyCount>, entryFieldCount> fieldNeighbours;

}  // namespace ct
