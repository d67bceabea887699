// The Insert Component dialog on the program's component set: the sorted list, the description,
// Insert without a choice, and a component made and placed in a layout.
#include <gtest/gtest.h>

#include <wx/button.h>

#include "app/Paths.h"
#include "app/Settings.h"
#include "app/StringTable.h"
#include "app/ui/HelpTopics.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "platform/PathUtil.h"
#include "projectdb/CCDBComp.h"
#include "projectdb/CCDBPageTemplate.h"
#include "projectdb/ProjectDbClasses.h"
#include "script/CZClass.h"
#include "script/ScriptClasses.h"
#include "tests/app/ui/WxTestApp.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "workspace/ui/CDlgInsertComponent.h"

namespace {

// One message box as the handler received it: its text and its type flags.
struct RecordedBox {
    CString text;
    unsigned type;
};

class InsertComponentDialog : public testing::Test {
protected:
    // Points the program at the source tree's system folder and puts user data under the temp
    // folder. Message boxes are recorded instead of shown. m_environment is a member, so it is
    // built before this body changes XDG_DATA_HOME.
    InsertComponentDialog() {
        RegisterProjectDbClasses();
        RegisterScriptClasses();
        UnloadLanguagePack();
        SetSettingString("SystemPath", CString(TARNWICK_SOURCE_DIR "/system/"), HKEY_LOCAL_MACHINE);
        InitSystemPath();
        setenv("XDG_DATA_HOME", (m_temp / "user").c_str(), 1);
        m_previous = SetAppMessageBoxHandler([this](const CString& text, unsigned type) {
            m_boxes.push_back({text, type});
            // Every box is answered with OK, so a test never waits on one.
            return msgbox::IDOK;
        });
    }
    // Puts back the handler that was active before the fixture.
    ~InsertComponentDialog() override { SetAppMessageBoxHandler(m_previous); }

    // Searches the first column for the name and returns the row, or -1 if it is absent.
    static int RowOf(const wxListCtrl& list, const char* name) {
        for (int item = 0; item < list.GetItemCount(); ++item)
            if (list.GetItemText(item) == name) return item;
        return -1;
    }

    TempFolder m_temp;
    CTestSettingsHives m_hives{m_temp / "settings"};
    CSavedEnvironment m_environment{{"XDG_DATA_HOME"}};
    std::vector<RecordedBox> m_boxes;
    AppMessageBoxHandler m_previous;
};

TEST_F(InsertComponentDialog, ListsTheSetSortedAndInsertsTheChosenComponent) {
    CDlgInsertComponent dialog(nullptr);
    std::vector<std::pair<std::string, std::string>> rows;
    // The first lambda starts the modal dialog, and the second acts on the dialog while it is
    // shown. The result is the id the dialog ended with.
    const int result = RunModal([&] { return dialog.DoModal(); },
                                [&] {
                                    wxListCtrl* list = dialog.GetListControl();
                                    for (int item = 0; item < list->GetItemCount(); ++item)
                                        rows.emplace_back(list->GetItemText(item, 0).ToStdString(), list->GetItemText(item, 1).ToStdString());
                                    EXPECT_EQ(list->GetColumnWidth(1), 120);
                                    // The first column fills the client width less 150, next to
                                    // the second column's fixed 120.
                                    EXPECT_EQ(list->GetColumnWidth(0), list->GetClientSize().GetWidth() - 150);
                                    EXPECT_FALSE(dialog.GetUpdateScriptButton()->IsShown());
                                    EXPECT_TRUE(dialog.GetDescriptionEdit()->GetValue().empty());

                                    // Insert without a choice says so and keeps the dialog open.
                                    ClickButton(dialog.FindWindow(wxID_OK));
                                    EXPECT_TRUE(dialog.IsModal());

                                    const int tree = RowOf(*list, "Tree menu");
                                    // Selecting and focusing the row fills the description from
                                    // that component.
                                    list->SetItemState(tree, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
                                    list->EnsureVisible(tree);
                                    PumpEvents();
                                    EXPECT_EQ(dialog.GetDescriptionEdit()->GetValue().ToStdString(),
                                              "Tree menu\n\nLinks to the documents and their sub-documents, indented by "
                                              "level. The branch that leads to the current page is open.");
                                    EXPECT_TRUE(SaveScreenshot(&dialog, "InsertComponent.png"));
                                    ClickButton(dialog.FindWindow(wxID_OK));
                                });
    EXPECT_EQ(result, wxID_OK);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "You must select a component.");
    EXPECT_EQ(m_boxes[0].type, msgbox::MB_OK | msgbox::MB_ICONINFORMATION);

    // Eleven components are listed in the order of their second column, the type, from the first
    // row to the last.
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows.front(), (std::pair<std::string, std::string>{"Document text", "Content"}));
    EXPECT_EQ(rows.back(), (std::pair<std::string, std::string>{"Search results", "Search"}));
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_LE(rows[i - 1].second, rows[i].second);

