// The text style sheet (Font, Layout, Background & Borders, Misc) and the font selection dialog.
#include <gtest/gtest.h>

#include <memory>

#include "app/ui/CGrayPropertySheet.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/ProjectDbClasses.h"
#include "styles/StylePreview.h"
#include "styles/ui/CDlgFontSelect.h"
#include "styles/ui/CPageStyles.h"
#include "tests/app/mainwin/MainWindowFixture.h"
#include "tests/app/ui/WxTestApp.h"
#include "tests/projectdb/RecordBytes.h"
#include "tests/styles/ui/TextStyleTestSupport.h"

namespace {

// The Font page with the font dialog answered by the test.
class CTestFontPage : public CPageStyle1 {
public:
    using CPageStyle1::CPageStyle1;
    // Read by SelectFontFamily: a non-empty value replaces the family, and an empty one makes the
    // font button act like a cancelled dialog.
    CString m_answer;  // empty: the user cancels
    // The family the page handed to the dialog, kept so a test can check what the dialog would
    // start from.
    CString m_given;

protected:
    // Stands in for the real font dialog. It records the incoming family, then either returns
    // false with `family` untouched or writes m_answer into it and returns true, the result the
    // page treats as OK.
    bool SelectFontFamily(CString& family) override {
        m_given = family;
        if (m_answer.IsEmpty()) return false;
        family = m_answer;
        return true;
    }
};

// Each test edits the single class style "note" (shown as "Note") in a project built in the
// fixture's temp folder, and reaches the sheet only through RunSheet.
class TextStyleSheetTest : public MainWindowTest {
protected:
    TextStyleSheetTest() {
        RegisterProjectDbClasses();
        m_project = std::make_unique<CCDBProject>(CString((m_temp / "project/").c_str()));
        m_project->SetFileName("p.twk");
        // The library keeps the style, and m_style only points at the object AddStyle returns.
        m_style = m_project->m_styleLib.AddStyle(new CCDBStyle("note", "Note", CCDBStyle::kClass));
    }

    // The sheet as the styles dialog makes it, on a working copy; `act` runs while it is open
    // and closes it. True when it ended with OK (the copy then assigned).
    bool RunSheet(const std::function<void(CGrayPropertySheet&, CCDBStyle&)>& act) {
        // Every page edits this copy and never *m_style, so any result other than OK leaves the
        // stored style as it was.
        CCDBStyle copy(*m_style);
        CGrayPropertySheet sheet("Style - Note", nullptr);
        // Kept so the tests can set the dialog's answer and read its preview; each RunSheet call
        // replaces it.
        m_fontPage = new CTestFontPage(m_project.get(), &copy);
        sheet.AddPage(m_fontPage);
        sheet.AddPage(new CPageStyle2(m_project.get(), &copy));
        sheet.AddPage(new CPageStyle3(m_project.get(), &copy));
        sheet.AddPage(new CPageStyle4(m_project.get(), &copy));
        // RunModal runs the sheet's modal loop and calls act while the sheet is open. act must end
        // the loop by pressing a button, or DoModal would not return.
        const int result = RunModal([&] { return sheet.DoModal(); }, [&] { act(sheet, copy); });
        // Cancel and every other result return false, and the edited copy is dropped with the
        // stack frame.
        if (result != wxID_OK) return false;
        *m_style = copy;
        return true;
    }

    // Presses the sheet's own button with that id (wxID_OK or wxID_CANCEL), ending the modal loop
    // as a click would.
    static void Close(CGrayPropertySheet& sheet, int button) { ClickButton(sheet.FindWindow(button)); }

    std::unique_ptr<CCDBProject> m_project;
    // Points into m_project's style library and stays valid as long as the project lives.
    CCDBStyle* m_style = nullptr;
    CTestFontPage* m_fontPage = nullptr;
};

}  // namespace

