// The project colours dialog, its scheme dialog and the main window's command that opens it.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/listbox.h>

#include "app/FileHelpers.h"
#include "app/Paths.h"
#include "app/Settings.h"
#include "app/XmlCatalogs.h"
#include "app/ui/CImageViewCtrl.h"
#include "app/ui/HelpTopics.h"
#include "app/ui/ProjectDialogs.h"
#include "app/ui/model/ShellIds.h"
#include "platform/PathUtil.h"
#include "projectdb/CCDBColor.h"
#include "styles/FastColorPickerModel.h"
#include "styles/ui/CColorBoxCtrl.h"
#include "styles/ui/CColorListCtrl.h"
#include "styles/ui/CDlgFastColorPicker.h"
#include "styles/ui/CDlgSelectColorScheme.h"
#include "styles/ui/CDlgSiteColors.h"
#include "styles/ui/StyleDialogs.h"
#include "tests/app/mainwin/MainWindowFixture.h"
#include "tests/app/ui/WxTestApp.h"
#include "tests/styles/ui/ColorTestSupport.h"

namespace {

// The dialog with its file dialog answered by the test.
class CTestSiteColors : public CDlgSiteColors {
public:
    using CDlgSiteColors::CDlgSiteColors;
    // Read by the overridden path question; an empty path makes it report a cancelled file dialog.
    CString m_path;  // empty: the user cancels

protected:
    // The bool argument is ignored, so import and export both receive the same m_path; a false
    // result lets a test drive the cancel path without a real file dialog.
    bool AskColorSchemePath(bool, CString& path) override {
        path = m_path;
        return !m_path.IsEmpty();
    }
};

// Collects every site colour's RGBA in index order, so two projects can be compared with one
// EXPECT_EQ; a project with no colours yields an empty vector.
std::vector<CIColorRGBA> ColorsOf(const CCDBProject& project) {
    std::vector<CIColorRGBA> colors;
    for (int i = 0; i < project.GetSiteColorCount(); ++i) colors.push_back(project.GetSiteColor(i)->m_rgba);
    return colors;
}

class SiteColorsTest : public MainWindowTest {
protected:
    // Each test gets a fresh 28-colour project rooted in the temporary folder's project/
    // subfolder.
    SiteColorsTest() { m_project = MakeColorProject(CString((m_temp / "project/").c_str()), 28); }
    // The catalogs are freed so that catalogs read from one test's system folder are not reused by
    // the next test.
    ~SiteColorsTest() override { FreeXmlCatalogs(); }

    // Runs the dialog on the project; `act` runs while it is open, then OK closes it.
    void RunDialog(CTestSiteColors& dialog, const std::function<void()>& act) {
        // The act runs inside the modal loop, and the final OK click ends it, so each test sees
        // the state left by closing the dialog with OK.
        RunModal([&] { return dialog.DoModal(); }, [&] {
            act();
            ClickButton(dialog.FindWindow(wxID_OK));
        });
    }

    // The order matters: the setting is written first, InitSystemPath then reads it, and freeing
    // the catalogs makes the next lookup load them from the new folder.
    void UseSystemFolder(const CString& folder) {
        SetSettingString("SystemPath", folder, HKEY_LOCAL_MACHINE);
        InitSystemPath();
        FreeXmlCatalogs();
    }

    std::unique_ptr<CCDBProject> m_project;
};

}  // namespace

TEST_F(SiteColorsTest, ListShowsTwoColumnsOfSwatches) {
    CTestSiteColors dialog(m_project.get(), nullptr);
    RunDialog(dialog, [&] {
        CColorListCtrl* list = dialog.GetList();
        ASSERT_EQ(list->GetSwatchCount(), 28);
        // The swatch IDs are consecutive from 4711, so FindWindow(4738), that is 4711 + 27, must
        // find the last swatch.
        for (int i = 0; i < 28; ++i) EXPECT_EQ(list->GetSwatch(i)->GetId(), 4711 + i);
        EXPECT_EQ(list->FindWindow(4738), list->GetSwatch(27));
        // Colour 15 heads the second column.
        const wxPoint first = list->GetSwatch(0)->GetPosition();
        // Fourteen colours fill the first column, so index 14 sits level with index 0 and more
        // than 100 pixels to its right.
        EXPECT_EQ(list->GetSwatch(14)->GetPosition().y, first.y);
        EXPECT_GT(list->GetSwatch(14)->GetPosition().x, first.x + 100);
        const int rowHeight = list->GetSwatch(1)->GetPosition().y - first.y;
        EXPECT_GE(rowHeight, 25);
        // Rows are evenly spaced: with a row height of 30, swatch 13 is at first.y + 390.
        EXPECT_EQ(list->GetSwatch(13)->GetPosition().y, first.y + 13 * rowHeight);
        EXPECT_EQ(list->GetSwatch(2)->GetColor(), CCDBColor(m_project->GetSiteColor(2)->m_rgba));
        // Every row is shown without scrolling.
        EXPECT_GE(list->GetClientSize().y, 14 * rowHeight);
        // Pending events are handled before the screenshot, so the captured image shows the
        // laid-out dialog.
        PumpEvents(3);
        EXPECT_TRUE(SaveScreenshot(&dialog, "project_colors.png"));
    });
}

