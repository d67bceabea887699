// The Misc page of the text style sheet.
#include "app/ui/WxText.h"
#include "projectdb/CCDBStyle.h"
#include "styles/ui/CPageStyles.h"

namespace {

// Control ids for the Misc page.
constexpr int kIdCursor = 2158, kIdCustom = 2161, kIdPreview = 2075;

}  // namespace

// The cursor list starts at the stored cursor; the custom text is filled in later by OnInitDialog.
void CPageStyle4::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "Cursor:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    m_cursor = AddChoice(kIdCursor, GetStyleChoices(StyleChoiceList::kCursor), m_style->m_cursor);
    row->Add(m_cursor, 0);
    top->Add(row, 0, wxALL, 8);
    top->Add(new wxStaticText(this, wxID_ANY, "Custom Settings (CSS declarations, each ending with \";\"):"), 0,
             wxLEFT | wxRIGHT, 8);
    m_custom = new wxTextCtrl(this, kIdCustom, wxString(), wxDefaultPosition, wxSize(360, 110), wxTE_MULTILINE);
    top->Add(m_custom, 1, wxEXPAND | wxALL, 8);
    AddPreview(top, kIdPreview);
    SetSizer(top);
    m_cursor->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { RefreshPreview(); });
    // Typing alone does not rebuild the preview; leaving the field does.
    m_custom->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        RefreshPreview();
        event.Skip();
    });
    FitSheet();
}

bool CPageStyle4::OnInitDialog() {
    m_custom->ChangeValue(ToWx(m_style->m_customSettings));
    // Set before the refresh; until then ApplyToStyle writes nothing.
    m_initialized = true;
    RefreshPreview();
    return true;
}

void CPageStyle4::ApplyToStyle() {
    if (!m_initialized) return;
    // The cursor keeps its stored value when the list has no selection. The custom text is copied
    // as typed.
    m_style->m_cursor = GetChoiceValue(m_cursor, m_style->m_cursor);
    m_style->m_customSettings = FromWx(m_custom->GetValue());
}
