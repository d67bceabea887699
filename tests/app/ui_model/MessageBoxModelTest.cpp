/*
 * Tests the model behind the app's message boxes. It covers which of three buttons a type shows,
 * with their string ids and results, which button is the default and whether Escape cancels, and
 * the icon picked from the icon bits. It also covers how far the box must grow for its text, with
 * widths measured by a function passed in, and how the text wraps. AppMessageBox routes through a
 * handler that can be swapped, and gives fixed answers when none is set.
 */
#include <gtest/gtest.h>

#include "app/StringTable.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxModel.h"
#include "app/ui/model/MessageBoxTypes.h"

using namespace msgbox;

namespace {

struct TypeCase {
    unsigned type;
    const char* captions[3];  // right to left; null: hidden
    int results[3];           // of the visible buttons
    bool btn1IsDefault;
    bool canCancel;
};

// Abort-retry-ignore and retry-cancel both fall back to a single OK button; yes/no types make the
// second button the default, and yes/no alone cannot be cancelled.
const TypeCase kTypeCases[] = {
    {MB_OK, {"OK", nullptr, nullptr}, {IDOK, 0, 0}, true, true},
    {MB_OKCANCEL, {"Cancel", "OK", nullptr}, {IDCANCEL, IDOK, 0}, true, true},
    {MB_YESNOCANCEL, {"Cancel", "No", "Yes"}, {IDCANCEL, IDNO, IDYES}, false, true},
    {MB_YESNO, {"No", "Yes", nullptr}, {IDNO, IDYES, 0}, false, false},
    {MB_ABORTRETRYIGNORE, {"OK", nullptr, nullptr}, {IDOK, 0, 0}, true, true},
    {MB_RETRYCANCEL, {"OK", nullptr, nullptr}, {IDOK, 0, 0}, true, true},
    {MB_YESNO | MB_ICONQUESTION, {"No", "Yes", nullptr}, {IDNO, IDYES, 0}, false, false},
    {MB_OKCANCEL | MB_ICONWARNING, {"Cancel", "OK", nullptr}, {IDCANCEL, IDOK, 0}, true, true},
};

// Every character 10 pixels wide.
int FixedWidth(const CString& text) { return text.GetLength() * 10; }

}  // namespace

TEST(MessageBoxModel, ButtonsDefaultAndEscapeFollowTheType) {
    for (const TypeCase& c : kTypeCases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        const CMessageBoxButtons set = GetMessageBoxButtons(c.type);
        for (int i = 0; i < 3; ++i) {
            // ASSERT stops before a hidden button's caption would be read through a null pointer.
            ASSERT_EQ(set.button[i].visible, c.captions[i] != nullptr) << "button " << i;
            if (!c.captions[i]) continue;
            EXPECT_EQ(LoadStringById(set.button[i].textId), c.captions[i]);
            EXPECT_EQ(set.button[i].result, c.results[i]);
        }
        EXPECT_EQ(set.btn1IsDefault, c.btn1IsDefault);
        EXPECT_EQ(set.canCancel, c.canCancel);
    }
}

TEST(MessageBoxModel, IconFollowsTheIconBits) {
    const struct {
        unsigned type;
        MessageBoxIcon icon;
    } cases[] = {
        {MB_OK, MessageBoxIcon::Information},          {MB_ICONERROR, MessageBoxIcon::Error},
        {MB_YESNO | MB_ICONQUESTION, MessageBoxIcon::Question}, {MB_ICONWARNING, MessageBoxIcon::Warning},
        {MB_ICONINFORMATION, MessageBoxIcon::Information}, {0x50, MessageBoxIcon::Information},
    };
    // A value with no known icon bit, such as 0x50 here, falls back to Information.
    for (const auto& c : cases) EXPECT_EQ(GetMessageBoxIcon(c.type), c.icon) << c.type;
}