TEST_F(SiteColorsTest, ChangedColourTravelsThroughAnExportedFile) {
    const std::vector<CIColorRGBA> before = ColorsOf(*m_project);
    CTestSiteColors dialog(m_project.get(), nullptr);
    RunDialog(dialog, [&] {
        CColorBoxCtrl* third = dialog.GetList()->GetSwatch(2);
        ClickSwatch(third, [&] {
            CDlgFastColorPicker* picker = CDlgFastColorPicker::GetActive();
            ASSERT_NE(picker, nullptr);
            // The project's own colours always hold a value: no Transparent bar.
            EXPECT_EQ(picker->GetModel()->GetOptions(), kColorOptionNoTransparent);
            EXPECT_EQ(picker->GetModel()->GetCells().size(), 228u);
            // The picker receives a move and then a press at the same point, and the expectations
            // below show that this picks red.
            SendMouse(picker, wxEVT_MOTION, {10, 140});
            SendMouse(picker, wxEVT_LEFT_DOWN, {10, 140});
        });
        dialog.m_path = CString((m_temp / "out/colors.twkcolor").c_str());
        // Writing a file into out/ creates the folder, which the export needs; compare the
        // missing-folder case, which fails.
        m_temp.Write("out/x", "");
        dialog.ExportColors();
    });
    std::vector<CIColorRGBA> expected = before;
    expected[2] = {255, 0, 0, 255};
    EXPECT_EQ(ColorsOf(*m_project), expected);
    // The export raises no message box.
    EXPECT_TRUE(m_boxes.empty());
    CString folder;
    GetSettingString("ImportColorSchemeLastPath", folder, HKEY_CURRENT_USER);
    // The remembered folder is the exported file's folder, with a trailing separator.
    EXPECT_EQ(folder, CString((m_temp / "out/").c_str()));

    auto fresh = MakeColorProject(CString((m_temp / "fresh/").c_str()), 28, 200);
    CTestSiteColors importer(fresh.get(), nullptr);
    RunDialog(importer, [&] {
        importer.m_path = CString((m_temp / "out/colors.twkcolor").c_str());
        importer.ImportColors();
        // The import updates the open dialog's swatch at once, before OK closes the dialog.
        EXPECT_EQ(importer.GetList()->GetSwatch(2)->GetColor(), CCDBColor(CIColorRGBA{255, 0, 0, 255}));
    });
    // Only the question that comes before importing appears; no error box follows it.
    ASSERT_EQ(m_boxes.size(), 1u);  // the overwrite question, answered OK
    EXPECT_EQ(m_boxes[0].text, "The current color scheme will be overwritten!");
    EXPECT_EQ(ColorsOf(*fresh), expected);
    EXPECT_EQ(fresh->GetSiteColor(0)->m_name, "Colour 1");
}

// The box order traces the flow. The broken file first triggers the overwrite question (box 0) and
// then the load error (box 1). The second import is cancelled at its question (box 2), so nothing
// is read. The export to a missing folder fails (box 3). An empty path then makes the import and
// export stop silently.
TEST_F(SiteColorsTest, FailedOrDeclinedFilesChangeNothing) {
    const std::vector<CIColorRGBA> before = ColorsOf(*m_project);
    CTestSiteColors dialog(m_project.get(), nullptr);
    RunDialog(dialog, [&] {
        m_temp.Write("bad/broken.twkcolor", "TWK:ColorSchema but not really");
        dialog.m_path = CString((m_temp / "bad/broken.twkcolor").c_str());
        dialog.ImportColors();
        EXPECT_EQ(dialog.GetList()->GetSwatchCount(), 28);
        m_answer = 2;  // Cancel the overwrite question
        dialog.ImportColors();
        m_answer = 1;
        dialog.m_path = CString((m_temp / "no/such/folder/x.twkcolor").c_str());
        dialog.ExportColors();
        dialog.m_path.Empty();  // the file dialog cancelled
        dialog.ImportColors();
        dialog.ExportColors();
    });
    ASSERT_EQ(m_boxes.size(), 4u);
    EXPECT_EQ(m_boxes[1].text, "Can't load project colors from file.");
    EXPECT_EQ(m_boxes[3].text, "Can't save project colors to file.");
    EXPECT_EQ(ColorsOf(*m_project), before);
}

