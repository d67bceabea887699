// The Font page of the text style sheet.
#include <wx/button.h>
#include <wx/statbox.h>

#include "app/DataExchange.h"
#include "app/ui/WxText.h"
#include "projectdb/CCDBStyle.h"
#include "styles/FastColorPickerModel.h"
#include "styles/ui/CColorBoxCtrl.h"
#include "styles/ui/CDlgFontSelect.h"
#include "styles/ui/CPageStyles.h"

namespace {

// Control ids for the Font page. The handlers below bind to them, and kIdPreview goes to
// AddPreview, so each must match the id its control is created with.
constexpr int kIdFamily = 2256, kIdFamilyButton = 2104, kIdSize = 2257, kIdUnit = 2260;
constexpr int kIdBold = 2029, kIdItalic = 2372, kIdSmallCaps = 2616, kIdCapitalization = 2089;
constexpr int kIdNone = 2226, kIdUnderline = 2229, kIdStrike = 2228, kIdOverline = 2227, kIdColor = 2254;
constexpr int kIdPreview = 2075;

// Entries of the size drop-down. OnUnitSelected puts kSizes[1] ("6") into an empty size box, so
// that index must hold a usable size.
const char* const kSizes[] = {"", "6", "7", "8", "9", "10", "11", "12", "14", "16", "20", "22", "24", "26", "28", "36", "48", "72"};

}  // namespace

// Builds the controls, binds the handlers, then fits the sheet. m_style is read here only for the
// starting unit and list selections; the family, size, decorations and colour are filled in later
// by OnInitDialog.
void CPageStyle1::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    // Four columns, so two label-and-control pairs share each row: Family with Size, Bold with
    // Italic, Small Caps with Capitalization, and then Text color alone.
    auto* grid = new wxFlexGridSizer(4, wxSize(8, 6));
    grid->AddGrowableCol(1);
    auto label = [&](const char* text) { grid->Add(new wxStaticText(this, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL); };

    label("Family:");
    auto* familyRow = new wxBoxSizer(wxHORIZONTAL);
    // Read-only, so the family changes only through the "..." button and OnFamilyButton.
    m_family = new wxTextCtrl(this, kIdFamily, wxString(), wxDefaultPosition, wxSize(220, -1), wxTE_READONLY);
    familyRow->Add(m_family, 1, wxALIGN_CENTER_VERTICAL);
    familyRow->Add(new wxButton(this, kIdFamilyButton, "...", wxDefaultPosition, wxSize(36, -1)), 0, wxLEFT, 4);
    grid->Add(familyRow, 1, wxEXPAND);
    label("Size:");
    auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    wxArrayString sizes;
    for (const char* size : kSizes) sizes.Add(size);
    m_size = new wxComboBox(this, kIdSize, wxString(), wxDefaultPosition, wxSize(80, -1), sizes, wxCB_DROPDOWN);
    sizeRow->Add(m_size, 0, wxALIGN_CENTER_VERTICAL);
    // The unit list starts at the stored unit. ApplyToStyle reads it back as 1 when nothing is
    // selected.
    m_unit = AddUnitList(kIdUnit, true, false, m_style->m_fontSize.m_unit);
    sizeRow->Add(m_unit, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 4);
    grid->Add(sizeRow);

    label("Bold:");
    m_bold = AddChoice(kIdBold, GetStyleChoices(StyleChoiceList::kBold), m_style->m_fontWeight);
    grid->Add(m_bold, 0, wxEXPAND);
    label("Italic:");
    m_italic = AddChoice(kIdItalic, GetStyleChoices(StyleChoiceList::kItalic), m_style->m_fontStyle);
    grid->Add(m_italic, 0, wxEXPAND);
    label("Small Caps:");
    m_smallCaps = AddChoice(kIdSmallCaps, GetStyleChoices(StyleChoiceList::kSmallCaps), m_style->m_fontVariant);
    grid->Add(m_smallCaps, 0, wxEXPAND);
    label("Capitalization:");
    m_capitalization = AddChoice(kIdCapitalization, GetStyleChoices(StyleChoiceList::kCapitalization),
                                 m_style->m_textTransform);
    grid->Add(m_capitalization, 0, wxEXPAND);
    label("Text color:");
    m_color = AddSwatch(kIdColor, kColorOptionProjectColors | kColorOptionDocumentColors);
    grid->Add(m_color, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(grid, 0, wxEXPAND | wxALL, 8);

    auto* decoration = new wxStaticBoxSizer(wxHORIZONTAL, this, "Decoration");
    m_none = new wxCheckBox(decoration->GetStaticBox(), kIdNone, "None");
    m_underline = new wxCheckBox(decoration->GetStaticBox(), kIdUnderline, "Underline");
    m_strike = new wxCheckBox(decoration->GetStaticBox(), kIdStrike, "Strikethrough");
    m_overline = new wxCheckBox(decoration->GetStaticBox(), kIdOverline, "Overline");
    for (wxCheckBox* box : {m_none, m_underline, m_strike, m_overline}) decoration->Add(box, 0, wxALL, 4);
    top->Add(decoration, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    AddPreview(top, kIdPreview);
    SetSizer(top);

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFamilyButton(); }, kIdFamilyButton);
    // Every edit of the size text runs FilterSizeText, which rewrites the box to what
    // ::FilterSizeText keeps.
    m_size->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { FilterSizeText(); });
    m_size->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& event) {
        // The entry's text is the box's text once the selection is made.
        m_size->ChangeValue(event.GetString());
        // Filtering again after a pick applies the same unit reset and preview refresh as typing
        // does.
        FilterSizeText();
    });
    // The preview is also rebuilt when the size box loses focus. Skip lets the default focus
    // handling still run.
    m_size->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        RefreshPreview();
        event.Skip();
    });
    m_unit->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnUnitSelected(); });
    m_none->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnNone(); });
    for (wxCheckBox* box : {m_underline, m_strike, m_overline})
        box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { RefreshPreview(); });
    for (wxChoice* list : {m_bold, m_italic, m_smallCaps, m_capitalization})
        list->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { RefreshPreview(); });
    // A pick in the colour swatch reaches the page as EVT_TWK_COLOR_PICKED, so one binding on the
    // page covers it.
    Bind(EVT_TWK_COLOR_PICKED, [this](wxCommandEvent&) { RefreshPreview(); });
    FitSheet();
}