// The size box filters what is typed, and every control writes into the working copy at once. OK
// then carries the family, weight, transform and unit over to the stored style.
TEST_F(TextStyleSheetTest, FontPageFiltersTheSizeAndWritesEveryField) {
    m_fontPage = nullptr;
    ASSERT_TRUE(RunSheet([&](CGrayPropertySheet& sheet, CCDBStyle& copy) {
        wxWindow* page = sheet.GetPage(0);
        // The size box; the test expects it to open at "8" with 18 preset sizes.
        auto* size = Control<wxComboBox>(page, 2257);
        ASSERT_NE(size, nullptr);
        EXPECT_EQ(size->GetValue(), "8");
        EXPECT_EQ(size->GetCount(), 18u);
        // Each pair is typed text and what the filter keeps: letters are dropped ("1a2" becomes
        // "12"), only one leading minus stays ("--5" becomes "-5"), and "x" leaves nothing.
        const struct { const char* typed; const char* kept; } cases[] = {{"1a2", "12"}, {"--5", "-5"}, {"x", ""}};
        for (const auto& c : cases) {
            size->SetValue(c.typed);  // sends the text event as typing does
            EXPECT_EQ(size->GetValue(), c.kept) << c.typed;
            // After the filter rewrites the text, the caret must stand at its end, so further
            // typing continues after the kept characters.
            EXPECT_EQ(size->GetInsertionPoint(), size->GetLastPosition()) << c.typed;
        }
        // The emptied box shows pixels; a unit chosen for an empty size puts 6 in.
        EXPECT_EQ(Control<wxChoice>(page, 2260)->GetStringSelection(), "pixels");
        // The emptied box stores 0 as the size.
        EXPECT_EQ(copy.m_fontSize.m_top, 0);
        ChooseEntry(Control<wxChoice>(page, 2260), "em");
        EXPECT_EQ(size->GetValue(), "6");
        EXPECT_EQ(copy.m_fontSize.m_unit, 6);
        ChooseEntry(Control<wxChoice>(page, 2260), "pt");
        EXPECT_EQ(size->GetValue(), "6");  // a size that is there stays
        // One typed size fills several sides of m_fontSize: "1a2" becomes 12 in both m_top and
        // m_right.
        size->SetValue("1a2");
        EXPECT_EQ(copy.m_fontSize.m_top, 12);
        EXPECT_EQ(copy.m_fontSize.m_right, 12);

        ChooseEntry(Control<wxChoice>(page, 2029), "On");
        ChooseEntry(Control<wxChoice>(page, 2089), "Upper");
        ClickCheck(Control<wxCheckBox>(page, 2229), true);
        EXPECT_TRUE(copy.m_underline);
        // None keeps the boxes' states visible but stores no decoration.
        ClickCheck(Control<wxCheckBox>(page, 2226), true);
        EXPECT_FALSE(Control<wxCheckBox>(page, 2229)->IsEnabled());
        EXPECT_TRUE(Control<wxCheckBox>(page, 2229)->GetValue());
        EXPECT_FALSE(copy.m_underline);
        EXPECT_TRUE(copy.m_noDecoration);
        // Unchecking None gives the underline back from the box, which is why the disabled box
        // kept its check.
        ClickCheck(Control<wxCheckBox>(page, 2226), false);
        EXPECT_TRUE(copy.m_underline);
        // The pick stores the colour in the swatch, and the page copies it into m_textColor when
        // the event arrives.
        PickSwatchColor(page, 2254, CCDBColor(CIColorRGBA{0, 0, 128, 255}));
        EXPECT_EQ(copy.m_textColor, CCDBColor(CIColorRGBA{0, 0, 128, 255}));

        // The family comes from the font dialog; cancelling it keeps the family.
        m_fontPage->m_answer = "Georgia,serif";
        // The family button calls SelectFontFamily with the copy's current family, shown here as
        // the new style's "Verdana,sans-serif".
        ClickButton(page->FindWindow(2104));
        EXPECT_EQ(m_fontPage->m_given, "Verdana,sans-serif");
        EXPECT_EQ(Control<wxTextCtrl>(page, 2256)->GetValue(), "Georgia,serif");
        // The preview is built from the working copy. By now it holds the dialog's family, the
        // size 12 in pt and the Upper transform.
        const CString preview = m_fontPage->GetPreviewPage();
        EXPECT_NE(preview.Find("font-family:Georgia,serif;"), -1) << preview.c_str();
        EXPECT_NE(preview.Find("font-size:12pt;"), -1);
        EXPECT_NE(preview.Find("text-transform:uppercase;"), -1);
        EXPECT_NE(preview.Find("background-color:#FFFFFF"), -1);  // dark text on white
        // Waiting lets the browser finish drawing, so the screenshot is not blank.
        WaitForPage(m_fontPage->GetBrowser());
        EXPECT_TRUE(SaveScreenshot(&sheet, "text_style_font.png"));
        Close(sheet, wxID_OK);
    }));
    // The stored style now has the copy's values: weight 1 from "On", transform 3 from "Upper",
    // and unit 2 from "pt", the last unit chosen.
    EXPECT_EQ(m_style->m_fontFamily, "Georgia,serif");
    EXPECT_EQ(m_style->m_fontWeight, 1);
    EXPECT_EQ(m_style->m_textTransform, 3);
    EXPECT_EQ(m_style->m_fontSize.m_unit, 2);
}