TEST_F(SiteColorsTest, ATwentyColourSchemeChangesTheFirstTwentyOnly) {
    UseSystemFolder(SystemFolder());
    const CString schemes = GetColorSchemesFolder();
    // Two catalog entries share one file; "Another" sorts first, so the test must select "Twenty"
    // by name.
    m_temp.Write("system/templates/colorschemes/twkcolorschemes_en.xml",
                 "<twkcolorschemes><colorscheme name=\"Twenty\" src=\"twenty.twkcolor\"/>"
                 "<colorscheme name=\"Another\" src=\"twenty.twkcolor\"/></twkcolorschemes>");
    // The third argument sets the green channel that the checks below read back as 222 for these
    // 20 colours.
    const auto twenty = MakeColorProject(CString(), 20, 222);
    ASSERT_TRUE(twenty->ExportColorSchema(schemes + "twenty.twkcolor"));
    const std::vector<CIColorRGBA> before = ColorsOf(*m_project);

    CTestSiteColors dialog(m_project.get(), nullptr);
    RunDialog(dialog, [&] {
        for (int answer : {2, 1}) {  // declined first, then confirmed
            m_answer = answer;
            // The handler is queued before the button click, so it runs inside the scheme dialog's
            // modal loop once that dialog is open.
            wxTheApp->CallAfter([] {
                PumpEvents(3);
                auto* schemeDialog = FindTopLevel<CDlgSelectColorScheme>();
                ASSERT_NE(schemeDialog, nullptr);
                // Sorted by name, the first one selected.
                ASSERT_EQ(schemeDialog->GetList()->GetCount(), 2u);
                EXPECT_EQ(schemeDialog->GetList()->GetString(0), "Another");
                EXPECT_EQ(schemeDialog->GetList()->GetSelection(), 0);
                EXPECT_TRUE(schemeDialog->SelectScheme("Twenty"));
                ClickButton(schemeDialog->FindWindow(wxID_OK));
            });
            ClickButton(dialog.FindWindow(CDlgSiteColors::kIdSelectScheme));
            if (answer == 2) {
                // After the declined question, every colour must still match the earlier snapshot.
                EXPECT_EQ(ColorsOf(*m_project), before);
            }
        }
        EXPECT_EQ(dialog.GetList()->GetSwatch(19)->GetColor().GetRGBA().g, 222);
        // Colour index 20 lies beyond the 20-colour scheme and keeps its old green value of 40.
        EXPECT_EQ(dialog.GetList()->GetSwatch(20)->GetColor().GetRGBA().g, 40);
    });
    for (int i = 0; i < 28; ++i) EXPECT_EQ(m_project->GetSiteColor(i)->m_rgba.g, i < 20 ? 222 : 40) << "colour " << i + 1;
    // Each pass asks the question once, so two boxes appear; box 1 belongs to the confirmed pass.
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[1].text, "The current color scheme will be overwritten!");
}

