// File > New from the main window: every shipped template through the wizard, with a colour
// scheme, opens as the project whose built site shows the template's menu, colours and pictures;
// the empty project comes from the blank package.
#include <gtest/gtest.h>

#include <filesystem>
#include <wx/utils.h>

#include "app/Settings.h"
#include "app/StringTable.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "app/XmlCatalogs.h"
#include "app/ui/CGrayPropertySheet.h"
#include "app/ui/WxText.h"
#include "app/ui/model/ShellIds.h"
#include "platform/PathUtil.h"
#include "project/ui/CDlgProjectNewEmpty.h"
#include "project/ui/NewProjectPages.h"
#include "projectdb/CCDBProject.h"
#include "render/page/CREHRE.h"
#include "tests/app/mainwin/MainWindowFixture.h"
#include "tests/app/ui/WebPageProbe.h"
#include "tests/app/ui/WxTestApp.h"

namespace fs = std::filesystem;

namespace {

// Each test starts with the shipped templates and colour schemes copied into the temporary system
// folder and loaded into their catalogs. It also creates an empty sites folder as the last-used
// location for new projects.
class NewProjectCommandsTest : public MainWindowTest {
protected:
    NewProjectCommandsTest() {
        // The program's templates and colour schemes in the test's system folder.
        fs::copy(fs::path(TARNWICK_SOURCE_DIR) / "system/templates", m_temp / "system/templates",
                 fs::copy_options::recursive);
        // These calls come after the copy so the catalogs are filled from the templates just
        // copied into the test's system folder.
        LoadProjectTemplateCatalog();
        LoadColorSchemeCatalog();
        fs::create_directories(m_temp / "sites");
        // Making sites the last path is why each new project's folder is expected directly under
        // Sites().
        SetSettingString("ProjectNewLastPath", Sites(), HKEY_CURRENT_USER);
        SetSettingDword("TipHide100", 1, HKEY_CURRENT_USER);
    }