// Cancel must leave the serialised record unchanged, even after every page has loaded values it
// cannot show and controls have been changed.
TEST_F(TextStyleSheetTest, CancelLeavesTheStoredStyleByteForByte) {
    m_style->m_backX.m_left = 3;  // sides that differ: the pages would store -1
    m_style->m_textAlign = 7;     // a value the list does not offer
    // The record is compared as hex text, so a mismatch shows exactly which bytes differ.
    const Bytes before = WriteRecord(*m_style);
    EXPECT_FALSE(RunSheet([&](CGrayPropertySheet& sheet, CCDBStyle& copy) {
        // Visiting all four pages makes each page read and possibly normalise the copy before the
        // cancel.
        for (int i = 0; i < 4; ++i) {
            sheet.SetActivePage(i);
            PumpEvents(2);
        }
        Control<wxComboBox>(sheet.GetPage(0), 2257)->SetValue("30");
        // Choosing "Pointer" writes cursor 5 into the copy at once. The final byte check shows
        // that even this written change is dropped by Cancel.
        ChooseEntry(Control<wxChoice>(sheet.GetPage(3), 2158), "Pointer");
        EXPECT_EQ(copy.m_cursor, 5);
        Close(sheet, wxID_CANCEL);
    }));
    EXPECT_EQ(ToHex(WriteRecord(*m_style)), ToHex(before));
}

