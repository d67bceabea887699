/*
 * Builds the Text Style page and turns each user change into a write on the style's font, colours,
 * alignment, margins and flags. CreateControls fills every control from the style and attaches the
 * margin edits after SetPageSizer. OnInitDialog binds the handlers and draws the first preview,
 * and only then calls SetReady, so the change events sent during set-up write nothing. Most
 * handlers write through Change. The size box is applied only when its text differs from
 * m_shownSize, and the two case checks go through ApplyCase, so ticking one unticks the other.
 */
#include "styles/ui/CPageGREStyle1.h"

#include <wx/fontenum.h>
#include <wx/stattext.h>

#include "app/ui/WxText.h"
#include "projectdb/CCDBGREStyle.h"
#include "styles/ui/CColorBoxCtrl.h"

namespace {

// Margins accept -2048 to 2048, and their edits are sized for four characters.
constexpr int kMarginLimit = 2048;
constexpr int kMarginChars = 4;
// LOGFONT weights: any weight other than 400 shows as bold, and the Bold check writes 700 or 400.
constexpr int kWeightNormal = 400;
constexpr int kWeightBold = 700;
// In left, top, right, bottom order, matching the labels, the initial values and the CRect the
// handler builds.
const int kMarginIds[4] = {CPageGREStyle1::kIdMarginLeft, CPageGREStyle1::kIdMarginTop, CPageGREStyle1::kIdMarginRight,
                           CPageGREStyle1::kIdMarginBottom};

// The face names wxFontEnumerator reports as installed, converted to CString.
std::vector<CString> InstalledFamilies() {
    std::vector<CString> names;
    for (const wxString& face : wxFontEnumerator::GetFacenames()) names.push_back(FromWx(face));
    return names;
}

wxStaticText* Label(wxWindow* parent, const char* text) { return new wxStaticText(parent, wxID_ANY, text); }

}  // namespace

CPageGREStyle1::CPageGREStyle1(CCDBProject* project, CCDBGREStyle* style)
    : CGREStylePropertyPage(kPageId, "Text Style", project, style) {}

