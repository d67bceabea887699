// The Layout page of the text style sheet.
#include <wx/statbox.h>

#include "projectdb/CCDBStyle.h"
#include "styles/ui/CPageStyles.h"

namespace {

// Control ids for the Layout page, used both to create the controls and to attach the number edits
// to them.
constexpr int kIdHorizontal = 2008, kIdVertical = 2009, kIdIndent = 2337, kIdIndentUnit = 2339;
constexpr int kIdLetters = 2399, kIdLetterSpacing = 2400, kIdLetterUnit = 2402;
constexpr int kIdLines = 2406, kIdLineSpacing = 2407, kIdLineUnit = 2409;
constexpr int kIdDefaultMargins = 2437, kIdMarginUnit = 2448, kIdMarginUnitLabel = 2449;
// Edit ids in top, bottom, left, right order. This matches index 0 to 3 in ShowSides, ReadSides
// and kSideNames in AddSides.
constexpr int kMarginEdits[4] = {2445, 2429, 2438, 2442};   // top, bottom, left, right
// The four side labels plus the unit label; the last entry equals kIdMarginUnitLabel. OnUseDefault
// enables all five together.
constexpr int kMarginLabels[5] = {2447, 2431, 2440, 2444, 2449};
constexpr int kIdDefaultPadding = 2493, kIdPaddingUnit = 2504, kIdPaddingUnitLabel = 2505;
constexpr int kPaddingEdits[4] = {2501, 2490, 2494, 2498};
constexpr int kPaddingLabels[5] = {2503, 2492, 2496, 2500, 2505};
constexpr int kIdPreview = 2075;
// Mode value of the letter and line spacing lists that enables the value edit and its unit.
constexpr int kCustom = 2;

// Index order must follow kMarginEdits and kPaddingEdits: 0 top, 1 bottom, 2 left, 3 right.
void ShowSides(CNumberEditCtrl* edits, const CCDBStyleSize& size) {
    edits[0].SetValue(size.m_top);
    edits[1].SetValue(size.m_bottom);
    edits[2].SetValue(size.m_left);
    edits[3].SetValue(size.m_right);
}

// All four sides are read even when defaults are used. Only unit records that choice, as kNoUnit.
void ReadSides(CNumberEditCtrl* edits, CCDBStyleSize& size, int unit) {
    size.m_top = edits[0].GetValue();
    size.m_bottom = edits[1].GetValue();
    size.m_left = edits[2].GetValue();
    size.m_right = edits[3].GetValue();
    size.m_unit = unit;
}

}  // namespace

