// The Background & Borders page of the text style sheet.
#include <wx/button.h>
#include <wx/statbox.h>

#include "app/ImageDisplayName.h"
#include "app/ui/WxText.h"
#include "projectdb/CCDBStyle.h"
#include "styles/FastColorPickerModel.h"
#include "styles/ui/CColorBoxCtrl.h"
#include "styles/ui/CPageStyles.h"
#include "styles/ui/StyleImagePicker.h"

namespace {

// Control ids for the Background & Borders page, used to create, attach and look up its controls.
constexpr int kIdBackColor = 2022, kIdImageName = 2206, kIdSelect = 2604, kIdTiling = 2668;
constexpr int kIdXMode = 2511, kIdX = 2515, kIdXUnit = 2513, kIdYMode = 2516, kIdY = 2521, kIdYUnit = 2519;
constexpr int kIdTilingLabel = 2689, kIdXLabel = 2680, kIdYLabel = 2681;
constexpr int kIdDefaultBorder = 2043, kIdBorderUnit = 2065;
// Each array lists top, bottom, left, right, so index i of every array describes the same side, as
// in kSides and the m_borderStyles, m_widths and m_borderColors members.
constexpr int kStyleIds[4] = {2059, 2032, 2044, 2051};   // top, bottom, left, right
constexpr int kWidthIds[4] = {2064, 2037, 2049, 2056};
constexpr int kColorIds[4] = {2062, 2035, 2047, 2054};
constexpr int kSideLabelIds[4] = {2061, 2034, 2046, 2053};
// The Style, Width and Color headers, the Unit label, then the four side labels again.
// OnUseDefaultBorder enables all eight.
constexpr int kBorderLabelIds[8] = {2058, 2068, 2039, 2066, 2061, 2034, 2046, 2053};
constexpr int kIdPreview = 2076;
// Position-mode value that enables the X or Y offset edit and its unit; it differs from the
// text-spacing one in CPageStyle2.
constexpr int kCustom = 4;

}  // namespace

