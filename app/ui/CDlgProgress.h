#pragma once
// The modeless progress dialog of operations that run in a dialog of their own or must block the
// user: a status line above a progress bar, no close box, no cancel. The caller shows it, sets
// m_strText and calls UpdateData(false), drives m_progress (SetRange, SetValue) after each step,
// keeps the user interface alive between steps, and destroys the dialog at the end.
#include <wx/gauge.h>

#include "app/ui/CGrayDialog.h"

class CDlgProgress : public CGrayDialog {
public:
    explicit CDlgProgress(wxWindow* parent = nullptr);

    // Lays the dialog out and centres it on the parent; it is not shown yet.
    bool Create(wxWindow* parent);
    void DoDataExchange(CDataExchange* dx) override;

    CString m_strText;
    wxGauge* m_progress = nullptr;
};
