/*
 * Tests the rules of a number field. IsNumberCharAccepted filters each typed key by hex mode, the
 * field's minimum and the selection. CheckNumberText then judges the whole text after a change:
 * accept it, restore the previous text, or reset an empty field to zero. ClampNumber keeps a value
 * within its range.
 */
#include <gtest/gtest.h>

#include "app/ui/model/NumberEditRules.h"

TEST(NumberEditRules, TypedCharacters) {
    const struct {
        int ch;
        bool ctrl, hex;
        int minimum;
        // A minus passes only when the minimum is negative, the selection is 0 and hex mode is
        // off.
        long selection;
        bool accepted;
    } cases[] = {
        {'5', false, false, 0, 0, true},
        {'a', false, false, 0, 0, false},
        {'-', false, false, 0, 0, false},        // minimum 0: no sign
        {'-', false, false, -2048, 0, true},     // at the start of a field that allows negatives
        {'-', false, false, -2048, 2, false},    // but only there
        {'+', false, false, -2048, 0, false},
        {' ', false, false, 0, 0, false},
        {8, false, false, 0, 0, true},           // Backspace
        {'\t', false, false, 0, 0, true},
        {'v', true, false, 0, 0, true},          // Ctrl+V reaches the field; the text check decides
        {'f', false, true, 0, 0, true},
        {'F', false, true, 0, 0, true},
        {'g', false, true, 0, 0, false},
        {'-', false, true, -5, 0, false},
        {0xE9, false, false, 0, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNumberCharAccepted(c.ch, c.ctrl, c.hex, c.minimum, c.selection), c.accepted)
            << "char " << c.ch << " hex " << c.hex << " min " << c.minimum << " sel " << c.selection;
}

TEST(NumberEditRules, TextCheck) {
    const struct {
        const char* text;
        bool hex;
        NumberTextVerdict verdict;
    } cases[] = {
        {"", false, NumberTextVerdict::ResetToZero},
        {"", true, NumberTextVerdict::ResetToZero},
        {"12", false, NumberTextVerdict::Accept},
        {"-40", false, NumberTextVerdict::Accept},
        {"+7", false, NumberTextVerdict::Accept},
        {"12a", false, NumberTextVerdict::Restore},   // pasted
        {"1 2", false, NumberTextVerdict::Restore},
        {"ff", true, NumberTextVerdict::Accept},
        {"FF00aa", true, NumberTextVerdict::Accept},
        {"fg", true, NumberTextVerdict::Restore},
        {"-1", true, NumberTextVerdict::Restore},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckNumberText(c.text, c.hex), c.verdict) << c.text;
    // The embedded NUL byte is judged as part of the text, so "1\0" "2" is restored rather than
    // read as "1".
    EXPECT_EQ(CheckNumberText(CString("1\0" "2", 3), false), NumberTextVerdict::Restore);
}

TEST(NumberEditRules, Clamp) {
    // Values above the maximum become the maximum, values below the minimum become the minimum,
    // and values in range are unchanged.
    EXPECT_EQ(ClampNumber(500, 0, 255), 255);
    EXPECT_EQ(ClampNumber(-3000, -2048, 32000), -2048);
    EXPECT_EQ(ClampNumber(17, 1, 128), 17);
}
