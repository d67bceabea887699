/*
 * Collects the name and kind of a new text style but does not create the style. OnOK checks the
 * name against the project's style library with CheckNewStyleName. It leaves the results in the
 * public fields m_name, m_className, m_kind and m_cloneSource for the caller. OnInitDialog fills
 * the clone list with the library's styles, each line carrying its style pointer as client data,
 * and copies the fields into the controls. OnKind keeps the clone list enabled only while Clone is
 * chosen.
 */
#include "styles/ui/CDlgStyleAdd.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/ui/WxText.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "projectdb/CCDBProject.h"
#include "styles/StyleLibraryEdits.h"
#include "styles/ui/DialogHelp.h"

CDlgStyleAdd::CDlgStyleAdd(CCDBProject* project, wxWindow* parent)
    : CGrayDialog(kDialogId, parent, "Add Style"), m_project(project) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* body = new wxBoxSizer(wxVERTICAL);
    body->Add(new wxStaticText(this, wxID_ANY, "Enter &Name of style:"), 0, wxBOTTOM, 4);
    m_nameEdit = new wxTextCtrl(this, kIdName, wxString(), wxDefaultPosition, wxSize(280, -1));
    body->Add(m_nameEdit, 0, wxEXPAND | wxBOTTOM, 10);
    m_blankButton = new wxRadioButton(this, kIdBlank, "Create &blank style", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    body->Add(m_blankButton, 0, wxBOTTOM, 4);
    m_cloneButton = new wxRadioButton(this, kIdClone, "Clone &existing style");
    body->Add(m_cloneButton, 0, wxBOTTOM, 4);
    m_cloneList = new wxChoice(this, kIdCloneList);
    body->Add(m_cloneList, 0, wxEXPAND | wxLEFT, 20);
    top->Add(body, 1, wxEXPAND | wxALL, 10);
    AddDialogButtons(this, top, true);
    SetSizerAndFit(top);
    CentreOnParent();

    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnKind(); }, kIdBlank);
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnKind(); }, kIdClone);
    AddDialogHelp(this, kDialogId);
}

bool CDlgStyleAdd::OnInitDialog() {
    m_cloneList->Clear();
    int select = 0;
    // m_project must not be null: it is dereferenced here and again in OnOK.
    const CCDBStyleLib& library = m_project->m_styleLib;
    for (int i = 0; i < library.GetCount(); ++i) {
        CCDBStyle* style = library.GetAt(i);
        m_cloneList->Append(ToWx(style->GetDisplayName()), style);
        // The line of m_cloneSource is preselected. A source that is not in the library, or a null
        // one, leaves the first line selected.
        if (style == m_cloneSource) select = i;
    }
    if (m_cloneList->GetCount() > 0) m_cloneList->SetSelection(select);
    // An empty library has nothing to copy: only a blank style can be made.
    m_cloneButton->Enable(library.GetCount() > 0);
    // Blank is forced even if the caller asked for a clone.
    if (library.GetCount() == 0) m_kind = 0;
    m_nameEdit->ChangeValue(ToWx(m_name));
    m_blankButton->SetValue(m_kind == 0);
    m_cloneButton->SetValue(m_kind == 1);
    m_cloneList->Enable(m_kind == 1);
    m_nameEdit->SetFocus();
    return true;
}

void CDlgStyleAdd::OnKind() {
    m_kind = m_cloneButton->GetValue() ? 1 : 0;
    m_cloneList->Enable(m_kind == 1);
}

void CDlgStyleAdd::OnOK() {
    m_name = FromWx(m_nameEdit->GetValue()).Trim();
    m_kind = m_cloneButton->GetValue() ? 1 : 0;
    // The table is indexed by the StyleNameCheck value, and index 0 (kOk) is never shown. For
    // example, a check whose value is 2 shows message 12401.
    static const unsigned kMessages[] = {0, 12400, 12401, 12402};
    const StyleNameCheck check = CheckNewStyleName(m_project->m_styleLib, m_name, m_className);
    if (check != StyleNameCheck::kOk) {
        AppMessageBox(kMessages[static_cast<int>(check)], msgbox::MB_OK | msgbox::MB_ICONINFORMATION);
        m_nameEdit->SetFocus();
        // A refused name keeps the dialog open with the focus back on the name edit.
        return;
    }
    // The source is cleared first, so a blank style, or Clone with no line selected, returns null.
    m_cloneSource = nullptr;
    if (m_kind == 1 && m_cloneList->GetSelection() != wxNOT_FOUND)
        m_cloneSource = static_cast<CCDBStyle*>(m_cloneList->GetClientData(static_cast<unsigned>(m_cloneList->GetSelection())));
    // The edit is given the trimmed name that is returned in m_name.
    m_nameEdit->ChangeValue(ToWx(m_name));
    EndDialog(wxID_OK);
}