TEST_F(SiteColorsTest, SchemeDialogShowsTheProgramsSchemes) {
    UseSystemFolder(CString(TARNWICK_SOURCE_DIR "/system/"));
    CDlgSelectColorScheme dialog(nullptr);
    const int result = RunModal([&] { return dialog.DoModal(); }, [&] {
        wxListBox* list = dialog.GetList();
        ASSERT_GE(list->GetCount(), 8u);
        // Consecutive names must rise strictly, which proves the list is sorted and contains no
        // duplicate names.
        for (unsigned i = 1; i < list->GetCount(); ++i) EXPECT_LT(list->GetString(i - 1), list->GetString(i));
        ASSERT_NE(dialog.GetSelectedScheme(), nullptr);
        // A scheme is selected when the dialog opens, and its preview image is already loaded.
        EXPECT_FALSE(dialog.GetPreview()->GetImage().IsEmpty());
        EXPECT_TRUE(dialog.SelectScheme("Ocean Breeze"));
        EXPECT_EQ(dialog.GetSelectedScheme()->GetName(), "Ocean Breeze");
        PumpEvents(3);
        EXPECT_TRUE(SaveScreenshot(&dialog, "select_color_scheme.png"));
        ClickButton(dialog.FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(result, wxID_CANCEL);
}

TEST_F(SiteColorsTest, HelpPagesExistForEveryColourDialog) {
    UseSystemFolder(CString(TARNWICK_SOURCE_DIR "/system/"));
    for (unsigned topic : {114u, 125u, 178u, 180u}) {
        const CString url = GetHelpTopicUrl(topic);
        // A topic with no page resolves to a PageNotFound address, so finding that text means the
        // topic is missing.
        EXPECT_EQ(url.Find("PageNotFound"), -1) << topic;
        const CHelpTopic page = FindHelpTopic(topic);
        CString text;
        ASSERT_TRUE(LoadFileToString(GetHelpLanguageFolder() + page.page + ".htm", text)) << topic;
        if (!page.anchor.IsEmpty()) {
            // The anchor is checked without its first character, as the value of an id attribute
            // in the page text.
            EXPECT_NE(text.Find("id=\"" + page.anchor.Mid(1) + "\""), -1) << topic;
        }
    }
}

TEST_F(SiteColorsTest, MainWindowCommandOpensTheDialogOnTheOpenProjectOnly) {
    RegisterStyleDialogs();
    // Creates the help page that F1 is expected to open from the dialog.
    m_temp.Write("system/help/content/en/ProjectColors.htm", "<html><body>Project colours</body></html>");
    CWndMain& window = OpenWindow();
    // With no project loaded, the command is disabled.
    EXPECT_FALSE(IsCommandEnabled(ID_PROJECT_COLORS));
    ASSERT_TRUE(window.LoadProject(CopySampleProject()));
    EXPECT_TRUE(IsCommandEnabled(ID_PROJECT_COLORS));
    CCDBProject* project = window.GetProject();
    ASSERT_GE(project->GetSiteColorCount(), 4);
    window.RebuildAllDocuments();
    PumpEvents(3);
    const CString styleSheet = project->GetStyleSheetPath();
    CString css;
    ASSERT_TRUE(LoadFileToString(styleSheet, css));
    // Before any change, the built style sheet contains colour 4's hex value and no #FF0000.
    EXPECT_NE(css.Find(FormatHexColor(project->GetSiteColor(3)->m_rgba)), -1);  // headings use colour 4
    EXPECT_EQ(css.Find("#FF0000"), -1);

    // Pick red for colour 4 and close with Cancel: the change stays, every page is to be built.
    RunModal([&] {
        // The command opens the dialog modally inside ProcessCommand, so the second callback finds
        // it as a top-level window.
        window.ProcessCommand(ID_PROJECT_COLORS);
        return 0;
    }, [&] {
        auto* dialog = FindTopLevel<CDlgSiteColors>();
        ASSERT_NE(dialog, nullptr);
        // F1 opens the dialog's help page.
        PressKey(dialog, WXK_F1);
        PumpEvents(5);
        ASSERT_NE(window.FindHelpWindow(), nullptr);
        EXPECT_EQ(window.FindHelpWindow()->GetLastAddress(), "file://" + SystemFolder() + "help/content/en/ProjectColors.htm");
        ClickSwatch(dialog->GetList()->GetSwatch(3), [] {
            SendMouse(CDlgFastColorPicker::GetActive(), wxEVT_MOTION, {10, 140});
            SendMouse(CDlgFastColorPicker::GetActive(), wxEVT_LEFT_DOWN, {10, 140});
        });
        // The picked colour is written to the project immediately, so Cancel does not undo it, as
        // the checks below show.
        ClickButton(dialog->FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(project->GetSiteColor(3)->m_rgba, (CIColorRGBA{255, 0, 0, 255}));
    // The colour change marks every top-level document as changed, so the next rebuild regenerates
    // them all.
    for (int i = 0; i < project->m_root.GetChildCount(); ++i) EXPECT_TRUE(project->m_root.GetChild(i)->IsChanged()) << i;

    window.RebuildAllDocuments();
    PumpEvents(3);
    ASSERT_TRUE(LoadFileToString(styleSheet, css));
    // After the rebuild, the style sheet contains the new red.
    EXPECT_NE(css.Find("#FF0000"), -1);
    RegisterProjectDialog(ID_PROJECT_COLORS, nullptr);
    // Unregistering the dialog disables the command even while a project is open.
    EXPECT_FALSE(IsCommandEnabled(ID_PROJECT_COLORS));
}