TEST(MessageBoxModel, ShortTextKeepsTheArea) {
    // The arguments after the text are the area's width and height, the line height and the icon
    // height: "Saved." is 60 pixels and one 13-pixel line, so nothing grows and the width stays
    // the area's 300.
    const CMessageBoxGrowth g = ComputeMessageBoxGrowth("Saved.", 300, 40, 13, 32, FixedWidth);
    EXPECT_EQ(g.dx, 0);
    EXPECT_EQ(g.dy, 0);
    EXPECT_EQ(g.textWidth, 300);
    EXPECT_EQ(g.textHeight, 13);
    EXPECT_EQ(g.iconShift, 0);
}

TEST(MessageBoxModel, OnlyWordsOfThirtyCharactersOrMoreWidenTheBox) {
    const CString word29(CString('x', 29));
    const CString word30(CString('y', 30));
    // 290 pixels in a 200-pixel area: too wide, but too short a word to count.
    EXPECT_EQ(ComputeMessageBoxGrowth("see " + word29, 200, 40, 13, 32, FixedWidth).dx, 0);
    // The 30-character word is 300 pixels; the text width becomes 301 and dx is 301 − 200 = 101.
    const CMessageBoxGrowth g = ComputeMessageBoxGrowth("see " + word30 + " now", 200, 40, 13, 32, FixedWidth);
    EXPECT_EQ(g.textWidth, 301);
    EXPECT_EQ(g.dx, 101);
    // Within the wider area the word sits on a line of its own.
    EXPECT_EQ(WrapMessageText("see " + word30 + " now", g.textWidth, FixedWidth),
              (std::vector<CString>{"see", word30, "now"}));
}

TEST(MessageBoxModel, ManyLinesMakeTheBoxTallerAndCentreTheIcon) {
    // Each of \r\n, \n and \r ends one line, and the empty line counts too: 6 × 13 = 78 pixels, dy
    // 78 − 40 = 38, and the icon moves down (78 − 32) / 2 = 23.
    const CString text = "one\r\ntwo\nthree\rfour\n\nsix";
    const CMessageBoxGrowth g = ComputeMessageBoxGrowth(text, 300, 40, 13, 32, FixedWidth);
    EXPECT_EQ(g.textHeight, 6 * 13);
    EXPECT_EQ(g.dy, 6 * 13 - 40);
    EXPECT_EQ(g.iconShift, (6 * 13 - 32) / 2);
}

TEST(MessageBoxModel, WrapsAtSpacesAndKeepsAmpersands) {
    // "Fish &" is 60 pixels and "Fish & Chips" would be 120, past the 100-pixel limit; the
    // ampersand stays as typed.
    EXPECT_EQ(WrapMessageText("Fish & Chips are fine", 100, FixedWidth),
              (std::vector<CString>{"Fish &", "Chips are", "fine"}));
}

TEST(AppMessageBox, WithoutAHandlerTheCautiousAnswerIsGiven) {
    // SetAppMessageBoxHandler returns the handler it replaces, so the test can restore it for the
    // tests that follow.
    AppMessageBoxHandler saved = SetAppMessageBoxHandler(nullptr);
    EXPECT_EQ(AppMessageBox("a", MB_OK), IDOK);
    EXPECT_EQ(AppMessageBox("a", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(AppMessageBox("a", MB_YESNOCANCEL), IDCANCEL);
    EXPECT_EQ(AppMessageBox("a", MB_YESNO | MB_ICONQUESTION), IDNO);
    SetAppMessageBoxHandler(std::move(saved));
}

TEST(AppMessageBox, HandlerGetsTheTextOfAStringId) {
    CString seenText;
    unsigned seenType = 0;
    AppMessageBoxHandler saved = SetAppMessageBoxHandler([&](const CString& text, unsigned type) {
        seenText = text;
        seenType = type;
        return IDYES;
    });
    // The id overload hands the handler the text loaded for the id, which for 14702 is "Yes".
    EXPECT_EQ(AppMessageBox(14702u, MB_YESNO), IDYES);
    EXPECT_EQ(seenText, "Yes");
    EXPECT_EQ(seenType, MB_YESNO);
    SetAppMessageBoxHandler(std::move(saved));
}
