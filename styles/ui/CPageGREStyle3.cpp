/*
 * Builds the Border & Overlay page: a row with three border radios, the width and two colours,
 * then the shared picture group working on the fields GreOverlayFields returns. OnInitDialog binds
 * the border handlers and initialises the picture group. SetReady comes last, so the events sent
 * during set-up write nothing.
 */
#include "styles/ui/CPageGREStyle3.h"

#include <wx/radiobut.h>
#include <wx/stattext.h>

#include "projectdb/CCDBGREStyle.h"
#include "styles/ui/CColorBoxCtrl.h"

namespace {

// The border width edit takes -2048 to 2048 and is four characters wide.
constexpr int kWidthLimit = 2048;
constexpr int kWidthChars = 4;
// In the order of the border kinds they stand for.
const int kBorderIds[3] = {CPageGREStyle3::kIdNoBorder, CPageGREStyle3::kIdNormalBorder, CPageGREStyle3::kId3DBorder};

}  // namespace

// The tab shows "Border & Overlay": a single '&' would mark a mnemonic.
CPageGREStyle3::CPageGREStyle3(CCDBProject* project, CCDBGREStyle* style)
    : CGreImagePage(kPageId, "Border && Overlay", project, style, kIdUse, kIdName, GreOverlayFields) {}

void CPageGREStyle3::CreateControls() {
    auto* controls = new wxBoxSizer(wxVERTICAL);
    auto* border = new wxStaticBoxSizer(wxHORIZONTAL, this, "Border");
    const char* labels[3] = {"N&o border", "N&ormal border", "&3D border"};
    for (int i = 0; i < 3; ++i) {
        // wxRB_GROUP on the first radio starts a group of three. The radio whose index equals the
        // stored border mode starts checked.
        auto* radio = new wxRadioButton(this, kBorderIds[i], labels[i], wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        radio->SetValue(m_style->m_borderMode == i);
        border->Add(radio, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    }
    AddNumberEdit(border, kIdBorderWidth, "&Width:", kWidthChars);
    border->Add(new wxStaticText(this, wxID_ANY, "Color:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    border->Add(AddSwatch(kIdBorderColor, m_style->m_borderColor), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
    border->Add(new wxStaticText(this, wxID_ANY, "Dark side:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    border->Add(AddSwatch(kIdDarkColor, m_style->m_borderDarkColor), 0, wxALIGN_CENTER_VERTICAL);
    controls->Add(border, 0, wxEXPAND | wxBOTTOM, 10);
    controls->Add(CreateImageGroup("Overlay Image", "&Use overlay image"), 0, wxEXPAND);
    SetPageSizer(controls);
    // Attached after SetPageSizer, starting from the stored border width.
    AttachNumberEdit(m_width, kIdBorderWidth, kWidthChars, -kWidthLimit, kWidthLimit, m_style->m_borderWidth);
    AttachPaddingEdits();
}

bool CPageGREStyle3::OnInitDialog() {
    Bind(EVT_TWK_COLOR_PICKED, [this](wxCommandEvent& event) {
        const int id = event.GetId();
        // Other ids go on to the picture group's colour handler.
        if (id != kIdBorderColor && id != kIdDarkColor) return event.Skip();
        Change([&] {
            const CCDBColor color = static_cast<CColorBoxCtrl*>(FindWindow(id))->GetColor();
            (id == kIdBorderColor ? m_style->m_borderColor : m_style->m_borderDarkColor) = color;
        });
    });
    // Each radio writes its index, which is its place in kBorderIds, as the border mode.
    for (int kind = 0; kind < 3; ++kind)
        Bind(wxEVT_RADIOBUTTON, [this, kind](wxCommandEvent&) { Change([&] { m_style->m_borderMode = kind; }); }, kBorderIds[kind]);
    // Every text change writes the edit's value as the border width.
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Change([&] { m_style->m_borderWidth = m_width.GetValue(); }); }, kIdBorderWidth);
    InitImageGroup();
    SetReady();
    return true;
}