void CPageStyle3::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* background = new wxStaticBoxSizer(wxVERTICAL, this, "Background");
    // Four columns; rows with fewer controls are padded with empty cells so the next row starts in
    // column one.
    auto* grid = new wxFlexGridSizer(4, wxSize(8, 6));
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, "Background color:"), 0, wxALIGN_CENTER_VERTICAL);
    m_backColor = AddSwatch(kIdBackColor, kColorOptionProjectColors | kColorOptionDocumentColors);
    grid->Add(m_backColor, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(0, 0);
    grid->Add(0, 0);
    grid->Add(new wxStaticText(this, wxID_ANY, "Background Image:"), 0, wxALIGN_CENTER_VERTICAL);
    m_imageName = new wxTextCtrl(this, kIdImageName, wxString(), wxDefaultPosition, wxSize(180, -1), wxTE_READONLY);
    grid->Add(m_imageName, 1, wxEXPAND);
    grid->Add(new wxButton(this, kIdSelect, "Select..."), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(0, 0);
    grid->Add(AddLabel(kIdTilingLabel, "Tiling:"), 0, wxALIGN_CENTER_VERTICAL);
    m_tiling = AddChoice(kIdTiling, GetStyleChoices(StyleChoiceList::kTiling), m_style->m_backRepeat);
    grid->Add(m_tiling, 0, wxEXPAND);
    grid->Add(0, 0);
    grid->Add(0, 0);
    // Adds one position row: label, mode list, offset edit, unit list. The two lists come back
    // through the reference parameters into m_xMode and m_xUnit, or m_yMode and m_yUnit.
    auto position = [&](int labelId, const char* text, int modeId, StyleChoiceList list, int mode, int editId, int unitId,
                        int unit, wxChoice*& modeList, wxChoice*& unitList) {
        grid->Add(AddLabel(labelId, text), 0, wxALIGN_CENTER_VERTICAL);
        modeList = AddChoice(modeId, GetStyleChoices(list), mode);
        grid->Add(modeList, 0, wxEXPAND);
        auto* cell = new wxBoxSizer(wxHORIZONTAL);
        cell->Add(new wxTextCtrl(this, editId, wxString(), wxDefaultPosition, wxSize(64, -1)), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(cell);
        unitList = AddUnitList(unitId, true, false, unit);
        grid->Add(unitList);
    };
    position(kIdXLabel, "Pos Horizontal:", kIdXMode, StyleChoiceList::kBackgroundX, m_style->m_backXMode, kIdX, kIdXUnit,
             m_style->m_backX.m_unit, m_xMode, m_xUnit);
    position(kIdYLabel, "Pos Vertical:", kIdYMode, StyleChoiceList::kBackgroundY, m_style->m_backYMode, kIdY, kIdYUnit,
             m_style->m_backY.m_unit, m_yMode, m_yUnit);
    background->Add(grid, 0, wxEXPAND | wxALL, 4);
    top->Add(background, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);

    auto* borders = new wxStaticBoxSizer(wxVERTICAL, this, "Borders");
    m_defaultBorder = new wxCheckBox(this, kIdDefaultBorder, "Use Default Border");
    borders->Add(m_defaultBorder, 0, wxALL, 4);
    // Four columns: side label, style list, width edit, colour swatch. The header row starts with
    // an empty cell.
    auto* table = new wxFlexGridSizer(4, wxSize(10, 4));
    table->Add(0, 0);
    table->Add(AddLabel(kBorderLabelIds[0], "Style"));
    table->Add(AddLabel(kBorderLabelIds[1], "Width"));
    table->Add(AddLabel(kBorderLabelIds[2], "Color"));
    static const char* const kSides[] = {"Top:", "Bottom:", "Left:", "Right:"};
    // Stored styles in table order, so index i picks the starting entry of side i's list.
    const int styles[4] = {m_style->m_borderStyleTop, m_style->m_borderStyleBottom, m_style->m_borderStyleLeft,
                           m_style->m_borderStyleRight};
    for (int i = 0; i < 4; ++i) {
        table->Add(AddLabel(kSideLabelIds[i], kSides[i]), 0, wxALIGN_CENTER_VERTICAL);
        m_borderStyles[i] = AddChoice(kStyleIds[i], GetStyleChoices(StyleChoiceList::kBorderStyle), styles[i]);
        table->Add(m_borderStyles[i], 0, wxEXPAND);
        auto* cell = new wxBoxSizer(wxHORIZONTAL);
        cell->Add(new wxTextCtrl(this, kWidthIds[i], wxString(), wxDefaultPosition, wxSize(56, -1)), 0,
                  wxALIGN_CENTER_VERTICAL);
        table->Add(cell);
        m_borderColors[i] = AddSwatch(kColorIds[i], kColorOptionProjectColors | kColorOptionDocumentColors);
        table->Add(m_borderColors[i], 0, wxALIGN_CENTER_VERTICAL);
    }
    table->Add(AddLabel(kBorderLabelIds[3], "Unit:"), 0, wxALIGN_CENTER_VERTICAL);
    m_borderUnit = AddUnitList(kIdBorderUnit, true, false, m_style->m_borderWidth.m_unit);
    table->Add(m_borderUnit);
    borders->Add(table, 0, wxALL, 4);
    top->Add(borders, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
    AddPreview(top, kIdPreview);
    SetSizer(top);
    Layout();

    m_x.Attach(kIdX, this, 4, true, -4096, 32000);
    m_y.Attach(kIdY, this, 4, true, -4096, 32000);
    for (int i = 0; i < 4; ++i) m_widths[i].Attach(kWidthIds[i], this, 4, true, 0, 65535);

    // The Select button is enabled only when HasStyleImagePicker reports a picker; it was created
    // above, so FindWindow finds it.
    FindWindow(kIdSelect)->Enable(HasStyleImagePicker());
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSelectImage(); }, kIdSelect);
    // A pick in any of the five swatches runs OnColorPicked.
    Bind(EVT_TWK_COLOR_PICKED, [this](wxCommandEvent&) { OnColorPicked(); });
    m_xMode->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnPosition(m_xMode, m_x, m_xUnit); });
    m_yMode->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnPosition(m_yMode, m_y, m_yUnit); });
    m_defaultBorder->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnUseDefaultBorder(); });
    for (wxChoice* list : {m_tiling, m_xUnit, m_yUnit, m_borderUnit, m_borderStyles[0], m_borderStyles[1],
                           m_borderStyles[2], m_borderStyles[3]})
        list->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { RefreshPreview(); });
    for (CNumberEditCtrl* edit : {&m_x, &m_y, &m_widths[0], &m_widths[1], &m_widths[2], &m_widths[3]}) {
        edit->GetEdit()->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
            RefreshPreview();
            event.Skip();
        });
    }
    FitSheet();
}

bool CPageStyle3::OnInitDialog() {
    // m_image is the working copy. The style's image changes only in ApplyToStyle.
    m_image = m_style->m_backImage;
    m_backColor->SetColor(m_style->m_backColor);
    m_borderColors[0]->SetColor(m_style->m_borderColorTop);
    m_borderColors[1]->SetColor(m_style->m_borderColorBottom);
    m_borderColors[2]->SetColor(m_style->m_borderColorLeft);
    m_borderColors[3]->SetColor(m_style->m_borderColorRight);
    // A border unit of kNoUnit is what checks "Use Default Border".
    m_defaultBorder->SetValue(m_style->m_borderWidth.m_unit == CCDBStyleSize::kNoUnit);
    m_x.SetValue(m_style->m_backX.GetUniformValue());
    m_y.SetValue(m_style->m_backY.GetUniformValue());
    m_widths[0].SetValue(m_style->m_borderWidth.m_top);
    m_widths[1].SetValue(m_style->m_borderWidth.m_bottom);
    m_widths[2].SetValue(m_style->m_borderWidth.m_left);
    m_widths[3].SetValue(m_style->m_borderWidth.m_right);
    // Border enabling comes first, then image enabling; both refresh the preview.
    OnUseDefaultBorder();
    UpdateImageControls();
    // Only now do changes reach the style: opening the page changes nothing.
    m_initialized = true;
    return true;
}

