/*
 * Builds and runs the font-family dialog. OnInitDialog splits m_familyList into the selected names
 * and the generic family, and fills the installed-font list from GetSystemFontList. The buttons
 * then change only the selected list. OnOK joins that list, in its shown order, with the generic
 * code carried by the chosen entry, and writes the result back into m_familyList, which nothing
 * touches before OK.
 */
#include "styles/ui/CDlgFontSelect.h"

#include <algorithm>
#include <cstdint>
#include <wx/button.h>
#include <wx/fontenum.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "app/StringTable.h"
#include "app/ui/WxText.h"
#include "styles/FontFamilyList.h"
#include "styles/ui/DialogHelp.h"

const std::vector<CString>& GetSystemFontList() {
    // The lambda runs once, on the first call, as the initializer of a function-local static, so
    // fonts installed later in the run are not seen. Sorting first puts equal names side by side,
    // so std::unique then drops every repeat.
    static const std::vector<CString> fonts = [] {
        std::vector<CString> names;
        for (const wxString& face : wxFontEnumerator::GetFacenames()) names.push_back(FromWx(face));
        std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.str() < b.str(); });
        names.erase(std::unique(names.begin(), names.end()), names.end());
        return names;
    }();
    return fonts;
}

CDlgFontSelect::CDlgFontSelect(wxWindow* parent) : CGrayDialog(kDialogId, parent, "Select Font") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* fontBox = new wxStaticBoxSizer(wxVERTICAL, this, "Font");
    // Three columns: the available list, the add button and the selected column. Row 0 holds the
    // captions with an empty cell over the button, and only row 1, the lists, takes extra height.
    auto* lists = new wxFlexGridSizer(3, wxSize(8, 4));
    lists->AddGrowableRow(1);
    lists->Add(new wxStaticText(this, wxID_ANY, "Available fonts:"));
    lists->Add(0, 0);
    lists->Add(new wxStaticText(this, wxID_ANY, "&Selected fonts:"));
    m_available = new wxListBox(this, kIdAvailable, wxDefaultPosition, wxSize(190, 200));
    lists->Add(m_available, 1, wxEXPAND);
    lists->Add(new wxButton(this, kIdAddFont, ">>", wxDefaultPosition, wxSize(40, -1)), 0, wxALIGN_CENTER_VERTICAL);
    auto* selectedColumn = new wxBoxSizer(wxHORIZONTAL);
    m_selected = new wxListBox(this, kIdSelected, wxDefaultPosition, wxSize(190, 200));
    selectedColumn->Add(m_selected, 1, wxEXPAND);
    auto* order = new wxBoxSizer(wxVERTICAL);
    order->Add(new wxButton(this, kIdUp, "&Up"), 0, wxEXPAND | wxBOTTOM, 4);
    order->Add(new wxButton(this, kIdDown, "&Down"), 0, wxEXPAND | wxBOTTOM, 4);
    order->Add(new wxButton(this, kIdDelete, "&Delete"), 0, wxEXPAND);
    selectedColumn->Add(order, 0, wxLEFT, 6);
    lists->Add(selectedColumn, 1, wxEXPAND);
    fontBox->Add(lists, 1, wxEXPAND | wxALL, 4);
    auto* customRow = new wxBoxSizer(wxHORIZONTAL);
    customRow->Add(new wxStaticText(this, wxID_ANY, "Custom font name:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_custom = new wxTextCtrl(this, kIdCustom, wxString(), wxDefaultPosition, wxSize(180, -1));
    customRow->Add(m_custom, 1, wxALIGN_CENTER_VERTICAL);
    customRow->Add(new wxButton(this, kIdAddCustom, ">>", wxDefaultPosition, wxSize(40, -1)), 0, wxLEFT, 6);
    fontBox->Add(customRow, 0, wxEXPAND | wxALL, 4);
    top->Add(fontBox, 1, wxEXPAND | wxALL, 10);
    auto* genericBox = new wxStaticBoxSizer(
        wxVERTICAL, this, "Generic font family (used if the visitor doesn't have the selected fonts installed):");
    m_generic = new wxChoice(this, kIdGeneric);
    genericBox->Add(m_generic, 0, wxALL, 4);
    top->Add(genericBox, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    AddDialogButtons(this, top, true);
    SetSizerAndFit(top);
    CentreOnParent();

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddFont(); }, kIdAddFont);
    // A double click on an installed font adds it just as the add button does.
    m_available->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnAddFont(); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddCustom(); }, kIdAddCustom);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnUp(); }, kIdUp);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDown(); }, kIdDown);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, kIdDelete);
    AddDialogHelp(this, kDialogId);
}

