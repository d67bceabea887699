#pragma once
// A project session over fresh settings hives and a small system folder, with a stand-in for the
// window that records what was shown or asked and gives scripted answers; and small projects
// written to disk for it to open.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "project/ProjectSession.h"
#include "projectdb/CCDBProject.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/TempFolder.h"

class CRecordingSessionUi : public CProjectSessionUi {
public:
    void ShowWarning(const CString& text) override { shown.push_back(text); }
    void ShowError(const CString& text) override { shown.push_back(text); }
    bool AskYesNo(const CString& text) override {
        shown.push_back(text);
        return yes;
    }
    Answer AskYesNoCancel(const CString& text) override {
        shown.push_back(text);
        return answer;
    }
    bool AskRemoveMissingResources(const std::vector<CString>& files) override {
        missingLists.push_back(files);
        return removeMissing;
    }

    std::vector<CString> shown;  // warnings and questions, in order
    std::vector<std::vector<CString>> missingLists;
    bool yes = true;
    Answer answer = Answer::kNo;
    bool removeMissing = false;
};

class SessionTest : public testing::Test {
public:
    // The folder below the temporary folder, made, with a trailing '/'.
    CString Folder(const std::string& name) const;
    // Saves the project as `name` in its folder and returns the file's path.
    static CString SaveProject(CCDBProject& project, const char* name);
    // A project named Shop in the folder: one layout (the default one), two documents, a
    // resource folder "Photos" of kind 2.
    static std::unique_ptr<CCDBProject> MakeShop(const CString& folder);
    static std::string Read(const CString& path);
    // Makes the folders on the way.
    static void Write(const CString& path, const std::string& bytes);
    static bool Exists(const CString& path);

protected:
    SessionTest();
    ~SessionTest() override;

    TempFolder m_temp;
    CTestSettingsHives m_hives{m_temp / "settings"};
    CRecordingSessionUi m_ui;
    CProjectSession m_session{m_ui};
};