// Builds one column: the default checkbox, a grid of four labelled edits and a unit list. Margins
// and padding are told apart only by checkId; any id other than kIdDefaultMargins fills the
// padding members.
void CPageStyle2::AddSides(wxSizer* sizer, int checkId, const char* checkText, const int* editIds,
                           const int* labelIds, int unitId, int unitLabelId) {
    auto* group = new wxBoxSizer(wxVERTICAL);
    auto* check = new wxCheckBox(this, checkId, checkText);
    group->Add(check, 0, wxBOTTOM, 4);
    // Four columns hold two label-and-edit pairs per row: Top with Bottom, then Left with Right.
    auto* grid = new wxFlexGridSizer(4, wxSize(6, 4));
    static const char* const kSideNames[] = {"Top:", "Bottom:", "Left:", "Right:"};
    for (int i = 0; i < 4; ++i) {
        grid->Add(AddLabel(labelIds[i], kSideNames[i]), 0, wxALIGN_CENTER_VERTICAL);
        // A plain text control. m_margins and m_padding attach to it by id later in
        // CreateControls.
        auto* edit = new wxTextCtrl(this, editIds[i], wxString(), wxDefaultPosition, wxSize(56, -1));
        auto* cell = new wxBoxSizer(wxHORIZONTAL);
        cell->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(cell);
    }
    group->Add(grid);
    auto* unitRow = new wxBoxSizer(wxHORIZONTAL);
    unitRow->Add(AddLabel(unitLabelId, "Unit:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    // The unit list starts at the stored unit of the size that checkId selects.
    const CCDBStyleSize& size = checkId == kIdDefaultMargins ? m_style->m_margin : m_style->m_padding;
    wxChoice* unit = AddUnitList(unitId, true, false, size.m_unit);
    unitRow->Add(unit);
    group->Add(unitRow, 0, wxTOP, 4);
    sizer->Add(group, 1, wxEXPAND | wxALL, 4);
    if (checkId == kIdDefaultMargins) {
        m_defaultMargins = check;
        m_marginUnit = unit;
    } else {
        m_defaultPadding = check;
        m_paddingUnit = unit;
    }
}

void CPageStyle2::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    // Four columns: label, mode list, value edit, unit list. The two alignment pairs share the
    // first row.
    auto* grid = new wxFlexGridSizer(4, wxSize(8, 6));
    auto label = [&](const char* text) { grid->Add(new wxStaticText(this, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL); };
    auto value = [&](int id) {
        auto* edit = new wxTextCtrl(this, id, wxString(), wxDefaultPosition, wxSize(56, -1));
        auto* cell = new wxBoxSizer(wxHORIZONTAL);
        cell->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(cell);
    };
    label("Horizontal:");
    m_horizontal = AddChoice(kIdHorizontal, GetStyleChoices(StyleChoiceList::kHorizontalAlign), m_style->m_textAlign);
    grid->Add(m_horizontal, 0, wxEXPAND);
    label("Vertical:");
    m_vertical = AddChoice(kIdVertical, GetStyleChoices(StyleChoiceList::kVerticalAlign), m_style->m_verticalAlign);
    grid->Add(m_vertical, 0, wxEXPAND);

    label("First row:");
    // An empty cell stands in for a mode list, which the indent has none of, so its edit and unit
    // line up in columns three and four.
    grid->Add(0, 0);
    value(kIdIndent);
    m_indentUnit = AddUnitList(kIdIndentUnit, true, false, m_style->m_textIndent.m_unit);
    grid->Add(m_indentUnit);
    label("Letters:");
    m_letters = AddChoice(kIdLetters, GetStyleChoices(StyleChoiceList::kLetterSpacing), m_style->m_letterSpacingMode);
    grid->Add(m_letters, 0, wxEXPAND);
    value(kIdLetterSpacing);
    m_letterUnit = AddUnitList(kIdLetterUnit, false, false, m_style->m_letterSpacing.m_unit);
    grid->Add(m_letterUnit);
    label("Lines:");
    m_lines = AddChoice(kIdLines, GetStyleChoices(StyleChoiceList::kLineSpacing), m_style->m_lineHeightMode);
    grid->Add(m_lines, 0, wxEXPAND);
    value(kIdLineSpacing);
    m_lineUnit = AddUnitList(kIdLineUnit, true, true, m_style->m_lineHeight.m_unit);
    grid->Add(m_lineUnit);
    top->Add(grid, 0, wxALL, 8);

    auto* boxes = new wxBoxSizer(wxHORIZONTAL);
    AddSides(boxes, kIdDefaultMargins, "Use default margins", kMarginEdits, kMarginLabels, kIdMarginUnit, kIdMarginUnitLabel);
    AddSides(boxes, kIdDefaultPadding, "Use default padding", kPaddingEdits, kPaddingLabels, kIdPaddingUnit,
             kIdPaddingUnitLabel);
    top->Add(boxes, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
    AddPreview(top, kIdPreview);
    SetSizer(top);
    Layout();

    // The edits are attached only after they exist on the page, since Attach is given just their
    // id and this page.
    m_indent.Attach(kIdIndent, this, 4, true, 0, 65535);
    m_letterSpacing.Attach(kIdLetterSpacing, this, 4, true, 0, 65535);
    m_lineSpacing.Attach(kIdLineSpacing, this, 4, true, 0, 65535);
    for (int i = 0; i < 4; ++i) {
        m_margins[i].Attach(kMarginEdits[i], this, 4, true, 0, 65535);
        m_padding[i].Attach(kPaddingEdits[i], this, 4, true, 0, 65535);
    }

    // A change of alignment or unit only rebuilds the preview.
    for (wxChoice* list : {m_horizontal, m_vertical, m_indentUnit, m_letterUnit, m_lineUnit, m_marginUnit, m_paddingUnit})
        list->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { RefreshPreview(); });
    // User changes pass focus as true, so choosing the custom mode moves the caret into the value
    // edit.
    m_letters->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSpacingMode(m_letters, m_letterSpacing, m_letterUnit, true); });
    m_lines->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSpacingMode(m_lines, m_lineSpacing, m_lineUnit, true); });
    m_defaultMargins->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        OnUseDefault(m_defaultMargins, m_margins, m_marginUnit, kMarginLabels);
    });
    m_defaultPadding->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        OnUseDefault(m_defaultPadding, m_padding, m_paddingUnit, kPaddingLabels);
    });
    // Any typed change in a number edit rebuilds the preview. Skip lets other handlers of the same
    // event still run.
    for (CNumberEditCtrl* edit : {&m_indent, &m_letterSpacing, &m_lineSpacing, &m_margins[0], &m_margins[1], &m_margins[2],
                                  &m_margins[3], &m_padding[0], &m_padding[1], &m_padding[2], &m_padding[3]}) {
        edit->GetEdit()->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
            RefreshPreview();
            event.Skip();
        });
    }
    FitSheet();
}

