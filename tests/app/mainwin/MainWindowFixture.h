#pragma once
// A main window over fresh settings hives and a small system folder (help pages, no language
// packs), with message boxes recorded instead of shown.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/ui/CWndMain.h"
#include "app/ui/model/AppMessageBox.h"
#include "platform/CString.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/TempFolder.h"

struct CRecordedBox {
    CString text;
    unsigned type;
};

class MainWindowTest : public testing::Test {
protected:
    MainWindowTest();
    ~MainWindowTest() override;

    // Creates and shows the window (after the test has set its settings).
    CWndMain& OpenWindow();
    void CloseWindow();
    // The system folder below the temporary folder, with a trailing '/'.
    CString SystemFolder() const;
    // A copy of the sample project in the temporary folder.
    CString CopySampleProject() const;
    // The update-UI answer of the window for a command.
    bool IsCommandEnabled(unsigned commandId);

    TempFolder m_temp;
    CTestSettingsHives m_hives{m_temp / "settings"};
    std::vector<CRecordedBox> m_boxes;
    int m_answer = 1;  // IDOK for every box unless a test says otherwise
    CWndMain* m_window = nullptr;

private:
    AppMessageBoxHandler m_previousHandler;
};