// Choosing "Custom" enables its value and unit controls. A text alignment the list does not offer
// stays unselected and is stored unchanged.
TEST_F(TextStyleSheetTest, LayoutPageEnablesCustomValuesAndKeepsFieldsWithoutAChoice) {
    m_style->m_textAlign = 7;  // not offered: only this field keeps its value
    ASSERT_TRUE(RunSheet([&](CGrayPropertySheet& sheet, CCDBStyle& copy) {
        sheet.SetActivePage(1);
        wxWindow* page = sheet.GetPage(1);
        PumpEvents(2);
        // The alignment 7 matches no entry, so the list shows no selection instead of falling back
        // to a default.
        EXPECT_EQ(Control<wxChoice>(page, 2008)->GetSelection(), wxNOT_FOUND);
        // Shown once, the style holds the page's reading: indentation 0 pixels.
        EXPECT_EQ(copy.m_textIndent.m_unit, 1);
        // The custom value field stays disabled until "Custom" is chosen in the list beside it.
        EXPECT_FALSE(Control<wxTextCtrl>(page, 2400)->IsEnabled());
        ChooseEntry(Control<wxChoice>(page, 2399), "Custom");
        EXPECT_TRUE(Control<wxTextCtrl>(page, 2400)->IsEnabled());
        EXPECT_TRUE(Control<wxChoice>(page, 2402)->IsEnabled());
        // This unit list has no "%", while the list with id 2409 does offer "Lines".
        EXPECT_EQ(Control<wxChoice>(page, 2402)->FindString("%"), wxNOT_FOUND);
        EXPECT_NE(Control<wxChoice>(page, 2409)->FindString("Lines"), wxNOT_FOUND);
        Control<wxTextCtrl>(page, 2400)->SetValue("3");
        // The values 1 to 4 go to top, bottom, left and right in this order. CSS shorthand lists
        // top, right, bottom, left, so the preview reads "1px 4px 2px 3px".
        const int margins[4] = {2445, 2429, 2438, 2442};
        for (int i = 0; i < 4; ++i) Control<wxTextCtrl>(page, margins[i])->SetValue(wxString::Format("%d", i + 1));
        ChooseEntry(Control<wxChoice>(page, 2009), "Middle");
        // Checking this box disables the field 2501 and the control 2503.
        ClickCheck(Control<wxCheckBox>(page, 2493), true);
        EXPECT_FALSE(Control<wxTextCtrl>(page, 2501)->IsEnabled());
        EXPECT_FALSE(page->FindWindow(2503)->IsEnabled());
        auto* layoutPage = static_cast<CStylePropertyPage*>(page);
        EXPECT_NE(layoutPage->GetPreviewPage().Find("margin:1px 4px 2px 3px;"), -1) << layoutPage->GetPreviewPage().c_str();
        EXPECT_NE(layoutPage->GetPreviewPage().Find("letter-spacing:3px;"), -1);
        WaitForPage(layoutPage->GetBrowser());
        EXPECT_TRUE(SaveScreenshot(&sheet, "text_style_layout.png"));
        Close(sheet, wxID_OK);
    }));
    // With no selection the alignment is not overwritten. "Middle" gave vertical alignment 2, and
    // "Custom" gave letter-spacing mode 2.
    EXPECT_EQ(m_style->m_textAlign, 7);
    EXPECT_EQ(m_style->m_verticalAlign, 2);
    EXPECT_EQ(m_style->m_letterSpacingMode, 2);
    EXPECT_EQ(m_style->m_margin.m_top, 1);
    EXPECT_EQ(m_style->m_margin.m_right, 4);
    EXPECT_EQ(m_style->m_padding.m_unit, 0);
}

