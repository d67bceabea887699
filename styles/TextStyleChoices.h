#pragma once
// The choice lists of the text style pages (units, on/off choices, alignments, borders, cursors):
// each entry is a string-table text and the number stored in the style. Also the rules the pages
// apply to the texts of their size fields.
#include <vector>

#include "platform/CString.h"
#include "projectdb/CCDBStyleSize.h"

struct StyleChoice {
    unsigned stringId;
    int value;
};
using StyleChoices = std::vector<StyleChoice>;

enum class StyleChoiceList {
    kBold, kItalic, kSmallCaps, kCapitalization, kCursor,
    kHorizontalAlign, kVerticalAlign, kLetterSpacing, kLineSpacing,
    kTiling, kBackgroundX, kBackgroundY, kBorderStyle,
};

const StyleChoices& GetStyleChoices(StyleChoiceList list);
// "pixels" 1 to "ex" 7, then "%" 8 and "Lines" 9 where asked for.
StyleChoices GetUnitChoices(bool withPercent, bool withLines = false);
// The entry holding the value, or -1: a stored value outside the list leaves it unselected.
int FindChoiceIndex(const StyleChoices& choices, int value);
// A unit list selects its first entry before the stored unit, so an unknown unit shows "pixels".
int FindUnitIndex(const StyleChoices& units, int unit);

// The size box keeps a leading "-" and the digits; everything else typed is dropped.
CString FilterSizeText(const CString& text);
// The font size as the size box shows it: empty for a uniform 0, "-1" for sides that differ.
CString FontSizeText(const CCDBStyleSize& size);
// Indentation and spacings: 0 while the unit is not set, else the uniform value or -1.
int SingleSizeValue(const CCDBStyleSize& size);
// All four sides take the value.
void SetSingleSize(CCDBStyleSize& size, int value, int unit);
