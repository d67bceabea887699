#pragma once
// The program's one-line prompt: a caption, a label, one edit field, OK and Cancel. The caller
// presets the text and reads it back, as typed, after OK.
#include <wx/textctrl.h>

#include "app/ui/CGrayDialog.h"

class CDlgAddName : public CGrayDialog {
public:
    CDlgAddName(const CString& caption, const CString& label, wxWindow* parent);

    void DoDataExchange(CDataExchange* dx) override;
    bool OnInitDialog() override;

    CString m_name;

    static constexpr int kDialogId = 112;
    static constexpr int kIdLabel = 2670;
    static constexpr int kIdName = 2457;
};