void CPageStyle3::ApplyToStyle() {
    // Set only at the end of OnInitDialog, so nothing is written before the page is filled.
    if (!m_initialized) return;
    m_style->m_backImage = m_image;
    m_style->m_backColor = m_backColor->GetColor();
    // A list without a selection (a stored value it does not offer) keeps that one field as it
    // was; the fields after it are still written.
    m_style->m_backRepeat = GetChoiceValue(m_tiling, m_style->m_backRepeat);
    m_style->m_backXMode = GetChoiceValue(m_xMode, m_style->m_backXMode);
    SetSingleSize(m_style->m_backX, m_x.GetValue(), GetChoiceValue(m_xUnit, m_style->m_backX.m_unit));
    m_style->m_backYMode = GetChoiceValue(m_yMode, m_style->m_backYMode);
    SetSingleSize(m_style->m_backY, m_y.GetValue(), GetChoiceValue(m_yUnit, m_style->m_backY.m_unit));
    int32_t* styles[4] = {&m_style->m_borderStyleTop, &m_style->m_borderStyleBottom, &m_style->m_borderStyleLeft,
                          &m_style->m_borderStyleRight};
    // Each side keeps its stored style when its list has no selection.
    for (int i = 0; i < 4; ++i) *styles[i] = GetChoiceValue(m_borderStyles[i], *styles[i]);
    // The widths are written even when the default border is checked.
    CCDBStyleSize& widths = m_style->m_borderWidth;
    widths.m_top = m_widths[0].GetValue();
    widths.m_bottom = m_widths[1].GetValue();
    widths.m_left = m_widths[2].GetValue();
    widths.m_right = m_widths[3].GetValue();
    // With no unit selected, both the unit and the default-border state stay as stored, because
    // that state is kept in the unit.
    if (m_borderUnit->GetSelection() != wxNOT_FOUND)
        widths.m_unit = m_defaultBorder->GetValue() ? CCDBStyleSize::kNoUnit : GetChoiceValue(m_borderUnit, 1);
}

// Copies all five swatch colours, whichever one reported the pick, then rebuilds the preview.
void CPageStyle3::OnColorPicked() {
    // Border colours reach the style only here, when a swatch reports a pick.
    m_style->m_backColor = m_backColor->GetColor();
    m_style->m_borderColorTop = m_borderColors[0]->GetColor();
    m_style->m_borderColorBottom = m_borderColors[1]->GetColor();
    m_style->m_borderColorLeft = m_borderColors[2]->GetColor();
    m_style->m_borderColorRight = m_borderColors[3]->GetColor();
    RefreshPreview();
}

void CPageStyle3::UpdateImageControls() {
    m_imageName->ChangeValue(ToWx(GetImageDisplayName(m_image, m_project)));
    // An image of kind kNone counts as no image, which disables tiling and both position rows.
    const bool chosen = m_image.m_kind != CCDBImage::kNone;
    for (wxWindow* window : {static_cast<wxWindow*>(m_tiling), static_cast<wxWindow*>(m_xMode),
                             static_cast<wxWindow*>(m_yMode), static_cast<wxWindow*>(m_xUnit),
                             static_cast<wxWindow*>(m_yUnit), FindWindow(kIdTilingLabel), FindWindow(kIdXLabel),
                             FindWindow(kIdYLabel)})
        window->Enable(chosen);
    m_x.Enable(chosen);
    m_y.Enable(chosen);
    // OnPosition runs after everything is enabled, so it can still disable an offset edit whose
    // mode is not custom. With no image everything stays disabled, whatever the modes are.
    if (chosen) {
        OnPosition(m_xMode, m_x, m_xUnit);
        OnPosition(m_yMode, m_y, m_yUnit);
    }
    RefreshPreview();
}

void CPageStyle3::OnPosition(wxChoice* mode, CNumberEditCtrl& value, wxChoice* unit) {
    // Returns before the refresh when the mode list has no selection, leaving the enabling as it
    // was.
    if (mode->GetSelection() == wxNOT_FOUND) return;
    const bool custom = GetChoiceValue(mode, 0) == kCustom;
    value.Enable(custom);
    unit->Enable(custom);
    RefreshPreview();
}

void CPageStyle3::OnUseDefaultBorder() {
    const bool enable = !m_defaultBorder->GetValue();
    for (int i = 0; i < 4; ++i) {
        m_widths[i].Enable(enable);
        m_borderStyles[i]->Enable(enable);
        m_borderColors[i]->Enable(enable);
    }
    for (int id : kBorderLabelIds)
        if (wxWindow* label = FindWindow(id)) label->Enable(enable);
    m_borderUnit->Enable(enable);
    RefreshPreview();
}

// The picker works on a copy. m_image and the controls change only when PickImage returns true.
void CPageStyle3::OnSelectImage() {
    CCDBImage image = m_image;
    if (!PickImage(image)) return;
    m_image = image;
    UpdateImageControls();
}

// Passes the project, the image to change and this page to RunStyleImagePicker, and returns its
// result.
bool CPageStyle3::PickImage(CCDBImage& image) { return RunStyleImagePicker(m_project, image, this); }
