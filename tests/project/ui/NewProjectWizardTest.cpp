// The new-project wizard's pages and the empty-project dialog, over the program's own templates.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <wx/button.h>

#include "app/Paths.h"
#include "app/Settings.h"
#include "app/StringTable.h"
#include "app/XmlCatalogs.h"
#include "app/ui/CGrayPropertySheet.h"
#include "app/ui/HelpTopics.h"
#include "app/ui/WxText.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/ShellIds.h"
#include "platform/PathUtil.h"
#include "project/ui/CDlgProjectNewEmpty.h"
#include "project/ui/NewProjectPages.h"
#include "projectdb/CCDBSiteColor.h"
#include "tests/app/ui/WxTestApp.h"
#include "tests/support/ProgramRegistrations.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace {

// Registered once for the whole test program, before any test runs.
testing::Environment* const g_registrations = testing::AddGlobalTestEnvironment(new CProgramRegistrations);

class NewProjectWizardTest : public testing::Test {
protected:
    // SystemPath points at the source tree's system folder so the real template and colour scheme
    // catalogues load. The language pack is unloaded, and the tests compare against English texts.
    // The last-used location is set to the sites folder, which the first page then offers. Message
    // boxes are recorded and answered with 1 instead of being shown.
    NewProjectWizardTest() {
        SetSettingString("SystemPath", TARNWICK_SOURCE_DIR "/system/", HKEY_LOCAL_MACHINE);
        InitSystemPath();
        UnloadLanguagePack();
        LoadProjectTemplateCatalog();
        LoadColorSchemeCatalog();
        std::filesystem::create_directories(m_temp / "sites");
        SetSettingString("ProjectNewLastPath", Sites(), HKEY_CURRENT_USER);
        m_previous = SetAppMessageBoxHandler([this](const CString& text, unsigned) {
            m_boxes.push_back(text);
            return 1;
        });
    }
    // Puts back the handler that was active before this test.
    ~NewProjectWizardTest() override { SetAppMessageBoxHandler(m_previous); }

    // With a trailing slash, as the first page's location and the finished choice hold it.
    CString Sites() const { return CString((m_temp / "sites").c_str()) + "/"; }

    TempFolder m_temp;
    // Declared after m_temp, so it is built from a folder that already exists, and the settings
    // written in the constructor body go into these hives.
    CTestSettingsHives m_hives{m_temp / "settings"};
    std::vector<CString> m_boxes;
    AppMessageBoxHandler m_previous;
};

wxWindow* Button(CGrayPropertySheet& sheet, int id) { return sheet.FindWindow(id); }

// Walks the three pages and finishes; RunModal runs the wizard and drives it from the second
// function while it is open.
TEST_F(NewProjectWizardTest, ThreeStepsMakeAChoiceOfTemplateSchemeAndTexts) {
    CNewProjectChoice choice;
    const int finished = RunModal(
        [&] { return RunNewProjectWizard(nullptr, choice) ? 1 : 0; },
        [&] {
            auto* sheet = FindTopLevel<CGrayPropertySheet>();
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(sheet->GetTitle(), "New Project Wizard");
            auto* first = dynamic_cast<CPageProjectNew1*>(sheet->GetActivePage());
            ASSERT_NE(first, nullptr);
            // The catalogue offers three templates; the first is selected at the start and its id
            // is "Business".
            ASSERT_EQ(first->GetList()->GetItemCount(), 3);
            EXPECT_EQ(first->GetList()->GetItemText(0), "Small business");
            ASSERT_NE(first->GetSelectedTemplate(), nullptr);
            EXPECT_EQ(first->GetSelectedTemplate()->id, "Business");
            EXPECT_EQ(first->GetLocation(), Sites());
            EXPECT_FALSE(Button(*sheet, ID_WIZNEXT)->IsEnabled()) << "no name yet";

            // The club template, typed name with characters the file name drops.
            first->GetList()->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            first->GetNameEdit()->SetValue("Riverside Club!");
            // Lets the list selection and text change reach the page before its state is read.
            PumpEvents(5);
            EXPECT_EQ(first->GetSelectedTemplate()->id, "Club");
            // The folder name drops the "!" that the project name keeps.
            EXPECT_EQ(FromWx(first->GetTargetText()->GetLabel()), Sites() + "Riverside Club/");
            EXPECT_TRUE(Button(*sheet, ID_WIZNEXT)->IsEnabled());
            // A name whose file name would pass 64 characters cannot be typed.
            first->GetNameEdit()->SetInsertionPointEnd();
            // "Riverside Club" is 14 characters, so 60 more would make 74, above 64; the edit
            // refuses the whole insertion and the value stays as it was.
            first->GetNameEdit()->WriteText(wxString('x', 60));
            EXPECT_EQ(first->GetNameEdit()->GetValue(), "Riverside Club!");
            PumpEvents(10);
            EXPECT_TRUE(SaveScreenshot(sheet, "NewProjectWizard1.png"));

            ClickButton(Button(*sheet, ID_WIZNEXT));
            PumpEvents(5);
            auto* second = dynamic_cast<CPageProjectNew2*>(sheet->GetActivePage());
            ASSERT_NE(second, nullptr);
            ASSERT_GT(second->GetList()->GetCount(), 2u);
            // The first entry stands for the project's own colours; "Standard" is selected at the
            // start.
            EXPECT_EQ(second->GetList()->GetString(0), "<Default colors for project>");
            EXPECT_EQ(second->GetList()->GetStringSelection(), "Standard") << "DefaultColorScheme.info";
            const int ocean = second->GetList()->FindString("Ocean Breeze");
            ASSERT_NE(ocean, wxNOT_FOUND);
            second->GetList()->SetSelection(ocean);
            // SetSelection alone raises no listbox event in wxWidgets, so the test sends the event
            // itself for the page to take up the new scheme.
            wxCommandEvent picked(wxEVT_LISTBOX, CPageProjectNew2::kIdList);
            picked.SetInt(ocean);
            second->GetList()->GetEventHandler()->ProcessEvent(picked);
            ASSERT_NE(second->GetSelectedScheme(), nullptr);
            PumpEvents(10);
            EXPECT_TRUE(SaveScreenshot(sheet, "NewProjectWizard2.png"));

            ClickButton(Button(*sheet, ID_WIZNEXT));
            PumpEvents(5);
            auto* third = dynamic_cast<CPageProjectNew3*>(sheet->GetActivePage());
            ASSERT_NE(third, nullptr);
            EXPECT_TRUE(Button(*sheet, ID_WIZFINISH)->IsShown());
            // The first field of the texts page starts with the template's "Your Company".
            auto* company = dynamic_cast<wxTextCtrl*>(third->FindWindow(CPageProjectNew3::kFieldIds[0]));
            ASSERT_NE(company, nullptr);
            EXPECT_EQ(company->GetValue(), "Your Company");
            company->SetValue("Riverside Rowing Club");
            PumpEvents(10);
            EXPECT_TRUE(SaveScreenshot(sheet, "NewProjectWizard3.png"));
            ClickButton(Button(*sheet, ID_WIZFINISH));
        });
    ASSERT_EQ(finished, 1);
    EXPECT_EQ(choice.entry.id, "Club");
    // The choice keeps the name as typed, with "!", though the target folder dropped it.
    EXPECT_EQ(choice.name, "Riverside Club!");
    EXPECT_EQ(choice.location, Sites());
    ASSERT_NE(choice.scheme, nullptr);
    EXPECT_GT(choice.scheme->GetSiteColorCount(), 3);
    EXPECT_EQ(choice.info.fields[0], "Riverside Rowing Club");
    // The second field was left untouched and keeps its preset text.
    EXPECT_EQ(choice.info.fields[1], "Company");
    EXPECT_TRUE(m_boxes.empty());
}