void CPageGREStyle1::CreateControls() {
    const LOGFONT& font = m_style->m_textRun.m_font;
    auto* controls = new wxBoxSizer(wxVERTICAL);

    auto* fontRow = new wxFlexGridSizer(2, 6, 6);
    fontRow->AddGrowableCol(1);
    fontRow->Add(Label(this, "&Font:"), 0, wxALIGN_CENTER_VERTICAL);
    // MakeGreFamilyList also gets the stored face and returns the names to list together with the
    // index to select, so the combo opens on the style's face.
    const CGreFamilyList families = MakeGreFamilyList(InstalledFamilies(), font.GetFaceName());
    wxArrayString familyNames;
    for (const CString& name : families.names) familyNames.Add(ToWx(name));
    m_family = new wxComboBox(this, kIdFamily, wxString(), wxDefaultPosition, wxDefaultSize, familyNames, wxCB_DROPDOWN);
    m_family->SetSelection(families.selected);
    fontRow->Add(m_family, 1, wxEXPAND);
    fontRow->Add(Label(this, "Si&ze:"), 0, wxALIGN_CENTER_VERTICAL);
    auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    wxArrayString sizes;
    for (const CString& text : GreFontSizeTexts()) sizes.Add(ToWx(text));
    // The text last shown or applied; ApplySize writes only when the box's text differs from it.
    m_shownSize = FormatGreFontSize(font.lfHeight);
    m_size = new wxComboBox(this, kIdSize, ToWx(m_shownSize), wxDefaultPosition, wxSize(GetCharWidth() * 12, -1), sizes, wxCB_DROPDOWN);
    sizeRow->Add(m_size, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 16);
    sizeRow->Add(Label(this, "Text &color:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    sizeRow->Add(AddSwatch(kIdTextColor, m_style->m_textColor), 0, wxALIGN_CENTER_VERTICAL);
    fontRow->Add(sizeRow);
    fontRow->Add(Label(this, "&Alignment:"), 0, wxALIGN_CENTER_VERTICAL);
    auto* alignRow = new wxBoxSizer(wxHORIZONTAL);
    alignRow->Add(AddChoice(kIdHAlign, GreHorizontalAlignments(), m_style->m_hAlign), 0, wxRIGHT, 8);
    alignRow->Add(AddChoice(kIdVAlign, GreVerticalAlignments(), m_style->m_vAlign));
    fontRow->Add(alignRow);
    fontRow->Add(Label(this, "Margins:"), 0, wxALIGN_CENTER_VERTICAL);
    auto* marginRow = new wxBoxSizer(wxHORIZONTAL);
    const char* marginLabels[4] = {"Left", "Top", "Right", "Bottom"};
    for (int i = 0; i < 4; ++i) AddNumberEdit(marginRow, kMarginIds[i], marginLabels[i], kMarginChars);
    fontRow->Add(marginRow);
    controls->Add(fontRow, 0, wxEXPAND | wxBOTTOM, 10);

    // Three columns, filled row by row: Bold, Uppercase, Smooth; then Italic, Lowercase and a
    // spacer; then Underline. The spacer puts Underline under Italic.
    auto* checks = new wxFlexGridSizer(3, 6, 16);
    checks->Add(AddCheck(kIdBold, "&Bold", font.lfWeight != kWeightNormal));
    checks->Add(AddCheck(kIdUppercase, "Make &uppercase", m_style->m_makeUppercase));
    checks->Add(AddCheck(kIdSmooth, "&Smooth text", m_style->m_smoothText));
    checks->Add(AddCheck(kIdItalic, "&Italic", font.lfItalic != 0));
    checks->Add(AddCheck(kIdLowercase, "Make &lowercase", m_style->m_makeLowercase));
    checks->AddSpacer(0);
    checks->Add(AddCheck(kIdUnderline, "U&nderline", font.lfUnderline != 0));
    controls->Add(checks, 0, wxBOTTOM, 10);

    auto* shadow = new wxStaticBoxSizer(wxHORIZONTAL, this, "Drop Shadow");
    shadow->Add(AddCheck(kIdShadow, "&Enable", m_style->m_dropShadow), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 16);
    shadow->Add(Label(this, "Color:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    shadow->Add(AddSwatch(kIdShadowColor, m_style->m_shadowColor), 0, wxALIGN_CENTER_VERTICAL);
    controls->Add(shadow, 0, wxEXPAND);
    SetPageSizer(controls);

    // Attached after SetPageSizer, the edits get their range and the style's current margins.
    const CRect margins = m_style->m_margins;
    const int values[4] = {margins.left, margins.top, margins.right, margins.bottom};
    for (int i = 0; i < 4; ++i) AttachNumberEdit(m_margins[i], kMarginIds[i], kMarginChars, -kMarginLimit, kMarginLimit, values[i]);
}

// SetReady comes last, so binding and the first preview happen while Change still writes nothing.
bool CPageGREStyle1::OnInitDialog() {
    BindChanges();
    UpdatePreview();
    SetReady();
    return true;
}

void CPageGREStyle1::BindChanges() {
    CCDBGREStyle& style = *m_style;
    auto swatch = [this](int id) { return static_cast<CColorBoxCtrl*>(FindWindow(id)); };
    auto checked = [this](int id) { return static_cast<wxCheckBox*>(FindWindow(id))->GetValue(); };
    // One handler serves both swatches; the event id decides which colour field takes the swatch's
    // colour.
    Bind(EVT_TWK_COLOR_PICKED, [=, this, &style](wxCommandEvent& event) {
        Change([&] {
            if (event.GetId() == kIdTextColor) style.m_textColor = swatch(kIdTextColor)->GetColor();
            if (event.GetId() == kIdShadowColor) style.m_shadowColor = swatch(kIdShadowColor)->GetColor();
        });
    });
    // Each margin edit rebuilds the whole rectangle from all four edits.
    for (int i = 0; i < 4; ++i)
        Bind(wxEVT_TEXT, [this, &style](wxCommandEvent&) {
            Change([&] {
                style.m_margins = CRect{m_margins[0].GetValue(), m_margins[1].GetValue(), m_margins[2].GetValue(),
                                        m_margins[3].GetValue()};
            });
        }, kMarginIds[i]);
    // Bound for any choice; the id decides whether the horizontal or the vertical alignment is
    // read back.
    Bind(wxEVT_CHOICE, [this, &style](wxCommandEvent& event) {
        Change([&] {
            auto* list = static_cast<wxChoice*>(event.GetEventObject());
            if (event.GetId() == kIdHAlign) GetChoiceValue(list, GreHorizontalAlignments(), style.m_hAlign);
            if (event.GetId() == kIdVAlign) GetChoiceValue(list, GreVerticalAlignments(), style.m_vAlign);
        });
    });
    m_family->Bind(wxEVT_COMBOBOX, [this, &style](wxCommandEvent&) {
        // Only a pick from the list counts; typed text is not a face.
        Change([&] {
            // The picked name goes through LimitGreFaceName before it becomes the font's face.
            if (m_family->GetSelection() >= 0)
                style.m_textRun.m_font.SetFaceName(LimitGreFaceName(FromWx(m_family->GetString(static_cast<unsigned>(m_family->GetSelection())))));
        });
    });
    // A pick copies the entry into the text first, so ApplySize reads the picked size from
    // GetValue.
    m_size->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
        if (m_size->GetSelection() >= 0) m_size->SetValue(m_size->GetString(static_cast<unsigned>(m_size->GetSelection())));
        ApplySize();
    });
    // Typed sizes count only when the box loses focus; Skip lets the normal focus handling go on.
    m_size->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        ApplySize();
        event.Skip();
    });
    Bind(wxEVT_CHECKBOX, [=, this, &style](wxCommandEvent& event) {
        const int id = event.GetId();
        // The case checks bypass the Change below; ApplyCase keeps them exclusive and writes
        // through its own Change.
        if (id == kIdUppercase || id == kIdLowercase) return ApplyCase(id == kIdUppercase);
        Change([&] {
            LOGFONT& font = style.m_textRun.m_font;
            // Example: a stored weight of 600 shows Bold ticked; unticking it writes 400, and
            // ticking it again writes 700.
            if (id == kIdBold) font.lfWeight = checked(kIdBold) ? kWeightBold : kWeightNormal;
            if (id == kIdItalic) font.lfItalic = checked(kIdItalic) ? 1 : 0;
            if (id == kIdUnderline) font.lfUnderline = checked(kIdUnderline) ? 1 : 0;
            if (id == kIdSmooth) style.m_smoothText = checked(kIdSmooth);
            if (id == kIdShadow) style.m_dropShadow = checked(kIdShadow);
        });
    });
}

// Example: the box only loses focus and its text is unchanged, so nothing is written and no
// preview is drawn. m_shownSize is updated even before the page is ready, while Change writes only
// after.
void CPageGREStyle1::ApplySize() {
    const CString text = FromWx(m_size->GetValue());
    if (text == m_shownSize) return;
    m_shownSize = text;
    Change([&] { m_style->m_textRun.m_font.lfHeight = ParseGreFontSize(text); });
}

// Example: with Lowercase ticked, the user ticks Uppercase. Lowercase is cleared, then the style
// gets uppercase on and lowercase off. Unticking either check leaves the other as it is. Both
// fields are written from both checks each time.
void CPageGREStyle1::ApplyCase(bool upperClicked) {
    auto* upper = static_cast<wxCheckBox*>(FindWindow(kIdUppercase));
    auto* lower = static_cast<wxCheckBox*>(FindWindow(kIdLowercase));
    // The two exclude each other: turning one on turns the other off.
    if (upperClicked && upper->GetValue()) lower->SetValue(false);
    if (!upperClicked && lower->GetValue()) upper->SetValue(false);
    Change([&] {
        m_style->m_makeUppercase = upper->GetValue();
        m_style->m_makeLowercase = lower->GetValue();
    });
}