// Merely opening the background page must not change the CSS. Border fields are written only once
// their controls are used.
TEST_F(TextStyleSheetTest, BackgroundPageWritesBordersAndColoursOnlyAfterItOpened) {
    m_style->m_backRepeat = 9;  // not offered: only the tiling keeps its value
    ASSERT_TRUE(RunSheet([&](CGrayPropertySheet& sheet, CCDBStyle& copy) {
        // The preview is taken before the page opens, as the reference for the check below.
        const CString before = BuildStylePreviewPage(m_project.get(), copy);
        sheet.SetActivePage(2);
        wxWindow* page = sheet.GetPage(2);
        PumpEvents(2);
        EXPECT_EQ(BuildStylePreviewPage(m_project.get(), copy), before);  // opening the page changes no CSS
        // Without a picture the picture settings are off; new styles use no border settings.
        EXPECT_FALSE(Control<wxChoice>(page, 2511)->IsEnabled());
        EXPECT_TRUE(Control<wxCheckBox>(page, 2043)->GetValue());
        EXPECT_FALSE(Control<wxChoice>(page, 2059)->IsEnabled());
        ClickCheck(Control<wxCheckBox>(page, 2043), false);
        EXPECT_TRUE(Control<wxChoice>(page, 2059)->IsEnabled());
        const int widths[4] = {2064, 2037, 2049, 2056};
        // The values 1 to 4 go to top, bottom, left and right in this order, as the later checks
        // of m_left == 3, m_right == 4 and m_top == 1 confirm.
        for (int i = 0; i < 4; ++i) Control<wxTextCtrl>(page, widths[i])->SetValue(wxString::Format("%d", i + 1));
        // The chosen style is expected as 2 on the bottom side.
        ChooseEntry(Control<wxChoice>(page, 2032), "Dashed");
        PickSwatchColor(page, 2022, CCDBColor(CIColorRGBA{255, 255, 204, 255}));
        PickSwatchColor(page, 2035, CCDBColor(CIColorRGBA{200, 0, 0, 255}));
        // Typing widths with the default border unchecked sets the unit to 1, with the left width
        // at 3.
        EXPECT_EQ(copy.m_borderWidth.m_unit, 1);
        EXPECT_EQ(copy.m_borderWidth.m_left, 3);
        EXPECT_EQ(copy.m_borderStyleBottom, 2);
        EXPECT_EQ(copy.m_borderColorBottom, CCDBColor(CIColorRGBA{200, 0, 0, 255}));
        auto* backgroundPage = static_cast<CPageStyle3*>(page);
        // 255,255,204 is written as #FFFFCC, and 200,0,0 as #C80000.
        EXPECT_NE(backgroundPage->GetPreviewPage().Find("background-color:#FFFFCC;"), -1);
        EXPECT_NE(backgroundPage->GetPreviewPage().Find("border-bottom-color:#C80000;"), -1)
            << backgroundPage->GetPreviewPage().c_str();
        EXPECT_NE(backgroundPage->GetPreviewPage().Find("background-color:#333333"), -1);  // light background
        WaitForPage(backgroundPage->GetBrowser());
        EXPECT_TRUE(SaveScreenshot(&sheet, "text_style_background.png"));
        // Default border again: unit 0, the widths stay.
        ClickCheck(Control<wxCheckBox>(page, 2043), true);
        EXPECT_EQ(copy.m_borderWidth.m_unit, 0);
        EXPECT_EQ(copy.m_borderWidth.m_right, 4);
        // Unchecking again before OK means the stored style keeps the typed widths, as the check
        // of m_top == 1 after the sheet shows.
        ClickCheck(Control<wxCheckBox>(page, 2043), false);
        Close(sheet, wxID_OK);
    }));
    // The tiling value 9, which the list does not offer, is kept, while the border and background
    // take the new values.
    EXPECT_EQ(m_style->m_backRepeat, 9);
    EXPECT_EQ(m_style->m_borderWidth.m_top, 1);
    EXPECT_EQ(m_style->m_backColor, CCDBColor(CIColorRGBA{255, 255, 204, 255}));
}

// The custom settings reach the copy only when the preview refreshes. Markup in them shows up in
// the preview page, but its script does not run.
TEST_F(TextStyleSheetTest, MiscPageTakesTheCustomTextWhenItIsLeftAndRunsNoScriptOfIt) {
    ASSERT_TRUE(RunSheet([&](CGrayPropertySheet& sheet, CCDBStyle& copy) {
        sheet.SetActivePage(3);
        auto* page = static_cast<CPageStyle4*>(sheet.GetPage(3));
        PumpEvents(2);
        // "Crosshair" is stored as cursor 2, as checked after OK.
        ChooseEntry(Control<wxChoice>(page, 2158), "Crosshair");
        auto* custom = Control<wxTextCtrl>(page, 2161);
        // The text closes the style element, adds a title and a script, then opens a new style
        // element. Seeing the title "kept" and not "ran" proves the markup reached the page while
        // the script stayed inert.
        custom->SetValue("color:red;}</style><title>kept</title><script>document.title='ran'</script><style>p{");
        EXPECT_TRUE(copy.m_customSettings.IsEmpty());  // typing alone writes nothing
        page->RefreshPreview();                         // as when the field loses the focus
        EXPECT_NE(copy.m_customSettings.Find("<script>"), -1);
        ASSERT_NE(page->GetBrowser(), nullptr);
        // The title appears only after the browser's process has loaded the page, so the check
        // must wait for it.
        WaitForTitle(page->GetBrowser());
        EXPECT_EQ(page->GetBrowser()->GetCurrentTitle(), "kept");
        // The refresh replaces the earlier text, so OK stores only this one.
        custom->SetValue("letter-spacing:2px;");
        page->RefreshPreview();
        WaitForPage(page->GetBrowser());
        EXPECT_TRUE(SaveScreenshot(&sheet, "text_style_misc.png"));
        Close(sheet, wxID_OK);
    }));
    EXPECT_EQ(m_style->m_cursor, 2);
    EXPECT_EQ(m_style->m_customSettings, "letter-spacing:2px;");
}

