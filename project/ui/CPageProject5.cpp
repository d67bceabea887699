// The Advanced page: the document type line at the top of every generated page.
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/ui/WxText.h"
#include "project/ui/CProjectPropertyPages.h"
#include "projectdb/CCDBProject.h"

CPageProject5::CPageProject5(CCDBProject* project) : CGrayPropertyPage(kPageId, 0), m_project(project) {
    SetCaption("Advanced");
}

void CPageProject5::CreateControls() {
    const char* texts[] = {
        "XHTML 1.0 Strict\nThis is the default DOCTYPE used in Tarnwick.",
        "XHTML 1.0 Transitional\nTransitional XHTML is a less stricter version of XHTML, which allows developers to "
        "move legacy HTML code XHTML without rewriting large portions.",
        "Custom DOCTYPE\n(Note! Tarnwick Produces XHTML 1.0 Strict compliant pages)",
    };
    // The ids, texts and m_radios share one index order; index 2 is the custom choice.
    const int ids[] = {kIdStrict, kIdTransitional, kIdCustom};
    auto* top = new wxBoxSizer(wxVERTICAL);
    for (int i = 0; i < 3; ++i) {
        // The first line names the choice; the rest explains it, wrapped under the radio.
        const CString text = texts[i];
        // Each text holds a newline: Left gives the radio's title, and Mid from the character
        // after the newline gives the note.
        const int lineEnd = text.Find('\n');
        m_radios[i] = new wxRadioButton(this, ids[i], ToWx(text.Left(lineEnd)), wxDefaultPosition, wxDefaultSize,
                                        i == 0 ? wxRB_GROUP : 0);
        top->Add(m_radios[i], 0, wxLEFT | wxRIGHT | wxTOP, 10);
        auto* note = new wxStaticText(this, wxID_ANY, ToWx(text.Mid(lineEnd + 1)));
        note->Wrap(ConvertDialogToPixels(wxSize(250, -1)).x);
        // The note is indented 30 pixels so it sits under the radio's label.
        top->Add(note, 0, wxLEFT | wxRIGHT, 30);
        // Any radio change re-checks whether the custom edit should be enabled.
        m_radios[i]->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateCustomEdit(); });
    }
    m_customText = new wxTextCtrl(this, kIdCustomText, wxEmptyString, wxDefaultPosition,
                                  ConvertDialogToPixels(wxSize(260, 40)), wxTE_MULTILINE);
    top->Add(m_customText, 1, wxEXPAND | wxALL, 10);
    SetSizer(top);
}

bool CPageProject5::OnInitDialog() {
    if (!m_project) return true;
    // DoctypeChoiceToRadio turns the stored choice into the radio index 0 to 2.
    m_radios[DoctypeChoiceToRadio(m_project->m_doctype)]->SetValue(true);
    m_customText->ChangeValue(ToWx(m_project->m_customDoctype));
    UpdateCustomEdit();
    return true;
}

// Only the custom radio, at index 2, enables the edit.
void CPageProject5::UpdateCustomEdit() { m_customText->Enable(m_radios[2]->GetValue()); }

void CPageProject5::OnOK() {
    if (!m_project) return;
    // The checked radio's index goes back through DoctypeRadioToChoice; with none checked,
    // m_doctype keeps its old value.
    for (int i = 0; i < 3; ++i)
        if (m_radios[i]->GetValue()) m_project->m_doctype = DoctypeRadioToChoice(i);
    // Kept whichever radio is on, so that switching back finds it again.
    m_project->m_customDoctype = FromWx(m_customText->GetValue());
}
