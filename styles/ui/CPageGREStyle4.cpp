/*
 * Builds the Image Size page: a width group and a height group, each with three radios (fit to
 * text, fit to background image, fixed) whose index is the stored mode, plus a pixel edit for the
 * fixed size. A radio change writes both modes and updates which edits are enabled. Typed sizes
 * are clamped to the edit's range before they reach the style. SetReady comes last in
 * OnInitDialog.
 */
#include "styles/ui/CPageGREStyle4.h"

#include <algorithm>
#include <wx/stattext.h>

#include "imaging/GreRenderer.h"
#include "projectdb/CCDBGREStyle.h"

namespace {

constexpr int kSizeChars = 5;

// Limits a typed value to the edit's own range. Example: with a range of 1 to kMaxGreImageSide, a
// typed 0 is stored as 1.
int Clamped(const CNumberEditCtrl& edit) { return std::clamp(edit.GetValue(), edit.m_nMin, edit.m_nMax); }

}  // namespace

CPageGREStyle4::CPageGREStyle4(CCDBProject* project, CCDBGREStyle* style)
    : CGREStylePropertyPage(kPageId, "Image Size", project, style) {}

void CPageGREStyle4::CreateControls() {
    auto* controls = new wxBoxSizer(wxHORIZONTAL);
    // Called once per axis. `ids` holds the three radio ids in mode order, and `mode` is the
    // stored mode that picks the checked radio. Only the third radio shares a row with the edit.
    auto addGroup = [&](const char* title, const int ids[3], int editId, int mode) {
        auto* group = new wxStaticBoxSizer(wxVERTICAL, this, title);
        const char* labels[3] = {"Fit to &text", "Fit to &background image", "&Fixed:"};
        for (int i = 0; i < 3; ++i) {
            auto* radio = new wxRadioButton(this, ids[i], labels[i], wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
            radio->SetValue(i == mode);
            if (i < 2) {
                group->Add(radio, 0, wxBOTTOM, 6);
                continue;
            }
            auto* row = new wxBoxSizer(wxHORIZONTAL);
            row->Add(radio, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
            AddNumberEdit(row, editId, "", kSizeChars);
            row->Add(new wxStaticText(this, wxID_ANY, "pixels"), 0, wxALIGN_CENTER_VERTICAL);
            group->Add(row);
        }
        controls->Add(group, 1, wxEXPAND | wxRIGHT, 8);
    };
    const int widthIds[3] = {kIdWidthFitText, kIdWidthFitImage, kIdWidthFixed};
    const int heightIds[3] = {kIdHeightFitText, kIdHeightFitImage, kIdHeightFixed};
    addGroup("Image Width", widthIds, kIdWidth, m_style->m_widthMode);
    addGroup("Image Height", heightIds, kIdHeight, m_style->m_heightMode);
    SetPageSizer(controls);
    // Sizes run from 1 to kMaxGreImageSide.
    AttachNumberEdit(m_width, kIdWidth, kSizeChars, 1, kMaxGreImageSide, m_style->m_width);
    AttachNumberEdit(m_height, kIdHeight, kSizeChars, 1, kMaxGreImageSide, m_style->m_height);
}

bool CPageGREStyle4::OnInitDialog() {
    // Runs before binding, so the edits start enabled only for a fixed mode.
    UpdateEnabling();
    // Rewrites both modes whichever radio fired. Enabling is updated outside Change, so it follows
    // the radios at any time.
    auto onRadio = [this](wxCommandEvent&) {
        Change([&] {
            m_style->m_widthMode = GetMode(kIdWidthFitText);
            m_style->m_heightMode = GetMode(kIdHeightFitText);
        });
        UpdateEnabling();
    };
    for (int id : {kIdWidthFitText, kIdWidthFitImage, kIdWidthFixed, kIdHeightFitText, kIdHeightFitImage, kIdHeightFixed})
        Bind(wxEVT_RADIOBUTTON, onRadio, id);
    // A typed value counts at once, within the edit's range.
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Change([&] { m_style->m_width = Clamped(m_width); }); }, kIdWidth);
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Change([&] { m_style->m_height = Clamped(m_height); }); }, kIdHeight);
    UpdatePreview();
    SetReady();
    return true;
}

// Returns the index of the checked radio in the group named by its first id, or 0 when none is
// checked.
int CPageGREStyle4::GetMode(int firstId) const {
    // The three buttons of a group follow each other in the order of their modes.
    const int ids[2][3] = {{kIdWidthFitText, kIdWidthFitImage, kIdWidthFixed}, {kIdHeightFitText, kIdHeightFitImage, kIdHeightFixed}};
    const int* group = firstId == kIdWidthFitText ? ids[0] : ids[1];
    for (int mode = 0; mode < 3; ++mode)
        if (static_cast<wxRadioButton*>(FindWindow(group[mode]))->GetValue()) return mode;
    return 0;
}

// A size edit is enabled only while its group's mode equals CCDBGREStyle::kFixedSize.
void CPageGREStyle4::UpdateEnabling() {
    m_width.Enable(GetMode(kIdWidthFitText) == CCDBGREStyle::kFixedSize);
    m_height.Enable(GetMode(kIdHeightFitText) == CCDBGREStyle::kFixedSize);
}
