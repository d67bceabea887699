/*
 * Answers the project session's questions through the program's message boxes. Each question sets
 * a button and icon style, and the clicked button becomes a bool or an Answer. The
 * missing-resource list is shown in a modal CDlgResCheck.
 */
#include "project/ui/CProjectSessionDialogs.h"

#include <wx/utils.h>

#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "project/ui/CDlgResCheck.h"

void CProjectSessionDialogs::ShowWarning(const CString& text) {
    AppMessageBox(text, msgbox::MB_OK | msgbox::MB_ICONWARNING);
}

void CProjectSessionDialogs::ShowError(const CString& text) {
    AppMessageBox(text, msgbox::MB_OK | msgbox::MB_ICONERROR);
}

bool CProjectSessionDialogs::AskYesNo(const CString& text) {
    return AppMessageBox(text, msgbox::MB_YESNO | msgbox::MB_ICONQUESTION) == msgbox::IDYES;
}

CProjectSessionUi::Answer CProjectSessionDialogs::AskYesNoCancel(const CString& text) {
    switch (AppMessageBox(text, msgbox::MB_YESNOCANCEL | msgbox::MB_ICONQUESTION)) {
    case msgbox::IDYES: return Answer::kYes;
    case msgbox::IDNO: return Answer::kNo;
    // Any result other than Yes or No counts as Cancel.
    default: return Answer::kCancel;
    }
}

bool CProjectSessionDialogs::AskRemoveMissingResources(const std::vector<CString>& files) {
    CDlgResCheck dialog(files, nullptr);
    return dialog.ShowModal() == wxID_OK;
}

void CProjectSessionDialogs::SetBusy(bool busy) {
    // wxBeginBusyCursor calls nest, so every SetBusy(true) needs a matching SetBusy(false).
    if (busy)
        wxBeginBusyCursor();
    else
        wxEndBusyCursor();
}
