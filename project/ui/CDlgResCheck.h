#pragma once
// "Missing Resources": lists the resource files that are missing after a project was opened and
// asks whether to remove the resources that refer to them. "No" is the default button, so that
// an Enter pressed in passing never removes resources whose files are only out of reach for the
// moment (a drive not mounted).
#include <vector>

#include <wx/button.h>
#include <wx/listbox.h>

#include "app/ui/CGrayDialog.h"

class CDlgResCheck : public CGrayDialog {
public:
    CDlgResCheck(const std::vector<CString>& files, wxWindow* parent);

    bool OnInitDialog() override;

    wxListBox* GetList() const { return m_list; }
    wxButton* GetYesButton() const { return m_yes; }
    wxButton* GetNoButton() const { return m_no; }

    static constexpr int kDialogId = 175;
    static constexpr int kIdList = 2248;

private:
    std::vector<CString> m_files;
    wxListBox* m_list = nullptr;
    wxButton* m_yes = nullptr;
    wxButton* m_no = nullptr;
};
