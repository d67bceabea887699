// Opening, saving and closing a project through the main window's commands: title and status
// texts, the save prompt, the recent list, and the project named on the command line.
#include <gtest/gtest.h>

#include <filesystem>

#include <wx/modalhook.h>

#include "app/RecentProjects.h"
#include "app/Settings.h"
#include "app/ui/CDlgTip.h"
#include "app/ui/CTarnwickApp.h"
#include "app/ui/CWndMain.h"
#include "app/ui/WxText.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "platform/CTime.h"
#include "platform/PathUtil.h"
#include "projectdb/CCDBProject.h"
#include "tests/app/mainwin/MainWindowFixture.h"
#include "tests/app/ui/WxTestApp.h"
#include "tests/support/Unprivileged.h"

namespace {

// Answers the tip dialog without showing it, noting the window's title at that moment.
class CTipRecorder : public wxModalDialogHook {
public:
    // Registering in the constructor routes every modal dialog shown during the recorder's life
    // through Enter. The destructor unregisters, so later tests show dialogs normally.
    CTipRecorder() { Register(); }
    ~CTipRecorder() override { Unregister(); }

    // For wxModalDialogHook, returning wxID_NONE lets a dialog show as usual. Any other value is
    // returned from ShowModal without showing the dialog, so only the tip is answered here.
    int Enter(wxDialog* dialog) override {
        if (!dynamic_cast<CDlgTip*>(dialog)) return wxID_NONE;
        // The title at this moment tells whether the project was already loaded when the tip came.
        titles.push_back(GetMainWindow() ? FromWx(GetMainWindow()->GetTitle()) : CString("(no window)"));
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

    std::vector<CString> titles;
};

class ProjectCommandsTest : public MainWindowTest {
protected:
    // The command-line file and exit status are static application state, reset here so they do
    // not carry into the next test.
    ~ProjectCommandsTest() override {
        CTarnwickApp::SetCommandLineFile(CString());
        CTarnwickApp::SetExitStatus(0);
    }
    CString StatusText() { return m_window->GetMainStatusBar()->GetText(); }
    CString Title() { return FromWx(m_window->GetTitle()); }
};

TEST_F(ProjectCommandsTest, CommandLineProjectOpensBeforeTheStartUpTip) {
    // A value of 0 leaves the start-up tip due, so its timing can be checked.
    SetSettingDword("TipHide10", 0, HKEY_CURRENT_USER);
    CTipRecorder tips;
    const CString path = CopySampleProject();
    CTarnwickApp::SetCommandLineFile(path);
    CWndMain& window = OpenWindow();
    PumpEvents(5);
    EXPECT_TRUE(tips.titles.empty());  // the tip waits for the project

    // Only after this command does the tip appear, and its recorded title already carries the
    // project name, which shows the load came first.
    window.ProcessCommand(33209);  // as the application posts it
    PumpEvents(5);
    EXPECT_EQ(Title(), "Sample - Tarnwick - Corvane");
    EXPECT_EQ(StatusText(), "Project Sample loaded successfully.");
    EXPECT_TRUE(window.GetWorkspaceView()->IsShown());
    EXPECT_EQ(tips.titles, std::vector<CString>{"Sample - Tarnwick - Corvane"});
    EXPECT_EQ(CTarnwickApp::GetExitStatus(), 0);
    // A project loaded from the command line becomes the first recent entry.
    EXPECT_EQ(LoadRecentProjects().at(0).path, path);
}

TEST_F(ProjectCommandsTest, CommandLineProjectThatCannotBeReadEndsTheProgramWithAnErrorStatus) {
    SetSettingDword("TipHide10", 0, HKEY_CURRENT_USER);
    CTipRecorder tips;
    // The file is never created, so the load fails with the "does not exist" reason.
    const CString path = CString((m_temp / "project/Missing.twk").c_str());
    CTarnwickApp::SetCommandLineFile(path);
    CWndMain& window = OpenWindow();
    window.ProcessCommand(33209);
    PumpEvents(8);
    // After the failed load the window is gone, so the pointer is cleared before the fixture could
    // use it.
    m_window = nullptr;

    ASSERT_EQ(m_boxes.size(), 1u);
    // The message is the fixed text, a blank line, the path, then the reason on its own line.
    EXPECT_EQ(m_boxes[0].text, "Failed to load project!\n\n" + path + "\nThe file does not exist.");
    EXPECT_EQ(m_boxes[0].type & msgbox::MB_ICONMASK, msgbox::MB_ICONERROR);
    EXPECT_EQ(CTarnwickApp::GetExitStatus(), 1);
    EXPECT_EQ(GetMainWindow(), nullptr);
    EXPECT_TRUE(tips.titles.empty());
}

TEST_F(ProjectCommandsTest, SaveWritesTheFileAndCloseAsksAndReturnsToTheBareTitle) {
    CWndMain& window = OpenWindow();
    const CString path = CopySampleProject();
    ASSERT_TRUE(window.LoadProject(path));
    // This snapshot is taken before the change so the save can be shown to alter the file.
    const std::string before = ReadWholeFile(pathutil::ToFs(path));
    window.GetProject()->m_description = "Changed in the program";
    EXPECT_TRUE(IsCommandEnabled(33054));

    window.ProcessCommand(33054);  // File > Save project
    const std::string after = ReadWholeFile(pathutil::ToFs(path));
    EXPECT_NE(after, before);
    EXPECT_NE(after.find("Changed in the program"), std::string::npos);
    EXPECT_EQ(StatusText(), "Project saved successfully.");
    EXPECT_TRUE(m_boxes.empty());  // saving asks nothing

    m_answer = msgbox::IDNO;
    window.ProcessCommand(33048);  // File > Close project
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Do you want to save current project?");
    // Masking keeps only the button set from the box's type flags, ignoring the icon bits.
    EXPECT_EQ(m_boxes[0].type & msgbox::MB_TYPEMASK, msgbox::MB_YESNOCANCEL);
    EXPECT_EQ(window.GetProject(), nullptr);
    EXPECT_EQ(Title(), "Tarnwick - Corvane");
    EXPECT_EQ(StatusText(), "");
    EXPECT_TRUE(window.GetStartView()->IsShown());
    EXPECT_FALSE(IsCommandEnabled(33054));
    // Answering No leaves the file exactly as the earlier save wrote it.
    EXPECT_EQ(ReadWholeFile(pathutil::ToFs(path)), after);
}

TEST_F(ProjectCommandsTest, CancelInTheSavePromptKeepsTheProjectAndTheWindow) {
    CWndMain& window = OpenWindow();
    ASSERT_TRUE(window.LoadProject(CopySampleProject()));
    // Cancel is answered to both prompts: the one from Close project and the one from closing the
    // window. That is why two boxes are recorded and both the project and window remain.
    m_answer = msgbox::IDCANCEL;
    window.ProcessCommand(33048);
    EXPECT_NE(window.GetProject(), nullptr);
    window.Close();
    PumpEvents(5);
    EXPECT_EQ(GetMainWindow(), &window);
    EXPECT_NE(window.GetProject(), nullptr);
    EXPECT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(Title(), "Sample - Tarnwick - Corvane");
}

TEST_F(ProjectCommandsTest, YesInTheSavePromptSavesBeforeTheProgramEnds) {
    CWndMain& window = OpenWindow();
    const CString path = CopySampleProject();
    ASSERT_TRUE(window.LoadProject(path));
    window.GetProject()->m_description = "Saved on the way out";
    m_answer = msgbox::IDYES;
    window.ProcessCommand(57665);  // File > Exit
    PumpEvents(8);
    // Exit with Yes saves and destroys the window, so the pointer is cleared before the fixture
    // could use it.
    m_window = nullptr;
    EXPECT_EQ(GetMainWindow(), nullptr);
    EXPECT_NE(ReadWholeFile(pathutil::ToFs(path)).find("Saved on the way out"), std::string::npos);
}

TEST_F(ProjectCommandsTest, RecentEntryWhoseFileWasDeletedLeavesTheOpenProject) {
    CWndMain& window = OpenWindow();
    ASSERT_TRUE(window.LoadProject(CopySampleProject()));
    CCDBProject* open = window.GetProject();
    // The file is written and then removed, so the recent entry points at a path that no longer
    // exists.
    const std::string gone = m_temp.Write("gone/Gone.twk", "x");
    AddRecentProject("Gone", CTime::GetCurrentTime(), CString(gone.c_str()));
    std::filesystem::remove(gone);

    // Command 33151 opens the newest recent entry, which is the one just added.
    window.ProcessCommand(33151);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "Can't find recent project.");
    EXPECT_EQ(m_boxes[0].type & msgbox::MB_ICONMASK, msgbox::MB_ICONERROR);
    EXPECT_EQ(window.GetProject(), open);
    EXPECT_EQ(Title(), "Sample - Tarnwick - Corvane");
    // A failed open leaves the recent list as it was.
    EXPECT_EQ(LoadRecentProjects().at(0).name, "Gone");  // the entry stays
}

TEST_F(ProjectCommandsTest, FailedOpenSaysWhyAndLeavesNoStaleTexts) {
    CWndMain& window = OpenWindow();
    ASSERT_TRUE(window.LoadProject(CopySampleProject()));
    const std::string damaged = m_temp.Write("damaged/Damaged.twk", "not a project");
    AddRecentProject("Damaged", CTime::GetCurrentTime(), CString(damaged.c_str()));

    m_answer = msgbox::IDNO;  // do not save the sample; then the failure's OK
    window.ProcessCommand(33151);
    // The first box is the save prompt for the sample, and the second is the load failure. The
    // sample was closed before the failed read, so nothing stays open.
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[1].text,
              "Failed to load project!\n\n" + CString(damaged.c_str()) + "\nThe file is damaged or is not a Tarnwick project.");
    EXPECT_EQ(window.GetProject(), nullptr);
    EXPECT_EQ(StatusText(), "");
    EXPECT_EQ(Title(), "Tarnwick - Corvane");
    EXPECT_TRUE(window.GetStartView()->IsShown());
}