bool CPageStyle2::OnInitDialog() {
    // A stored unit of kNoUnit is what checks "Use default margins" or "Use default padding".
    m_defaultMargins->SetValue(m_style->m_margin.m_unit == CCDBStyleSize::kNoUnit);
    m_defaultPadding->SetValue(m_style->m_padding.m_unit == CCDBStyleSize::kNoUnit);
    m_indent.SetValue(SingleSizeValue(m_style->m_textIndent));
    m_letterSpacing.SetValue(SingleSizeValue(m_style->m_letterSpacing));
    m_lineSpacing.SetValue(SingleSizeValue(m_style->m_lineHeight));
    ShowSides(m_margins, m_style->m_margin);
    ShowSides(m_padding, m_style->m_padding);
    // focus is false here, so opening the page sets the enabling without moving focus into an
    // edit.
    OnSpacingMode(m_letters, m_letterSpacing, m_letterUnit, false);
    OnSpacingMode(m_lines, m_lineSpacing, m_lineUnit, false);
    OnUseDefault(m_defaultMargins, m_margins, m_marginUnit, kMarginLabels);
    OnUseDefault(m_defaultPadding, m_padding, m_paddingUnit, kPaddingLabels);
    return true;
}

void CPageStyle2::ApplyToStyle() {
    // m_horizontal is set only in CreateControls, so without built controls nothing is written.
    if (!m_horizontal) return;
    // A list without a selection (a stored value it does not offer) keeps that one field as it
    // was; the fields after it are still written.
    m_style->m_textAlign = GetChoiceValue(m_horizontal, m_style->m_textAlign);
    m_style->m_verticalAlign = GetChoiceValue(m_vertical, m_style->m_verticalAlign);
    SetSingleSize(m_style->m_textIndent, m_indent.GetValue(), GetChoiceValue(m_indentUnit, m_style->m_textIndent.m_unit));
    m_style->m_letterSpacingMode = GetChoiceValue(m_letters, m_style->m_letterSpacingMode);
    SetSingleSize(m_style->m_letterSpacing, m_letterSpacing.GetValue(),
                  GetChoiceValue(m_letterUnit, m_style->m_letterSpacing.m_unit));
    m_style->m_lineHeightMode = GetChoiceValue(m_lines, m_style->m_lineHeightMode);
    SetSingleSize(m_style->m_lineHeight, m_lineSpacing.GetValue(), GetChoiceValue(m_lineUnit, m_style->m_lineHeight.m_unit));
    // With the default box checked, the unit is written as kNoUnit, which OnInitDialog reads back
    // as a checked box. The typed side values are still stored.
    ReadSides(m_margins, m_style->m_margin,
              m_defaultMargins->GetValue() ? CCDBStyleSize::kNoUnit : GetChoiceValue(m_marginUnit, m_style->m_margin.m_unit));
    ReadSides(m_padding, m_style->m_padding,
              m_defaultPadding->GetValue() ? CCDBStyleSize::kNoUnit : GetChoiceValue(m_paddingUnit, m_style->m_padding.m_unit));
}

// Returns without touching anything when the mode list has no selection. Otherwise the edit and
// unit are enabled only for kCustom. With focus, all text is selected and scrolled to its end, so
// typing replaces it.
void CPageStyle2::OnSpacingMode(wxChoice* mode, CNumberEditCtrl& value, wxChoice* unit, bool focus) {
    if (mode->GetSelection() == wxNOT_FOUND) return;
    const bool custom = GetChoiceValue(mode, 0) == kCustom;
    value.Enable(custom);
    unit->Enable(custom);
    if (custom && focus) {
        value.GetEdit()->SetFocus();
        value.GetEdit()->SelectAll();
        value.GetEdit()->ShowPosition(value.GetEdit()->GetLastPosition());
    }
    RefreshPreview();
}

void CPageStyle2::OnUseDefault(wxCheckBox* check, CNumberEditCtrl* sides, wxChoice* unit, const int* labelIds) {
    const bool enable = !check->GetValue();
    // Checked means defaults, so the four edits, the unit and the labels are all disabled.
    for (int i = 0; i < 4; ++i) sides[i].Enable(enable);
    unit->Enable(enable);
    for (int i = 0; i < 5; ++i)
        if (wxWindow* label = FindWindow(labelIds[i])) label->Enable(enable);
    RefreshPreview();
}
