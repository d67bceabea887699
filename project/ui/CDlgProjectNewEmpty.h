#pragma once
// "New project - personal design (empty project)": the name and the location of a project made
// from the blank package. OK stays disabled while the name gives no file name, and is refused
// (with the reason) for a location that is not an existing folder or a project folder that is
// not empty.
#include <wx/button.h>
#include <wx/textctrl.h>

#include "app/ui/CGrayDialog.h"

class CDlgProjectNewEmpty : public CGrayDialog {
public:
    enum { kDialogId = 1099, kIdName = 2349, kIdLocation = 2418, kIdChangeLocation = 2072 };

    explicit CDlgProjectNewEmpty(wxWindow* parent);

    bool OnInitDialog() override;
    void OnOK() override;

    // The name as typed and the location with a trailing '/', once the dialog ended with OK.
    CString m_name;
    CString m_location;

    wxTextCtrl* GetNameEdit() const { return m_nameEdit; }
    wxTextCtrl* GetLocationEdit() const { return m_locationEdit; }
    wxButton* GetOkButton() const { return m_ok; }
    void SetLocation(const CString& location);

private:
    void UpdateOkButton();
    void OnChangeLocation();

    wxTextCtrl* m_nameEdit = nullptr;
    wxTextCtrl* m_locationEdit = nullptr;
    wxButton* m_ok = nullptr;
};