bool CDlgFontSelect::OnInitDialog() {
    // Cleared first, so a second run of the same dialog object does not list each font twice.
    m_available->Clear();
    for (const CString& font : GetSystemFontList()) m_available->Append(ToWx(font));
    if (m_available->GetCount() > 0) m_available->SetSelection(0);

    const FontFamilyList list = ParseFontFamilyList(m_familyList);
    m_selected->Clear();
    for (const CString& font : list.fonts) m_selected->Append(ToWx(font));
    if (m_selected->GetCount() > 0) m_selected->SetSelection(0);

    m_generic->Clear();
    // Entries 0 to 4 carry the generic codes 1 to 5 as client data and entry 5 carries 0, so an
    // entry's position is its code minus one. OnOK reads the code back from the client data, not
    // from the position.
    for (int code = 1; code <= 5; ++code)
        m_generic->Append(ToWx(GetGenericFamilyKeyword(code)), reinterpret_cast<void*>(static_cast<intptr_t>(code)));
    m_generic->Append(ToWx(LoadStringById(15500)), reinterpret_cast<void*>(static_cast<intptr_t>(0)));
    // For example, code 3 selects entry 2, while a list whose generic is 0 selects entry 5, the
    // one that carries 0.
    m_generic->SetSelection(list.generic >= 1 ? list.generic - 1 : 5);
    return true;
}

void CDlgFontSelect::OnAddFont() {
    const int selection = m_available->GetSelection();
    if (selection == wxNOT_FOUND) return;
    // The name goes to the end of the selected list with whitespace stripped from both ends; the
    // selection in the selected list stays where it was.
    m_selected->Append(m_available->GetString(static_cast<unsigned>(selection)).Strip(wxString::both));
}

void CDlgFontSelect::OnAddCustom() {
    // Typed names cannot carry what would end the style sheet they are written into.
    const CString name = CleanFontName(FromWx(m_custom->GetValue()));
    // A name that cleans to nothing adds nothing; the edit keeps its text either way.
    if (!name.IsEmpty()) m_selected->Append(ToWx(name));
}

void CDlgFontSelect::SwapSelected(int from, int to) {
    const wxString moving = m_selected->GetString(static_cast<unsigned>(from));
    m_selected->SetString(static_cast<unsigned>(from), m_selected->GetString(static_cast<unsigned>(to)));
    m_selected->SetString(static_cast<unsigned>(to), moving);
    // The selection follows the moved name, so pressing Up or Down again keeps moving the same
    // entry.
    m_selected->SetSelection(to);
}

void CDlgFontSelect::OnUp() {
    const int selection = m_selected->GetSelection();
    // Testing selection > 0 also rules out wxNOT_FOUND, which is -1, as well as the top row.
    if (selection > 0) SwapSelected(selection, selection - 1);
}

void CDlgFontSelect::OnDown() {
    const int selection = m_selected->GetSelection();
    // Both no selection and the last row do nothing.
    if (selection != wxNOT_FOUND && selection + 1 < static_cast<int>(m_selected->GetCount()))
        SwapSelected(selection, selection + 1);
}

void CDlgFontSelect::OnDelete() {
    const int selection = m_selected->GetSelection();
    if (selection == wxNOT_FOUND) return;
    m_selected->Delete(static_cast<unsigned>(selection));
    // The row above the deleted one becomes selected, or row 0 when the top row went. Deleting row
    // 2 of 3 selects row 1; deleting row 0 selects what was row 1.
    if (m_selected->GetCount() > 0) m_selected->SetSelection(selection > 0 ? selection - 1 : 0);
}

void CDlgFontSelect::OnOK() {
    std::vector<CString> fonts;
    // The shown order of the selected list becomes the order of the written family list.
    for (unsigned i = 0; i < m_selected->GetCount(); ++i) fonts.push_back(FromWx(m_selected->GetString(i)));
    const int selection = m_generic->GetSelection();
    // With no generic entry selected, code 0 is written, the same code that entry 5 carries.
    const int generic = selection == wxNOT_FOUND
                            ? 0
                            : static_cast<int>(reinterpret_cast<intptr_t>(m_generic->GetClientData(static_cast<unsigned>(selection))));
    m_familyList = JoinFontFamilyList(fonts, generic);
    EndDialog(wxID_OK);
}
