// The name prompt and the Change Layout dialog, each opened, changed, ended, and pictured.
#include <gtest/gtest.h>

#include <wx/button.h>

#include "app/ui/HelpTopics.h"
#include "app/ui/WxText.h"
#include "platform/PathUtil.h"
#include "projectdb/CCDBProject.h"
#include "tests/app/ui/WxTestApp.h"
#include "tests/support/CStringPrinter.h"
#include "tests/support/TempFolder.h"
#include "tests/workspace/AbcProject.h"
#include "app/ui/CDlgAddName.h"
#include "workspace/ui/CDlgChangeLayout.h"

namespace {

// Each case types a text, ends the dialog with the given button and checks the dialog's result and
// stored name.
TEST(NamePrompt, ShowsTheCallersTextsAndReturnsTheNameAsTyped) {
    struct Case {
        const char* typed;
        int button;
    };
    const Case cases[] = {{"  Keyword with blanks ", wxID_OK}, {"", wxID_OK}, {"Dropped", wxID_CANCEL}};
    for (const Case& test : cases) {
        CDlgAddName prompt("Add Keyword", "Keyword:", nullptr);
        const int result = RunModal([&] { return prompt.DoModal(); },
                                    [&] {
                                        EXPECT_EQ(FromWx(prompt.GetTitle()), "Add Keyword");
                                        EXPECT_EQ(FromWx(prompt.GetLabelControl()->GetLabel()), "Keyword:");
                                        prompt.GetEdit()->SetValue(test.typed);
                                        PumpEvents(3);
                                        // Only the first case, a non-empty name with OK, is
                                        // pictured.
                                        if (test.button == wxID_OK && *test.typed) {
                                            EXPECT_TRUE(SaveScreenshot(&prompt, "NamePrompt.png"));
                                        }
                                        ClickButton(prompt.FindWindow(test.button));
                                    });
        EXPECT_EQ(result, test.button);
        // Not trimmed, possibly empty; Cancel leaves the name empty.
        EXPECT_EQ(prompt.m_name, test.button == wxID_OK ? CString(test.typed) : CString());
    }
    // The dialog's id leads to the help page NamePrompt, and that page exists in the source tree.
    EXPECT_EQ(FindHelpTopic(CDlgAddName::kDialogId).page, "NamePrompt");
    EXPECT_TRUE(pathutil::FileExists(CString(TARNWICK_SOURCE_DIR) + "/system/help/content/en/NamePrompt.htm"));
}

TEST(ChangeLayoutDialog, PreselectsThePresentLayoutAndReturnsTheChoice) {
    TempFolder temp;
    // The Abc project brings one layout; Two columns is added as the second.
    CAbcProject abc = MakeAbcProject(CString((temp / "abc/").c_str()));
    auto* other = new CCDBPageTemplate("Two columns");
    abc.project->m_layouts.emplace_back(other);

    // The present choice names Two columns, so the list starts with index 1 selected and the
    // branch box unchecked.
    CDlgChangeLayout dialog(*abc.project, {other->m_id, false}, nullptr);
    const int result = RunModal([&] { return dialog.DoModal(); },
                                [&] {
                                    ASSERT_EQ(dialog.GetList()->GetCount(), 2u);
                                    EXPECT_EQ(dialog.GetList()->GetSelection(), 1);
                                    EXPECT_FALSE(dialog.GetAllChildren()->GetValue());
                                    // Index 0 is the Abc project's own layout, which the result
                                    // must hold.
                                    dialog.GetList()->SetSelection(0);
                                    dialog.GetAllChildren()->SetValue(true);
                                    PumpEvents(20);
                                    EXPECT_TRUE(SaveScreenshot(&dialog, "ChangeLayout.png"));
                                    ClickButton(dialog.FindWindow(wxID_OK));
                                });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.m_choice.layoutId, abc.layout->m_id);
    EXPECT_TRUE(dialog.m_choice.allChildren);

    // Without a selection OK keeps the dialog open; a double click chooses.
    CDlgChangeLayout again(*abc.project, {"{none}", false}, nullptr);
    const int second = RunModal([&] { return again.DoModal(); },
                                [&] {
                                    again.GetList()->SetSelection(wxNOT_FOUND);
                                    ClickButton(again.FindWindow(wxID_OK));
                                    PumpEvents(2);
                                    // OK without a selection leaves the dialog modal.
                                    EXPECT_TRUE(again.IsModal());
                                    again.GetList()->SetSelection(1);
                                    wxCommandEvent doubleClick(wxEVT_LISTBOX_DCLICK, CDlgChangeLayout::kIdList);
                                    doubleClick.SetEventObject(again.GetList());
                                    // A double click on the list ends the dialog with OK and the
                                    // item selected, Two columns; the branch box keeps its false.
                                    again.GetList()->GetEventHandler()->ProcessEvent(doubleClick);
                                });
    EXPECT_EQ(second, wxID_OK);
    EXPECT_EQ(again.m_choice.layoutId, other->m_id);
    EXPECT_FALSE(again.m_choice.allChildren);
    EXPECT_EQ(FindHelpTopic(CDlgChangeLayout::kDialogId).page, "ChangeLayout");
    EXPECT_TRUE(pathutil::FileExists(CString(TARNWICK_SOURCE_DIR) + "/system/help/content/en/ChangeLayout.htm"));
}

}  // namespace
