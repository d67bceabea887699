/*
 * Builds the Background page: the background colour, the gradient kind and the four gradient
 * colours at the top, and the shared picture group below, whose fields come from
 * GreBackgroundFields. OnInitDialog binds this page's colour and gradient handlers, then calls
 * InitImageGroup, and only then calls SetReady, so set-up writes nothing.
 */
#include "styles/ui/CPageGREStyle2.h"

#include <wx/stattext.h>

#include "projectdb/CCDBGREStyle.h"
#include "styles/ui/CColorBoxCtrl.h"

namespace {

const int kGradientIds[4] = {CPageGREStyle2::kIdGradient1, CPageGREStyle2::kIdGradient2, CPageGREStyle2::kIdGradient3,
                             CPageGREStyle2::kIdGradient4};

// Maps a swatch id to the colour field it edits, or to nullptr for swatches this page does not
// own, such as the picture group's.
CCDBColor* ColorField(CCDBGREStyle& style, int id) {
    switch (id) {
    case CPageGREStyle2::kIdBackColor: return &style.m_backColor;
    case CPageGREStyle2::kIdGradient1: return &style.m_gradientColor1;
    case CPageGREStyle2::kIdGradient2: return &style.m_gradientColor2;
    case CPageGREStyle2::kIdGradient3: return &style.m_gradientColor3;
    case CPageGREStyle2::kIdGradient4: return &style.m_gradientColor4;
    default: return nullptr;
    }
}

}  // namespace

CPageGREStyle2::CPageGREStyle2(CCDBProject* project, CCDBGREStyle* style)
    : CGreImagePage(kPageId, "Background", project, style, kIdUse, kIdName, GreBackgroundFields) {}

void CPageGREStyle2::CreateControls() {
    auto* controls = new wxBoxSizer(wxVERTICAL);
    auto* colors = new wxBoxSizer(wxHORIZONTAL);
    colors->Add(new wxStaticText(this, wxID_ANY, "Background &color:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    colors->Add(AddSwatch(kIdBackColor, m_style->m_backColor), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 16);
    colors->Add(new wxStaticText(this, wxID_ANY, "&Gradient:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    colors->Add(AddChoice(kIdGradient, GreGradientKinds(), m_style->m_gradientMode), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
    // The swatches are labelled 1 to 4, and each reads from the matching gradient field.
    for (int i = 0; i < 4; ++i) {
        colors->Add(new wxStaticText(this, wxID_ANY, wxString::Format("%d", i + 1)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
        colors->Add(AddSwatch(kGradientIds[i], *ColorField(*m_style, kGradientIds[i])), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    }
    controls->Add(colors, 0, wxBOTTOM, 10);
    controls->Add(CreateImageGroup("Background Image", "&Use background image"), 0, wxEXPAND);
    SetPageSizer(controls);
    // Only after SetPageSizer, because the padding edits need the sizers in place.
    AttachPaddingEdits();
}

bool CPageGREStyle2::OnInitDialog() {
    Bind(EVT_TWK_COLOR_PICKED, [this](wxCommandEvent& event) {
        CCDBColor* field = ColorField(*m_style, event.GetId());
        // Other ids are skipped on, so the picture group's own colour handler receives them.
        if (!field) return event.Skip();
        Change([&] { *field = static_cast<CColorBoxCtrl*>(FindWindow(event.GetId()))->GetColor(); });
    });
    Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
        Change([&] { GetChoiceValue(static_cast<wxChoice*>(event.GetEventObject()), GreGradientKinds(), m_style->m_gradientMode); });
    }, kIdGradient);
    InitImageGroup();
    SetReady();
    return true;
}