TEST_F(ProjectCommandsTest, FailingSaveSaysSoAndLeavesThePreviousFileByteForByte) {
    CWndMain& window = OpenWindow();
    const CString path = CopySampleProject();
    ASSERT_TRUE(window.LoadProject(path));
    const std::string before = ReadWholeFile(pathutil::ToFs(path));
    window.GetProject()->m_description = "Not to be written";
    // The folder is made read-only and the save runs while asNobody is in scope, so writing the
    // project file is refused.
    MakeReadOnly(m_temp / "project");
    {
        CUnprivilegedFileAccess asNobody;
        window.ProcessCommand(33054);
    }
    ASSERT_EQ(m_boxes.size(), 1u);
    // The message names the file and the system's reason.
    EXPECT_EQ(m_boxes[0].text.Find("Failed to save project:\n" + path + ": "), 0) << m_boxes[0].text.GetString();
    EXPECT_EQ(m_boxes[0].type & msgbox::MB_ICONMASK, msgbox::MB_ICONERROR);
    // The failed save must leave the old file byte for byte, with no partial write.
    EXPECT_EQ(ReadWholeFile(pathutil::ToFs(path)), before);
    // The status bar keeps the load message because a failed save does not replace it.
    EXPECT_EQ(StatusText(), "Project Sample loaded successfully.");
    EXPECT_NE(window.GetProject(), nullptr);
}

}  // namespace
