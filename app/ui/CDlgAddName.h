#pragma once
// The program's one-line prompt: a caption, a label, one edit field, OK and Cancel. Callers choose
// caption and label and read the name afterwards, exactly as typed (not trimmed, possibly empty):
// checking it is theirs.
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/CGrayDialog.h"

class CDlgAddName : public CGrayDialog {
public:
    CDlgAddName(const CString& caption, const CString& label, wxWindow* parent);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // After OK: the text of the edit field.
    CString m_name;

    wxTextCtrl* GetEdit() const { return m_edit; }
    wxStaticText* GetLabelControl() const { return m_labelControl; }

    static constexpr int kDialogId = 112;
    static constexpr int kIdLabel = 2670;
    static constexpr int kIdName = 2457;

private:
    CString m_caption;
    CString m_label;
    wxStaticText* m_labelControl = nullptr;
    wxTextCtrl* m_edit = nullptr;
};
