/*
 * Builds the dialog that names a new GRE style and picks blank or clone mode. OnInitDialog shows
 * the name, mode and clone source held in the members. The radio buttons keep m_mode and the
 * source list's enabled state in step through UpdateSourceEnabled. OnOK trims and checks the name,
 * then writes the results back into the same members, which the getters return.
 */
#include "styles/ui/CDlgGreStyleAdd.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/ui/WxText.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "projectdb/CCDBGREStyle.h"
#include "styles/GreStyleList.h"
#include "styles/ui/DialogHelp.h"
#include "styles/ui/GreStyleChoice.h"

CDlgGreStyleAdd::CDlgGreStyleAdd(CCDBProject* project, wxWindow* parent)
    : CGrayDialog(kDialogId, parent, "Add GRE Style"), m_project(project) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* body = new wxBoxSizer(wxVERTICAL);
    body->Add(new wxStaticText(this, wxID_ANY, "&Name:"), 0, wxBOTTOM, 4);
    m_nameEdit = new wxTextCtrl(this, kIdName);
    m_nameEdit->SetMinSize(wxSize(GetCharWidth() * 40, -1));
    body->Add(m_nameEdit, 0, wxEXPAND | wxBOTTOM, 10);
    // wxRB_GROUP on the first button starts the group, so the two buttons exclude each other.
    m_blank = new wxRadioButton(this, kIdBlank, "Create &blank style", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_clone = new wxRadioButton(this, kIdClone, "Clone &existing style");
    body->Add(m_blank, 0, wxBOTTOM, 6);
    auto* cloneRow = new wxBoxSizer(wxHORIZONTAL);
    cloneRow->Add(m_clone, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    m_source = new wxChoice(this, kIdSource);
    cloneRow->Add(m_source, 1, wxALIGN_CENTER_VERTICAL);
    body->Add(cloneRow, 0, wxEXPAND);
    top->Add(body, 1, wxEXPAND | wxALL, 10);
    AddDialogButtons(this, top, true);
    SetSizerAndFit(top);
    CentreOnParent();

    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateSourceEnabled(); }, kIdBlank);
    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateSourceEnabled(); }, kIdClone);
    AddDialogHelp(this, kDialogId);
}

bool CDlgGreStyleAdd::OnInitDialog() {
    FillGreStyleChoice(m_source, *m_project, m_cloneSource);
    m_nameEdit->ChangeValue(ToWx(m_name));
    m_blank->SetValue(m_mode == kModeBlank);
    m_clone->SetValue(m_mode == kModeClone);
    UpdateSourceEnabled();
    m_nameEdit->SetFocus();
    return true;
}

void CDlgGreStyleAdd::UpdateSourceEnabled() {
    // m_mode is read from the clone button, so it always matches the radios, and the source list
    // can be used only in clone mode.
    m_mode = m_clone->GetValue() ? kModeClone : kModeBlank;
    m_source->Enable(m_mode == kModeClone);
}

void CDlgGreStyleAdd::OnOK() {
    // Called again here so m_mode matches the buttons even if no radio event has been handled.
    UpdateSourceEnabled();
    m_name = TrimGreStyleName(FromWx(m_nameEdit->GetValue()));
    const GreNameCheck check = CheckGreStyleName(*m_project, m_name);
    if (check != kGreNameAccepted) {
        AppMessageBox(GreStyleNameMessage(check), msgbox::MB_OK | msgbox::MB_ICONINFORMATION);
        // Focus goes back to the name only when it was empty. For the other refusals the dialog
        // simply stays open after the message.
        if (check == kGreNameEmpty) m_nameEdit->SetFocus();
        return;
    }
    // In blank mode the source is cleared, so GetCloneSource returns null. In clone mode it can
    // still be null when the source list has no selection, and the caller then adds nothing.
    m_cloneSource = m_mode == kModeClone ? GetSelectedGreStyle(m_source) : nullptr;
    EndDialog(wxID_OK);
}