// The dialog splits a family list into fonts and one generic family. It moves, adds and deletes
// entries, and on OK joins them with quotes where needed and the generic family last.
TEST_F(TextStyleSheetTest, FontDialogOrdersNamesAndPutsTheGenericFamilyLast) {
    CDlgFontSelect dialog(nullptr);
    // The input holds a quoted name, a generic family and a plain name, in that order.
    dialog.m_familyList = "\"Times New Roman\", serif, Arial";
    const int result = RunModal([&] { return dialog.DoModal(); }, [&] {
        wxListBox* selected = dialog.GetSelectedList();
        // The generic "serif" goes to the generic list, so only the two fonts are selected, in
        // their original order.
        ASSERT_EQ(selected->GetCount(), 2u);
        EXPECT_EQ(selected->GetString(0), "Times New Roman");
        EXPECT_EQ(dialog.GetGenericList()->GetStringSelection(), "serif");
        EXPECT_EQ(dialog.GetGenericList()->GetCount(), 6u);
        // The available fonts depend on the machine, so only a non-empty list is checked.
        EXPECT_GT(dialog.GetAvailableList()->GetCount(), 0u);
        // Up on the first entry does nothing; Down moves it and keeps it selected.
        selected->SetSelection(0);
        dialog.OnUp();
        EXPECT_EQ(selected->GetString(0), "Times New Roman");
        dialog.OnDown();
        EXPECT_EQ(selected->GetString(1), "Times New Roman");
        EXPECT_EQ(selected->GetSelection(), 1);
        dialog.OnDown();  // the last one stays
        EXPECT_EQ(selected->GetString(1), "Times New Roman");
        // Spaces at both ends are trimmed and ";", "}", "<" and ">" are removed, so "  Fira
        // Sans;}</style> " becomes "Fira Sans/style".
        dialog.GetCustomEdit()->SetValue("  Fira Sans;}</style> ");
        dialog.OnAddCustom();
        EXPECT_EQ(selected->GetString(2), "Fira Sans/style");
        dialog.GetCustomEdit()->SetValue("cursive");  // a generic name among the fonts is dropped by OK
        dialog.OnAddCustom();
        dialog.GetAvailableList()->SetSelection(0);
        const wxString first = dialog.GetAvailableList()->GetString(0);
        // The picked available font is appended after Arial, Times New Roman, Fira Sans/style and
        // cursive, landing at index 4.
        dialog.OnAddFont();
        EXPECT_EQ(selected->GetString(4), first);
        selected->SetSelection(4);
        // Deleting the last entry moves the selection to the new last one, index 3.
        dialog.OnDelete();
        EXPECT_EQ(selected->GetSelection(), 3);
        PumpEvents(2);
        EXPECT_TRUE(SaveScreenshot(&dialog, "font_select.png"));
        ClickButton(dialog.FindWindow(wxID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    // Traced: Arial, "Times New Roman" (quoted for its spaces), "Fira Sans/style", the added font
    // deleted, "cursive" dropped, and the generic "serif" appended last.
    EXPECT_EQ(dialog.m_familyList, "Arial,\"Times New Roman\",\"Fira Sans/style\",serif");

    // Cancel keeps the given list, even though the only font was deleted from the selected list.
    CDlgFontSelect cancelled(nullptr);
    cancelled.m_familyList = "Verdana,sans-serif";
    RunModal([&] { return cancelled.DoModal(); }, [&] {
        EXPECT_EQ(cancelled.GetGenericList()->GetStringSelection(), "sans-serif");
        cancelled.GetSelectedList()->SetSelection(0);
        cancelled.OnDelete();
        EXPECT_EQ(cancelled.GetSelectedList()->GetCount(), 0u);
        ClickButton(cancelled.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(cancelled.m_familyList, "Verdana,sans-serif");
}
