/*
 * Asks for a project name and a target folder. Every edit of the name re-runs UpdateOkButton,
 * which enables OK only while MakeEmptyProjectSafeName yields a non-empty name. The Change button
 * opens a folder picker whose choice goes through SetLocation. The location box is read-only, so
 * it changes only through OnInitDialog and SetLocation. OnOK checks the folder with
 * CheckNewProjectPlace and stores m_name and m_location only when that check passes.
 */
#include "project/ui/CDlgProjectNewEmpty.h"

#include <wx/dirdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/Paths.h"
#include "app/Settings.h"
#include "app/StringTable.h"
#include "app/ui/WxText.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "project/NewProjectNames.h"

CDlgProjectNewEmpty::CDlgProjectNewEmpty(wxWindow* parent)
    : CGrayDialog(kDialogId, parent, "New project - personal design (empty project)") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY,
                              "The new project starts with one empty page and a simple layout that you design yourself."),
             0, wxBOTTOM, 10);
    auto* fields = new wxFlexGridSizer(2, 6, 8);
    fields->AddGrowableCol(1);
    fields->Add(new wxStaticText(this, wxID_ANY, "Project name:"), 0, wxALIGN_CENTER_VERTICAL);
    m_nameEdit = new wxTextCtrl(this, kIdName, wxString(), wxDefaultPosition, wxSize(320, -1));
    fields->Add(m_nameEdit, 1, wxEXPAND);
    fields->Add(new wxStaticText(this, wxID_ANY, "Location:"), 0, wxALIGN_CENTER_VERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_locationEdit = new wxTextCtrl(this, kIdLocation, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    row->Add(m_locationEdit, 1, wxEXPAND | wxRIGHT, 6);
    row->Add(new wxButton(this, kIdChangeLocation, "&Change..."), 0);
    fields->Add(row, 1, wxEXPAND);
    top->Add(fields, 0, wxEXPAND | wxBOTTOM, 12);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    m_ok = new wxButton(this, wxID_OK);
    buttons->Add(m_ok, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL), 0);
    top->Add(buttons, 0, wxEXPAND);
    auto* margin = new wxBoxSizer(wxVERTICAL);
    margin->Add(top, 1, wxEXPAND | wxALL, 12);
    SetSizerAndFit(margin);
    // Enter presses OK; while OK is disabled, Enter does nothing.
    m_ok->SetDefault();

    m_nameEdit->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateOkButton(); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChangeLocation(); }, kIdChangeLocation);
}

bool CDlgProjectNewEmpty::OnInitDialog() {
    CGrayDialog::OnInitDialog();
    CString location;
    GetSettingString("ProjectNewLastPath", location, HKEY_CURRENT_USER);
    // A saved path of only whitespace counts as blank and falls back to the Documents folder.
    if (location.Trim().IsEmpty()) location = GetDocumentsFolder();
    // OnInitDialog and SetLocation both normalize the location, so the box always shows the same
    // form of path.
    m_locationEdit->ChangeValue(ToWx(NormalizeProjectLocation(location)));
    m_nameEdit->ChangeValue(ToWx(m_name));
    // ChangeValue sends no text event, so the OK state has to be refreshed by hand after filling
    // the name.
    UpdateOkButton();
    m_nameEdit->SetFocus();
    CentreOnParent();
    return true;
}

void CDlgProjectNewEmpty::SetLocation(const CString& location) {
    m_locationEdit->ChangeValue(ToWx(NormalizeProjectLocation(location)));
}

void CDlgProjectNewEmpty::UpdateOkButton() {
    // A name that the conversion reduces to nothing, such as one whose characters are all dropped,
    // keeps OK disabled.
    m_ok->Enable(!MakeEmptyProjectSafeName(FromWx(m_nameEdit->GetValue())).IsEmpty());
}

void CDlgProjectNewEmpty::OnChangeLocation() {
    wxDirDialog dialog(this, ToWx(LoadStringById(13704)), m_locationEdit->GetValue(),
                       wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    // Cancelling the picker, or getting an empty path back, leaves the location as it was.
    if (dialog.ShowModal() == wxID_OK && !dialog.GetPath().IsEmpty()) SetLocation(FromWx(dialog.GetPath()));
}

void CDlgProjectNewEmpty::OnOK() {
    const CString name = FromWx(m_nameEdit->GetValue());
    const CString location = NormalizeProjectLocation(FromWx(m_locationEdit->GetValue()));
    const CString safeName = MakeEmptyProjectSafeName(name);
    // Returns without closing while the name yields no file name.
    if (safeName.IsEmpty()) return;
    const NewProjectPlaceProblem problem = CheckNewProjectPlace(location, safeName, false);
    if (problem != NewProjectPlaceProblem::kNone) {
        // The message names the folder that would be created, which is built from the location and
        // the converted name.
        AppMessageBox(DescribeNewProjectPlaceProblem(problem, GetNewProjectFolder(location, safeName)),
                      msgbox::MB_OK | msgbox::MB_ICONINFORMATION);
        return;
    }
    // m_name keeps the name as typed, not the converted one. Both members are set only after every
    // check has passed and just before the base class closes the dialog.
    m_name = name;
    m_location = location;
    CGrayDialog::OnOK();
}
