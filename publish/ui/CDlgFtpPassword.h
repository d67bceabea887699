#pragma once
// "Password": asks for the FTP password of "user @ server" when none is known. The typed
// password is the caller's to use; this dialog keeps nothing.
#include "app/ui/CGrayDialog.h"

class CDlgFtpPassword : public CGrayDialog {
public:
    explicit CDlgFtpPassword(wxWindow* parent);

    void DoDataExchange(CDataExchange* dx) override;
    bool OnInitDialog() override;

    CString m_password;
    CString m_prompt;  // "%s @ %s" with user and server

    static constexpr int kDialogId = 130;
    static constexpr int kIdPrompt = 2611;
    static constexpr int kIdPassword = 2506;
};
