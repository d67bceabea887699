#pragma once
// What the project session needs of the window it works for: the questions it asks, a warning,
// the wait cursor, and the hooks through which the views borrow the open project.
#include <functional>
#include <vector>

#include "platform/CString.h"

class CCDBProject;

class CProjectSessionUi {
public:
    enum class Answer { kYes, kNo, kCancel };

    virtual ~CProjectSessionUi() = default;
    // A warning or an error with an OK button.
    virtual void ShowWarning(const CString& text) = 0;
    virtual void ShowError(const CString& text) = 0;
    virtual bool AskYesNo(const CString& text) = 0;
    virtual Answer AskYesNoCancel(const CString& text) = 0;
    // Lists the files of resources that are missing; true removes those resources.
    virtual bool AskRemoveMissingResources(const std::vector<CString>& files) = 0;
    // The wait cursor, shown while a save runs.
    virtual void SetBusy(bool /*busy*/) {}
};

// The views borrow the open project from the session; each hook may be left empty.
struct CProjectViewHooks {
    // The workspace gets the project, or null before the project is closed or replaced.
    std::function<void(CCDBProject*)> setProject;
    // 0 the start view, 1 the workspace.
    std::function<void(int)> showView;
    // Commits the page being edited (the save prompt's Yes and No), with tips held back.
    std::function<void()> commitEdit;
};
