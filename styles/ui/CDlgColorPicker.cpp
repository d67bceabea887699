/*
 * Implements the full colour dialog on top of CColorPickerModel, which holds the colour; the field
 * and hue bar panes edit that same model and report drags through OnDragged. The six number edits,
 * the hexadecimal edit and the web-only check box all lead into the model, and after each change
 * UpdateEdits writes the model back into the other edit groups while RefreshPictures redraws the
 * three panes. m_updating marks the dialog's own writes so they are not taken as user edits, and
 * the focused group is not overwritten while the user is typing in it.
 */
#include "styles/ui/CDlgColorPicker.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/WxText.h"
#include "styles/ui/ColorPickerPanes.h"
#include "styles/ui/DialogHelp.h"

namespace {

// One H, S, V, R, G or B row: the edit's id, its label's id and text, its upper bound, and whether
// a "%" unit follows.
struct CEditSpec {
    int id;
    int labelId;
    const char* label;
    int maximum;
    bool percent;
};

// The order must stay H, S, V, R, G, B: the entries are matched to m_edits by index, and
// UpdateEdits and OnEditChanged use indexes 0 to 2 for HSV and 3 to 5 for RGB.
const CEditSpec kEdits[6] = {
    {CDlgColorPicker::kIdHue, 2303, "H:", 360, false},       {CDlgColorPicker::kIdSaturation, 2576, "S:", 100, true},
    {CDlgColorPicker::kIdValue, 2748, "V:", 100, true},      {CDlgColorPicker::kIdRed, 2553, "R:", 255, false},
    {CDlgColorPicker::kIdGreen, 2283, "G:", 255, false},     {CDlgColorPicker::kIdBlue, 2020, "B:", 255, false},
};

}  // namespace

CDlgColorPicker::CDlgColorPicker(wxWindow* parent) : CGrayDialog(kDialogId, parent, "Color") { BuildControls(); }

void CDlgColorPicker::BuildControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, kIdTitle, "Select Foreground Color"), 0, wxLEFT | wxRIGHT | wxTOP, 10);

    auto* body = new wxBoxSizer(wxHORIZONTAL);
    // Both interactive panes are given the same model, so after a drag the model already holds the
    // new colour and OnDragged only has to show it.
    m_field = new CColorPickerPane(this, kIdField, CColorPickerPane::kField, m_model, [this] { OnDragged(); });
    m_hueBar = new CColorPickerPane(this, kIdHueBar, CColorPickerPane::kHueBar, m_model, [this] { OnDragged(); });
    m_preview = new CColorPickerPane(this, kIdPreview, CColorPickerPane::kPreview, m_model, nullptr);
    body->Add(m_field, 0, wxRIGHT, 22);
    body->Add(m_hueBar, 0, wxTOP, 2);

    // Wide enough for four digits, such as a hue of 360, plus room for the frame.
    const int editWidth = GetTextExtent("0000").x + 16;
    auto* grid = new wxFlexGridSizer(3, wxSize(6, 2));
    // Each call fills exactly three cells (label, edit, unit or an empty spacer), which keeps the
    // three-column grid aligned.
    auto addRow = [&](int labelId, const char* label, wxWindow* edit, const char* unit, int unitId) {
        grid->Add(new wxStaticText(this, labelId, label), 0, wxALIGN_CENTRE_VERTICAL);
        auto* holder = new wxBoxSizer(wxHORIZONTAL);
        holder->Add(edit, 0, wxALIGN_CENTRE_VERTICAL);
        grid->Add(holder, 0, wxALIGN_CENTRE_VERTICAL);
        if (unit)
            grid->Add(new wxStaticText(this, unitId, unit), 0, wxALIGN_CENTRE_VERTICAL);
        else
            grid->AddSpacer(0);
    };
    // A full grid row of 8-pixel spacers, used as a gap between groups.
    auto addGap = [&] {
        for (int i = 0; i < 3; ++i) grid->AddSpacer(8);
    };
    for (int i = 0; i < 6; ++i) {
        // The gap before R separates the HSV group from the RGB group.
        if (i == 3) addGap();
        auto* edit = new wxTextCtrl(this, kEdits[i].id, wxString(), wxDefaultPosition, wxSize(editWidth, -1));
        // Only S and V are percent rows and take the unit ids 2577 and 2749; for the other rows
        // the unit is null, so its id is never used.
        addRow(kEdits[i].labelId, kEdits[i].label, edit, kEdits[i].percent ? "%" : nullptr, i == 1 ? 2577 : 2749);
    }
    addGap();
    // Sized for seven wide characters, more than the six hexadecimal digits.
    const int hexWidth = GetTextExtent("DDDDDDD").x + 16;
    addRow(2316, "#", new wxTextCtrl(this, kIdHex, wxString(), wxDefaultPosition, wxSize(hexWidth, -1)), nullptr, 0);
    addGap();
    // Empty first and third cells put the check box in the edits' column.
    grid->AddSpacer(0);
    m_webOnly = new wxCheckBox(this, kIdWebOnly, "Only Web Colors");
    grid->Add(m_webOnly, 0, wxALIGN_CENTRE_VERTICAL);
    grid->AddSpacer(0);
    body->Add(grid, 0, wxLEFT | wxRIGHT, 12);
    body->Add(m_preview, 0, wxTOP, 2);
    top->Add(body, 0, wxALL, 10);

    AddDialogButtons(this, top, false, kIdSeparator);
    SetSizer(top);

    for (int i = 0; i < 6; ++i) m_edits[i].Attach(kEdits[i].id, this, 3, true, 0, kEdits[i].maximum);
    // Set before Attach so the edit is attached as a hexadecimal one.
    m_hex.m_bHex = true;
    m_hex.Attach(kIdHex, this, 6, false, 0, 0);
    Fit();

    for (const CEditSpec& spec : kEdits) Bind(wxEVT_TEXT, &CDlgColorPicker::OnEditChanged, this, spec.id);
    Bind(wxEVT_TEXT, &CDlgColorPicker::OnEditChanged, this, kIdHex);
    Bind(wxEVT_CHECKBOX, &CDlgColorPicker::OnWebOnly, this, kIdWebOnly);
    AddDialogHelp(this, kDialogId);
}