bool CPageStyle1::OnInitDialog() {
    m_family->ChangeValue(ToWx(m_style->m_fontFamily));
    m_size->ChangeValue(ToWx(FontSizeText(m_style->m_fontSize)));
    m_none->SetValue(m_style->m_noDecoration);
    // Under "None" the three boxes show unchecked, even if the style has their flags set.
    m_underline->SetValue(!m_style->m_noDecoration && m_style->m_underline);
    m_strike->SetValue(!m_style->m_noDecoration && m_style->m_lineThrough);
    m_overline->SetValue(!m_style->m_noDecoration && m_style->m_overline);
    m_color->SetColor(m_style->m_textColor);
    // OnNone disables the three decoration boxes when None is checked, and refreshes the preview.
    OnNone();
    RefreshPreview();
    return true;
}

void CPageStyle1::ApplyToStyle() {
    // m_family is set only in CreateControls, so a page whose controls were never built leaves the
    // style untouched.
    if (!m_family) return;
    m_style->m_fontFamily = FromWx(m_family->GetValue());
    SetSingleSize(m_style->m_fontSize, ParseIntText(FromWx(m_size->GetValue())), GetChoiceValue(m_unit, 1));
    m_style->m_fontWeight = GetChoiceValue(m_bold, 0);
    m_style->m_fontStyle = GetChoiceValue(m_italic, 0);
    m_style->m_fontVariant = GetChoiceValue(m_smallCaps, 0);
    m_style->m_textTransform = GetChoiceValue(m_capitalization, 0);
    // With None checked, all three decoration flags are written false, whatever their boxes show.
    const bool none = m_none->GetValue();
    m_style->m_noDecoration = none;
    m_style->m_underline = !none && m_underline->GetValue();
    m_style->m_lineThrough = !none && m_strike->GetValue();
    m_style->m_overline = !none && m_overline->GetValue();
    m_style->m_textColor = m_color->GetColor();
}

// Writes the text back only when the filter removed something, then moves the caret to the end.
// ChangeValue sends no wxEVT_TEXT, so this does not run itself again.
void CPageStyle1::FilterSizeText() {
    const CString text = FromWx(m_size->GetValue());
    const CString kept = ::FilterSizeText(text);
    if (kept != text) {
        m_size->ChangeValue(ToWx(kept));
        m_size->SetInsertionPointEnd();
    }
    // An emptied size resets the unit list to its first entry.
    if (kept.IsEmpty()) m_unit->SetSelection(0);
    RefreshPreview();
}

// Does nothing when no unit is selected. Otherwise, if the size box is empty, it gets kSizes[1],
// so the chosen unit has a number to go with.
void CPageStyle1::OnUnitSelected() {
    if (m_unit->GetSelection() == wxNOT_FOUND) return;
    if (m_size->GetValue().empty()) m_size->ChangeValue(kSizes[1]);
    RefreshPreview();
}

void CPageStyle1::OnNone() {
    const bool enable = !m_none->GetValue();
    for (wxCheckBox* box : {m_underline, m_strike, m_overline}) box->Enable(enable);
    RefreshPreview();
}

// Opens the dialog on the current text. The field and preview change only if the dialog ends with
// OK.
void CPageStyle1::OnFamilyButton() {
    CString family = FromWx(m_family->GetValue());
    if (!SelectFontFamily(family)) return;
    m_family->ChangeValue(ToWx(family));
    RefreshPreview();
}

// family is both input and output. It is left unchanged on cancel, and the result tells whether
// the dialog returned wxID_OK.
bool CPageStyle1::SelectFontFamily(CString& family) {
    CDlgFontSelect dialog(this);
    dialog.m_familyList = family;
    if (dialog.DoModal() != wxID_OK) return false;
    family = dialog.m_familyList;
    return true;
}
