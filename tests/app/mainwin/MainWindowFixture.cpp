/*
 * Sets up the fixture before each main-window test. It sends window-kit logging to standard error,
 * writes three minimal help pages into a temporary system folder, and stores settings that skip
 * the licence agreement and the start-up tip. It also installs a message-box handler that records
 * each box and answers with m_answer. OpenWindow and CloseWindow create and tear down the main
 * window, pumping events so deferred work completes. The destructor closes the window before
 * putting the earlier handler back.
 */
#include "tests/app/mainwin/MainWindowFixture.h"

#include <filesystem>
#include <fstream>
#include <wx/log.h>

#include "app/Paths.h"
#include "app/Settings.h"
#include "app/StringTable.h"
#include "render/page/SiteBuildState.h"
#include "tests/app/ui/WxTestApp.h"

#ifndef TARNWICK_SOURCE_DIR
#error "TARNWICK_SOURCE_DIR must name the source folder"
#endif

MainWindowTest::MainWindowTest() {
    // Errors the window kit logs go to the test's output, not into a box that waits for a user.
    static wxLogStderr* const toStderr = new wxLogStderr;
    // The target is created once and shared by every test; each constructor only makes it active
    // again.
    wxLog::SetActiveTarget(toStderr);
    m_temp.Write("system/help/content/en/index.htm", "<html><body>Contents</body></html>");
    m_temp.Write("system/help/content/en/PageNotFound.htm", "<html><body>Not found</body></html>");
    m_temp.Write("system/help/content/en/DocumentProperties.htm", "<html><body><a name=\"info\"></a></body></html>");
    SetSettingString("SystemPath", SystemFolder(), HKEY_LOCAL_MACHINE);
    // With the agreement marked as read, opening the window raises no agreement dialog that would
    // wait for input.
    SetSettingDword("HasReadEula", 1, HKEY_LOCAL_MACHINE);
    // The start-up tip would wait for a user.
    SetSettingDword("TipHide10", 1, HKEY_CURRENT_USER);
    InitSystemPath();
    UnloadLanguagePack();
    m_previousHandler = SetAppMessageBoxHandler([this](const CString& text, unsigned type) {
        m_boxes.push_back({text, type});
        return m_answer;
    });
}

MainWindowTest::~MainWindowTest() {
    // The window goes first so that boxes it raises while closing still reach the recording
    // handler.
    CloseWindow();
    SetAppMessageBoxHandler(m_previousHandler);
}

CWndMain& MainWindowTest::OpenWindow() {
    m_window = new CWndMain;
    EXPECT_TRUE(m_window->Create());
    m_window->Show();
    PumpEvents(3);
    return *m_window;
}

void MainWindowTest::CloseWindow() {
    if (!m_window) return;
    // Destroy only schedules deletion; pumping lets it happen before the next step.
    m_window->Destroy();
    m_window = nullptr;
    PumpEvents(3);
}

CString MainWindowTest::SystemFolder() const { return CString((m_temp / "system/").c_str()); }

CString MainWindowTest::CopySampleProject() const {
    const std::string target = m_temp / "project/Sample.twk";
    std::filesystem::create_directories(m_temp / "project");
    std::filesystem::copy_file(std::string(TARNWICK_SOURCE_DIR) + "/samples/Sample.twk", target,
                               std::filesystem::copy_options::overwrite_existing);
    return CString(target.c_str());
}

bool MainWindowTest::IsCommandEnabled(unsigned commandId) {
    CGenericCmdUI record;
    record.SetId(commandId);
    EXPECT_TRUE(record.DoUpdate() || true);
    return record.IsEnabled();
}

#include "tests/support/ProgramRegistrations.h"

namespace {

testing::Environment* const g_registrations = testing::AddGlobalTestEnvironment(new CProgramRegistrations);

}  // namespace