    // The trailing slash lets callers append a folder name as is: Sites() + "MySite/" gives
    // <temp>/sites/MySite/, the form GetFolder returns.
    CString Sites() const { return CString((m_temp / "sites").c_str()) + "/"; }
};

// Drives the wizard: the template of that line, the name, the scheme, Finish.
void DriveWizard(int templateIndex, const wxString& name, const wxString& scheme) {
    // An ASSERT in this void helper returns only from the helper, so a missing sheet or page stops
    // the driving and records the failure.
    auto* sheet = FindTopLevel<CGrayPropertySheet>();
    ASSERT_NE(sheet, nullptr);
    // dynamic_cast yields null when the active page is not the first wizard page, and the assert
    // then reports it.
    auto* first = dynamic_cast<CPageProjectNew1*>(sheet->GetActivePage());
    ASSERT_NE(first, nullptr);
    // The row is picked by index, so the caller's case order must follow the order of the template
    // list.
    first->GetList()->SetItemState(templateIndex, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    first->GetNameEdit()->SetValue(name);
    // This lets the selection and name events reach the page before Next reads them.
    PumpEvents(3);
    ClickButton(sheet->FindWindow(ID_WIZNEXT));
    auto* second = dynamic_cast<CPageProjectNew2*>(sheet->GetActivePage());
    ASSERT_NE(second, nullptr);
    // SetStringSelection sends no wxEVT_LISTBOX event, so one carrying the list's id is processed
    // by hand for the page to take the scheme.
    second->GetList()->SetStringSelection(scheme);
    wxCommandEvent picked(wxEVT_LISTBOX, CPageProjectNew2::kIdList);
    second->GetList()->GetEventHandler()->ProcessEvent(picked);
    // Next leaves the scheme page, and Finish ends the modal wizard so the command started by
    // RunModal can return.
    ClickButton(sheet->FindWindow(ID_WIZNEXT));
    ClickButton(sheet->FindWindow(ID_WIZFINISH));
}

TEST_F(NewProjectCommandsTest, EveryTemplateOpensAsABuiltSiteInTheChosenColours) {
    CWndMain& window = OpenWindow();
    // The first pass has no open project and so no prompt. Each later pass asks whether to save
    // the previous project, and the loop's end checks every recorded box.
    m_answer = msgbox::IDNO;  // the save prompt before the next new project
    EXPECT_TRUE(IsCommandEnabled(33049));
    EXPECT_TRUE(IsCommandEnabled(33252));
    struct Case {
        const char* name;
        const char* folder;
        const char* picture;
    };
    // The folder drops characters the name has: "Anna's Notes" is stored in "Annas Notes".
    const Case cases[] = {
        {"Northwind Shop", "Northwind Shop", "NewProjectBusiness.png"},
        {"Anna's Notes", "Annas Notes", "NewProjectPersonal.png"},
        {"Rowing Club", "Rowing Club", "NewProjectClub.png"},
    };
    CWebPageProbe probe;
    // The index i picks both the case and the wizard's template row.
    for (int i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // The first lambda starts the wizard through the command; the second fills it in while it
        // is modal.
        RunModal(
            [&] {
                window.ProcessCommand(33049);
                return 0;
            },
            [&] { DriveWizard(i, c.name, "Ocean Breeze"); });
        // Opening the new project finishes on queued events, so they are pumped before the project
        // is read.
        PumpEvents(5);
        CCDBProject* project = window.GetProject();
        ASSERT_NE(project, nullptr);
        EXPECT_EQ(project->GetName(), c.name);
        const CString folder = Sites() + c.folder + "/";
        EXPECT_EQ(project->GetFolder(), folder);
        // The project file is named after its folder, e.g. <sites>/Rowing Club/Rowing Club.twk.
        EXPECT_TRUE(pathutil::FileExists(folder + c.folder + ".twk"));
        EXPECT_EQ(project->GetMapValue("{Project Company}"), "Your Company");
        // Ocean Breeze's first colour, not the template's own.
        CCDBProject ocean{CString()};
        ASSERT_TRUE(ocean.ImportColorSchema(SystemFolder() + "templates/colorschemes/ocean.twkcolor"));
        EXPECT_EQ(project->GetSiteColor(0)->m_rgba, ocean.GetSiteColor(0)->m_rgba);

        CREHRE renderer(project, CREHRE::kOutput);
        // Rendering writes the site under the project folder, where index.htm is loaded from
        // site/.
        ASSERT_TRUE(renderer.RenderAll(nullptr));
        ASSERT_TRUE(probe.LoadFile((folder + "site/index.htm").str()));
        EXPECT_GE(probe.Run("document.querySelectorAll('.twk-menu a').length").ToStdString(), "3");
        // The script yields "true" only when an img exists and has decoded with a width; a missing
        // or broken picture gives "false".
        EXPECT_EQ(probe.Run("var i = document.querySelector('img'); String(i && i.naturalWidth > 0)"), "true");
        EXPECT_TRUE(probe.GetScriptErrors().empty());
        // The browser's first page is drawn a moment after it has loaded.
        for (int round = 0; round < 20; ++round) {
            PumpEvents(2);
            wxMilliSleep(50);
        }
        EXPECT_TRUE(SaveScreenshot(wxGetTopLevelParent(probe.GetBrowser()), c.picture));
    }
    // Every prompt seen across the passes must be the text of string 14403.
    for (const CRecordedBox& box : m_boxes) EXPECT_EQ(box.text, LoadStringById(14403));
}

TEST_F(NewProjectCommandsTest, EmptyProjectIsMadeFromTheBlankPackage) {
    CWndMain& window = OpenWindow();
    RunModal(
        [&] {
            window.ProcessCommand(33252);
            return 0;
        },
        [&] {
            auto* dialog = FindTopLevel<CDlgProjectNewEmpty>();
            ASSERT_NE(dialog, nullptr);
            dialog->GetNameEdit()->SetValue("My Site");
            ClickButton(dialog->GetOkButton());
        });
    PumpEvents(5);
    CCDBProject* project = window.GetProject();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->GetName(), "My Site");
    EXPECT_EQ(project->GetFolder(), Sites() + "MySite/");
    EXPECT_TRUE(pathutil::FileExists(Sites() + "MySite/MySite.twk"));
    EXPECT_FALSE(pathutil::FileExists(Sites() + "MySite/blank_project.twk"));
    EXPECT_EQ(project->m_settings.m_uploadConnections, 1);
    EXPECT_TRUE(m_boxes.empty());
    CString last;
    EXPECT_TRUE(GetSettingString("ProjectNewLastPath", last, HKEY_CURRENT_USER));
    EXPECT_EQ(last, Sites());
}

}  // namespace
