#pragma once
// The project session's questions as the program's message boxes and the missing-resource
// dialog, and its wait cursor.
#include "project/ProjectSessionUi.h"

class CProjectSessionDialogs : public CProjectSessionUi {
public:
    void ShowWarning(const CString& text) override;
    void ShowError(const CString& text) override;
    bool AskYesNo(const CString& text) override;
    Answer AskYesNoCancel(const CString& text) override;
    bool AskRemoveMissingResources(const std::vector<CString>& files) override;
    void SetBusy(bool busy) override;
};
