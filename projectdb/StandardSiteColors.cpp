/*
 * Maps a palette position to its long and short role name, both read from one table of 28 pairs;
 * positions outside the table give the empty text, never null.
 */
#include "projectdb/StandardSiteColors.h"

namespace {

// Each row is one position, with the long name in column 0 and the short one in column 1. Both
// getters index by row, so moving or inserting a row renames every later position.
constexpr const char* kNames[kStandardSiteColorCount][2] = {
    {"Page Background", "Page Back"},
    {"Page Background 2", "Page Back 2"},
    {"Document Background", "Doc Back"},
    {"Document Heading", "Doc Heading"},
    {"Document Text", "Doc Text"},
    {"Document Info", "Doc Info"},
    {"Header Background", "Header Back"},
    {"Header Text", "Header Text"},
    {"Footer Background", "Footer Back"},
    {"Footer Text", "Footer Text"},
    {"Info Background", "Info Back"},
    {"Info Text", "Info Text"},
    {"Separator", "Separator"},
    {"Link", "Link"},
    {"Menu Background", "Menu Back"},
    {"Menu Button", "Menu Btn"},
    {"Menu Text", "Menu Text"},
    {"Menu Selected Button", "Menu Sel Btn"},
    {"Menu Selected Text", "Menu Sel Text"},
    {"Menu 2 Background", "Menu 2 Back"},
    {"Menu 2 Button", "Menu 2 Btn"},
    {"Menu 2 Text", "Menu 2 Text"},
    {"Menu 2 Selected Button", "Menu 2 Sel Btn"},
    {"Menu 2 Selected Text", "Menu 2 Sel Text"},
    {"Custom 1", "Custom 1"},
    {"Custom 2", "Custom 2"},
    {"Custom 3", "Custom 3"},
    {"Custom 4", "Custom 4"},
};

}  // namespace

const char* GetStandardSiteColorName(int index) {
    return index >= 0 && index < kStandardSiteColorCount ? kNames[index][0] : "";
}

const char* GetStandardSiteColorShortName(int index) {
    return index >= 0 && index < kStandardSiteColorCount ? kNames[index][1] : "";
}
