/*
 * Base for property pages that edit a CCDBGREStyle. It gives derived pages helpers to make choice
 * lists, colour swatches, check boxes and number edits. A derived page builds its controls and
 * passes their sizer to SetPageSizer, which lays them out above a preview picture. UpdatePreview
 * renders the sample text with the current style against the default document, and it runs each
 * time the page becomes active. Until SetPageSizer has run there is no preview control, and
 * UpdatePreview returns false.
 */
#include "styles/ui/CGREStylePropertyPage.h"

#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/StringTable.h"
#include "app/ui/CImageViewCtrl.h"
#include "app/ui/CNumberEditCtrl.h"
#include "app/ui/WxText.h"
#include "imaging/GreRenderer.h"
#include "projectdb/CCDBDoc.h"
#include "styles/FastColorPickerModel.h"
#include "styles/ui/CColorBoxCtrl.h"

namespace {

constexpr int kIdPreview = 2579;
constexpr unsigned kStrSampleText = 9600;
const wxSize kPreviewSize(420, 90);

}  // namespace

CGREStylePropertyPage::CGREStylePropertyPage(int pageId, const CString& caption, CCDBProject* project, CCDBGREStyle* style)
    : CGrayPropertyPage(pageId, 0), m_project(project), m_style(style) {
    SetCaption(caption);
}

bool CGREStylePropertyPage::OnSetActive() {
    UpdatePreview();
    return true;
}

bool CGREStylePropertyPage::UpdatePreview() {
    if (!m_preview) return false;
    CIImageRGBA image;
    // The sample is string 9600. If rendering fails, the earlier image stays.
    if (!RenderGreImage(m_project, &GetDefaultDocument(), &image, m_style, LoadStringById(kStrSampleText))) return false;
    m_preview->SetImage(image);
    return true;
}

void CGREStylePropertyPage::SetPageSizer(wxSizer* controls) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(controls, 0, wxEXPAND | wxALL, 8);
    m_preview = new CImageViewCtrl;
    m_preview->Create(wxRect(wxPoint(0, 0), kPreviewSize), this, kIdPreview, true);
    m_preview->SetMinSize(kPreviewSize);
    top->Add(m_preview, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizer(top);
}

wxChoice* CGREStylePropertyPage::AddChoice(int id, const std::vector<CGreChoice>& choices, int value) {
    auto* list = new wxChoice(this, id);
    for (const CGreChoice& choice : choices) list->Append(ToWx(LoadStringById(choice.textId)));
    // The starting line is the one FindGreChoice finds for value.
    list->SetSelection(FindGreChoice(choices, value));
    return list;
}

bool CGREStylePropertyPage::GetChoiceValue(const wxChoice* list, const std::vector<CGreChoice>& choices, int& value) {
    const int selection = list->GetSelection();
    // When nothing is selected (-1) or the line lies outside choices, value is left unchanged and
    // the call returns false.
    if (selection < 0 || selection >= static_cast<int>(choices.size())) return false;
    value = choices[static_cast<size_t>(selection)].value;
    return true;
}

CColorBoxCtrl* CGREStylePropertyPage::AddSwatch(int id, const CCDBColor& color) {
    auto* swatch = new CColorBoxCtrl(m_project);
    // The swatch is a square one character height plus 10 pixels on each side. For example, a
    // 16-pixel character height gives 26 pixels.
    const int side = GetCharHeight() + 10;
    swatch->Create(wxRect(0, 0, side, side), this, id, CString(), wxSize(0, 0),
                   kColorOptionProjectColors | kColorOptionDocumentColors);
    swatch->SetMinSize(wxSize(side, side));
    swatch->SetColor(color);
    return swatch;
}

wxCheckBox* CGREStylePropertyPage::AddCheck(int id, const char* label, bool checked) {
    auto* check = new wxCheckBox(this, id, label);
    check->SetValue(checked);
    return check;
}

void CGREStylePropertyPage::AddNumberEdit(wxSizer* row, int id, const char* label, int chars) {
    // A null or empty label adds no caption, only the edit.
    if (label && *label) row->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    auto* edit = new wxTextCtrl(this, id);
    // The width is chars plus 3 character widths. For example, 4 characters at 7 pixels each give
    // 49 pixels.
    edit->SetMinSize(wxSize(GetCharWidth() * (chars + 3), -1));
    row->Add(edit, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
}

void CGREStylePropertyPage::AttachNumberEdit(CNumberEditCtrl& edit, int id, int chars, int minimum, int maximum, int value) {
    // The number control is attached by id and parent. It therefore needs a control with that id
    // on this page, such as the one AddNumberEdit creates.
    edit.Attach(id, this, chars, true, minimum, maximum);
    edit.SetValue(value);
}