CColorPickerPane* CDlgColorPicker::GetPane(int id) const {
    return id == kIdField ? m_field : id == kIdHueBar ? m_hueBar : id == kIdPreview ? m_preview : nullptr;
}

CNumberEditCtrl& CDlgColorPicker::GetEdit(int id) {
    for (int i = 0; i < 6; ++i)
        if (kEdits[i].id == id) return m_edits[i];
    // Any id that is not one of the six number edits, kIdHex included, gives the hexadecimal edit.
    return m_hex;
}

bool CDlgColorPicker::OnInitDialog() {
    CGrayDialog::OnInitDialog();
    // The starting colour is the one set before; the preview's halves are equal until a change.
    m_model.SetColor(m_model.GetColor());
    m_webOnly->SetValue(m_model.IsWebOnly());
    // Nothing is skipped here, so every group shows the starting colour.
    UpdateEdits(kNoGroup, false);
    RefreshPictures();
    CentreOnParent();
    return true;
}

CDlgColorPicker::Group CDlgColorPicker::GroupOf(int id) const {
    switch (id) {
    case kIdHue: case kIdSaturation: case kIdValue: return kHsvGroup;
    case kIdRed: case kIdGreen: case kIdBlue: return kRgbGroup;
    case kIdHex: return kHexGroup;
    default: return kNoGroup;
    }
}

CDlgColorPicker::Group CDlgColorPicker::FocusedGroup() const {
    const wxWindow* focus = FindFocus();
    // Only direct children of the dialog count; focus anywhere else counts as no group.
    return focus && focus->GetParent() == this ? GroupOf(focus->GetId()) : kNoGroup;
}

void CDlgColorPicker::UpdateEdits(Group skip, bool skipFocused) {
    const Group focused = skipFocused ? FocusedGroup() : kNoGroup;
    // SetValue raises text events; while this flag is set, OnEditChanged ignores them.
    m_updating = true;
    if (skip != kHsvGroup && focused != kHsvGroup) {
        m_edits[0].SetValue(m_model.GetHueEdit());
        m_edits[1].SetValue(m_model.GetSaturationEdit());
        m_edits[2].SetValue(m_model.GetValueEdit());
    }
    if (skip != kRgbGroup && focused != kRgbGroup) {
        m_edits[3].SetValue(m_model.GetColor().r);
        m_edits[4].SetValue(m_model.GetColor().g);
        m_edits[5].SetValue(m_model.GetColor().b);
    }
    if (skip != kHexGroup && focused != kHexGroup) m_hex.GetEdit()->ChangeValue(ToWx(m_model.GetHexEdit()));
    m_updating = false;
}

void CDlgColorPicker::RefreshPictures() {
    m_field->Regenerate();
    m_hueBar->Regenerate();
    m_preview->Regenerate();
}

void CDlgColorPicker::OnEditChanged(wxCommandEvent& event) {
    // Skipped first so other handlers run even when this one returns early.
    event.Skip();
    // What the dialog writes into the edits itself is no change of the user's.
    if (m_updating) return;
    const Group group = GroupOf(event.GetId());
    bool changed = false;
    switch (group) {
    // Each group is read as a whole: any one of H, S or V changing sets the colour from all three.
    case kHsvGroup: changed = m_model.SetFromHsvEdits(m_edits[0].GetValue(), m_edits[1].GetValue(), m_edits[2].GetValue()); break;
    case kRgbGroup: changed = m_model.SetFromRgbEdits(m_edits[3].GetValue(), m_edits[4].GetValue(), m_edits[5].GetValue()); break;
    case kHexGroup: changed = m_model.SetFromHexEdit(FromWx(m_hex.GetEdit()->GetValue())); break;
    default: return;
    }
    // When the model reports no change, nothing is rewritten or redrawn.
    if (!changed) return;
    // The group just typed into is left alone, as is the focused group, so the user's text is not
    // replaced while typing.
    UpdateEdits(group, true);
    RefreshPictures();
}

void CDlgColorPicker::OnDragged() {
    // A drag changes the colour outside every edit, so all groups are rewritten, focused or not.
    UpdateEdits(kNoGroup, false);
    RefreshPictures();
}

void CDlgColorPicker::OnWebOnly(wxCommandEvent&) {
    m_model.SetWebOnly(m_webOnly->GetValue());
    // Only the pictures change; the colour and the edits stay as they are.
    RefreshPictures();
}
