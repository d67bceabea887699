#pragma once
// The common base of the program's dialogs. A dialog keeps its numeric id (which is also its help
// topic, opened by F1), builds its controls in code, exchanges its values with them in DoDataExchange, and ends
// through OnOK / OnCancel. Modeless dialogs are made with Show instead of ShowModal.
#include <wx/dialog.h>

#include "app/DataExchange.h"
#include "platform/CString.h"

class CGrayDialog : public wxDialog {
public:
    // Creates the (still empty, hidden) dialog window; the derived class adds its controls.
    CGrayDialog(int dialogId, wxWindow* parent, const CString& caption, long style = wxDEFAULT_DIALOG_STYLE);

    int GetDialogId() const { return m_dialogId; }
    int DoModal() { return ShowModal(); }

    // Variables to controls (false) or controls to variables (true).
    bool UpdateData(bool saveAndValidate = true);
    virtual void DoDataExchange(CDataExchange* dx);
    // When the dialog is about to show: the default transfers the variables to the controls.
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // Ends a modal dialog with the result; hides a modeless one.
    void EndDialog(int result);

    bool TransferDataFromWindow() override { return UpdateData(true); }
    bool TransferDataToWindow() override { return UpdateData(false); }

private:
    int m_dialogId;
};
