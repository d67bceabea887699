/*
 * Provides the value lists of the text style pages and small conversions between a style's sizes
 * and their fields. Each list pairs a string-table id with a value, and the lookups return indices
 * into those lists.
 */
#include "styles/TextStyleChoices.h"

#include <map>

namespace {

// Numbered(8200, 3) gives {8200, 0}, {8201, 1}, {8202, 2}.
StyleChoices Numbered(unsigned firstStringId, int count) {
    StyleChoices choices;
    for (int i = 0; i < count; ++i) choices.push_back({firstStringId + static_cast<unsigned>(i), i});
    return choices;
}

}  // namespace

const StyleChoices& GetStyleChoices(StyleChoiceList list) {
    // Built once, on the first call; all thirteen list kinds have an entry, so at() finds each
    // one.
    static const std::map<StyleChoiceList, StyleChoices> lists = {
        {StyleChoiceList::kBold, Numbered(8200, 3)},
        {StyleChoiceList::kItalic, Numbered(8210, 3)},
        {StyleChoiceList::kSmallCaps, Numbered(8220, 3)},
        {StyleChoiceList::kCapitalization, Numbered(8230, 5)},
        {StyleChoiceList::kCursor, Numbered(8400, 16)},
        {StyleChoiceList::kHorizontalAlign, Numbered(9200, 5)},
        {StyleChoiceList::kVerticalAlign, Numbered(9210, 5)},
        {StyleChoiceList::kLetterSpacing, Numbered(8300, 3)},
        {StyleChoiceList::kLineSpacing, Numbered(8320, 3)},
        {StyleChoiceList::kTiling, Numbered(9100, 5)},
        {StyleChoiceList::kBackgroundX, Numbered(9110, 5)},
        {StyleChoiceList::kBackgroundY, Numbered(9120, 5)},
        {StyleChoiceList::kBorderStyle, Numbered(8100, 9)},
    };
    return lists.at(list);
}

StyleChoices GetUnitChoices(bool withPercent, bool withLines) {
    // The seven units keep their values 1 to 7 whatever the flags add, and the optional entries
    // are appended after them.
    StyleChoices units = {{9000, 1}, {9002, 2}, {9003, 3}, {9004, 4}, {9005, 5}, {9006, 6}, {9007, 7}};
    if (withPercent) units.push_back({9001, 8});
    if (withLines) units.push_back({9008, 9});
    return units;
}

int FindChoiceIndex(const StyleChoices& choices, int value) {
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i].value == value) return static_cast<int>(i);
    return -1;
}

int FindUnitIndex(const StyleChoices& units, int unit) {
    const int index = FindChoiceIndex(units, unit);
    return index < 0 ? 0 : index;
}

CString FilterSizeText(const CString& text) {
    CString kept;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char ch = text[i];
        // A '-' counts only as the first character: "-1a2" gives "-12", "1-2" gives "12", and "
        // -5" gives "5".
        if ((ch == '-' && i == 0) || (ch >= '0' && ch <= '9')) kept += ch;
    }
    return kept;
}

CString FontSizeText(const CCDBStyleSize& size) {
    // Sides that differ give "-1" whatever their values; a uniform size shows its top value.
    if (!size.IsUniform()) return "-1";
    return size.m_top == 0 ? CString() : CString::Formatted("%d", size.m_top);
}

int SingleSizeValue(const CCDBStyleSize& size) {
    // Without a unit the stored sides are ignored.
    return size.m_unit == CCDBStyleSize::kNoUnit ? 0 : size.GetUniformValue();
}

void SetSingleSize(CCDBStyleSize& size, int value, int unit) {
    size.m_top = size.m_bottom = size.m_left = size.m_right = value;
    size.m_unit = unit;
}