    // The layout view adds it: its number is one above the largest of the layout.
    std::unique_ptr<CCDBComp> component = dialog.CreateSelectedComponent();
    ASSERT_NE(component, nullptr);
    CCDBPageTemplate layout{CString("Fixture")};
    // A layout that already holds component 7, so the new one is numbered 8. Its name joins that
    // number with the component's id.
    auto* seventh = new CCDBComp();
    seventh->m_number = 7;
    layout.m_components.emplace_back(seventh);
    EXPECT_EQ(layout.AddComponent(component.release())->m_name, "Comp8_MenuTree");
}

TEST_F(InsertComponentDialog, CancelMakesNothingAndHelpHasItsPage) {
    CDlgInsertComponent dialog(nullptr);
    const int result = RunModal([&] { return dialog.DoModal(); },
                                [&] {
                                    wxListCtrl* list = dialog.GetListControl();
                                    list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                                    PumpEvents();
                                    ClickButton(dialog.FindWindow(wxID_CANCEL));
                                });
    EXPECT_EQ(result, wxID_CANCEL);
    // After Cancel, no component is made and no box is shown.
    EXPECT_EQ(dialog.CreateSelectedComponent(), nullptr);
    EXPECT_TRUE(m_boxes.empty());
    // The dialog's help page lies in the English help content folder.
    EXPECT_EQ(FindHelpTopic(CDlgInsertComponent::kDialogId).page, "InsertComponent");
    EXPECT_EQ(GetHelpTopicUrl(CDlgInsertComponent::kDialogId),
              MakeFileUrl(GetHelpContentFolder() + "en/InsertComponent.htm"));
}

// Without a profile of the server framework its components are not offered; a component whose
// script file is gone is reported, and nothing is made.
TEST_F(InsertComponentDialog, AComponentThatCannotBeMadeIsReported) {
    // Box has no script file next to its description. The Server component is filtered out, so
    // only Box is listed.
    m_temp.Write("system/components/en/box.xml",
                 "<twkcomponent id=\"Box\" name=\"Box\" type=\"Tests\" filename=\"Box.vcomp\"><variables /></twkcomponent>");
    m_temp.Write("system/components/en/mailer.xml", "<twkcomponent id=\"TwkfFormMailer\" name=\"Form mailer\" type=\"Server\" "
                                                    "filename=\"TwkfFormMailer.vcomp\"><variables /></twkcomponent>");
    SetSettingString("SystemPath", CString((m_temp / "system/").c_str()), HKEY_LOCAL_MACHINE);
    InitSystemPath();
    CDlgInsertComponent dialog(nullptr);
    const int result = RunModal([&] { return dialog.DoModal(); },
                                [&] {
                                    ASSERT_EQ(dialog.GetListControl()->GetItemCount(), 1);
                                    dialog.GetListControl()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                                    PumpEvents();
                                    ClickButton(dialog.FindWindow(wxID_OK));
                                });
    ASSERT_EQ(result, wxID_OK);
    // Box's script file is missing, so no component is made and a single error box names the file.
    EXPECT_EQ(dialog.CreateSelectedComponent(), nullptr);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "The component \"Box\" cannot be inserted.\nIts script file Box.vcomp is missing or cannot be read.");
    EXPECT_EQ(m_boxes[0].type, msgbox::MB_OK | msgbox::MB_ICONERROR);
}

}  // namespace
