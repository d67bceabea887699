#pragma once
// The modeless progress dialog of operations that run in a dialog of their own or must block the
// user: a status line above a progress bar, no close box, and a Cancel button only for work that
// asked for one (m_bCanCancel before Create). The caller shows it, sets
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
    // With a Cancel button, Cancel and Escape only note the wish; the work asks IsCancelled()
    // between its steps and ends at a point where nothing is half done.
    void OnCancel() override;
    bool IsCancelled() const { return m_bCancelled; }

    CString m_strText;
    bool m_bCanCancel = false;
    bool m_bCancelled = false;
    wxGauge* m_progress = nullptr;
};