// Next is refused twice: first for a name whose folder already exists and holds a file, then for a
// location that does not exist. Each refusal shows one message box.
TEST_F(NewProjectWizardTest, NextIsRefusedWhereTheProjectCannotGo) {
    std::filesystem::create_directories(m_temp / "sites/Taken");
    std::ofstream(m_temp / "sites/Taken/file.txt") << "x";
    CNewProjectChoice choice;
    RunModal([&] { return RunNewProjectWizard(nullptr, choice) ? 1 : 0; },
             [&] {
                 auto* sheet = FindTopLevel<CGrayPropertySheet>();
                 ASSERT_NE(sheet, nullptr);
                 auto* first = dynamic_cast<CPageProjectNew1*>(sheet->GetActivePage());
                 ASSERT_NE(first, nullptr);
                 first->GetNameEdit()->SetValue("Taken");
                 ClickButton(Button(*sheet, ID_WIZNEXT));
                 // The page did not change, so Next was refused.
                 EXPECT_EQ(sheet->GetActivePage(), first);
                 first->SetLocation(Sites() + "missing/");
                 first->GetNameEdit()->SetValue("Fresh");
                 ClickButton(Button(*sheet, ID_WIZNEXT));
                 EXPECT_EQ(sheet->GetActivePage(), first);
                 ClickButton(Button(*sheet, wxID_CANCEL));
             });
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_NE(m_boxes[0].Find("already exists and is not empty"), -1) << m_boxes[0].c_str();
    EXPECT_EQ(m_boxes[1], LoadStringById(13700));
}

// A name made only of spaces and punctuation gives no file name, so OK stays disabled until a
// usable name is typed.
TEST_F(NewProjectWizardTest, EmptyProjectDialogAsksForANameThatMakesAFileName) {
    CDlgProjectNewEmpty dialog(nullptr);
    const int result = RunModal([&] { return dialog.ShowModal(); },
                                [&] {
                                    EXPECT_EQ(dialog.GetTitle(), "New project - personal design (empty project)");
                                    EXPECT_EQ(FromWx(dialog.GetLocationEdit()->GetValue()), Sites());
                                    EXPECT_FALSE(dialog.GetOkButton()->IsEnabled());
                                    dialog.GetNameEdit()->SetValue("  !? ");
                                    EXPECT_FALSE(dialog.GetOkButton()->IsEnabled());
                                    dialog.GetNameEdit()->SetValue("My Site");
                                    EXPECT_TRUE(dialog.GetOkButton()->IsEnabled());
                                    // The OK button fits inside the dialog's client area.
                                    EXPECT_LE(dialog.GetOkButton()->GetRect().GetRight(), dialog.GetClientSize().x);
                                    PumpEvents(10);
                                    EXPECT_TRUE(SaveScreenshot(&dialog, "NewEmptyProject.png"));
                                    ClickButton(dialog.GetOkButton());
                                });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.m_name, "My Site");
    EXPECT_EQ(dialog.m_location, Sites());
}

// The three wizard pages and the empty-project dialog all use the ProjectNewWizard help page, and
// its English file must exist in the source tree.
TEST_F(NewProjectWizardTest, EveryStepHasItsHelp) {
    for (unsigned id : {169u, 170u, 171u, 1099u}) {
        const CHelpTopic topic = FindHelpTopic(id);
        EXPECT_EQ(topic.page, "ProjectNewWizard") << id;
        EXPECT_TRUE(pathutil::FileExists(CString(TARNWICK_SOURCE_DIR "/system/help/content/en/") + topic.page + ".htm"));
    }
}

}  // namespace
