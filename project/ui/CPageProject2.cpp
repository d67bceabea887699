// The Fields page: the project's values behind the "{Project ...}" placeholders.
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/ui/WxText.h"
#include "project/ui/CProjectPropertyPages.h"
#include "projectdb/CCDBProject.h"

CPageProject2::CPageProject2(CCDBProject* project) : CGrayPropertyPage(kPageId, 0), m_project(project) {
    SetCaption("Fields");
}

void CPageProject2::CreateControls() {
    // Two columns of eight fields each.
    auto* grid = new wxFlexGridSizer(4, 6, 8);
    grid->AddGrowableCol(1);
    grid->AddGrowableCol(3);
    const auto& entries = GetProjectFieldEntries();
    // Half is rounded up. With 16 entries, half is 8; with 15, half is also 8, and the last row
    // skips index 15 so it has only a left pair.
    const size_t half = (entries.size() + 1) / 2;
    // m_edits is indexed like entries, so edit i lines up with value i in ReadProjectFields and
    // WriteProjectFields.
    m_edits.assign(entries.size(), nullptr);
    for (size_t row = 0; row < half; ++row) {
        // Row r places entry r on the left and entry r+half on the right, so the fields read down
        // the left column first, then down the right one.
        for (size_t index : {row, row + half}) {
            if (index >= entries.size()) continue;
            grid->Add(new wxStaticText(this, wxID_ANY, entries[index].label), 0, wxALIGN_CENTER_VERTICAL);
            m_edits[index] = new wxTextCtrl(this, entries[index].controlId, wxEmptyString, wxDefaultPosition,
                                            ConvertDialogToPixels(wxSize(90, -1)));
            grid->Add(m_edits[index], 1, wxEXPAND);
        }
    }
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY,
                              "These values replace the {Project ...} fields in texts, page titles and layouts."),
             0, wxALL, 10);
    top->Add(grid, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizer(top);
}

bool CPageProject2::OnInitDialog() {
    if (!m_project) return true;
    const std::vector<CString> values = ReadProjectFields(*m_project);
    // Only the shorter of the two lengths is filled; any extra edits stay empty.
    for (size_t i = 0; i < m_edits.size() && i < values.size(); ++i) m_edits[i]->ChangeValue(ToWx(values[i]));
    return true;
}

void CPageProject2::OnOK() {
    if (!m_project) return;
    std::vector<CString> values;
    // One value per edit, in entry order; this is the same order that OnInitDialog read them in.
    for (wxTextCtrl* edit : m_edits) values.push_back(FromWx(edit->GetValue()));
    WriteProjectFields(values, *m_project);
}
