// Step 2 of the new-project wizard: the colour scheme, with the template drawn in its colours.
#include <wx/settings.h>
#include <wx/sizer.h>

#include "app/XmlCatalogs.h"
#include "app/ui/CGrayPropertySheet.h"
#include "app/ui/CImageViewCtrl.h"
#include "app/ui/WxText.h"
#include "app/ui/model/ShellIds.h"
#include "imaging/ImageFiles.h"
#include "project/NewProjectColorSchemes.h"
#include "project/ui/NewProjectPages.h"

// Page 2 of the new-project wizard. Its list shows the template's own colour scheme first and the
// catalog schemes after it. Picking one redraws the preview and records which scheme is selected.
CPageProjectNew2::CPageProjectNew2() : CGrayPropertyPage(kPageId, 0) {
    SetCaption("Step 2 of 3 - Select Color Scheme");
}

void CPageProjectNew2::CreateControls() {
    // The frame over the face colour; the preview is drawn into it at (10, 10).
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    // The background must be built before any control is made, because the list's height and the
    // preview's size are both taken from it. When frame.png loads, the background takes the
    // frame's size. Otherwise it is a plain 300 by 210 rectangle in the face colour.
    CIImageRGBA frame;
    if (LoadImageFile(GetColorSchemesFolder() + "wizard/frame.png", frame)) {
        m_background.SetSize(frame.GetWidth(), frame.GetHeight());
        // The face colour goes down first, so the transparent parts of the frame show it after the
        // blend.
        m_background.Fill({face.Red(), face.Green(), face.Blue(), 255});
        m_background.Blend(frame, 255);
    } else {
        m_background.SetSize(300, 210);
        m_background.Fill({face.Red(), face.Green(), face.Blue(), 255});
    }
    auto* top = new wxBoxSizer(wxVERTICAL);
    AddWizardPageHeading(this, top);
    top->Add(new wxStaticText(this, wxID_ANY,
                              "Select Color Scheme (the preselected color scheme is the default for the template):"),
             0, wxBOTTOM, 6);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    // The list is as tall as the background, so it lines up with the preview beside it.
    m_list = new wxListBox(this, kIdList, wxDefaultPosition, wxSize(230, m_background.GetHeight()), 0, nullptr, wxLB_SINGLE);
    body->Add(m_list, 0, wxEXPAND | wxRIGHT, 10);
    m_preview = new CImageViewCtrl;
    const wxSize size(m_background.GetWidth(), m_background.GetHeight());
    m_preview->Create(wxRect(wxPoint(0, 0), size), this, kIdPreview, false);
    m_preview->SetMinSize(size);
    // The bare background is shown until a scheme is selected.
    m_preview->SetImage(m_background);
    body->Add(m_preview, 0);
    top->Add(body, 1, wxEXPAND);
    auto* margin = new wxBoxSizer(wxVERTICAL);
    margin->Add(top, 1, wxEXPAND | wxALL, 10);
    SetSizer(margin);
    // Each selection in the list recomposes the preview and updates m_selected.
    m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { ShowSelection(); });
}

bool CPageProjectNew2::OnSetActive() {
    if (CGrayPropertySheet* sheet = GetSheet()) sheet->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    // Page 0 is read again each time this page becomes active. Going back and choosing another
    // template therefore rebuilds the list. If page 0 is not a CPageProjectNew1, entry stays null.
    const CPageProjectNew1* first = GetSheet() ? dynamic_cast<CPageProjectNew1*>(GetSheet()->GetPage(0)) : nullptr;
    const CProjectTemplateEntry* entry = first ? first->GetSelectedTemplate() : nullptr;
    const CString templatesFolder = GetProjectTemplatesFolder();
    LoadTemplateColorSchemeLayers(entry, templatesFolder, m_layers);

    // m_selected points into a scheme owned by m_schemes. It is cleared before the vector is
    // emptied so it never refers to a destroyed scheme.
    m_selected = nullptr;
    m_list->Clear();
    m_schemes.clear();
    // The template's own scheme goes in at index 0, but only if MakeTemplateDefaultScheme
    // succeeds.
    if (entry) {
        CColorSchemeEntry own;
        if (MakeTemplateDefaultScheme(*entry, templatesFolder, own)) m_schemes.push_back(std::move(own));
    }
    LoadCatalogColorSchemes(m_schemes);
    // names follows the list's order, so the index FindPreselectedScheme returns is also a list
    // index.
    std::vector<CString> names;
    for (const CColorSchemeEntry& scheme : m_schemes) {
        names.push_back(scheme.name);
        m_list->Append(ToWx(scheme.name));
    }
    const int preselected = FindPreselectedScheme(names, ReadDefaultColorSchemeName(templatesFolder));
    // When the result is negative nothing is selected. ShowSelection then returns early, and
    // m_selected stays null.
    if (preselected >= 0) m_list->SetSelection(preselected);
    ShowSelection();
    return true;
}

void CPageProjectNew2::ShowSelection() {
    const int index = m_list->GetSelection();
    // This rejects wxNOT_FOUND (-1) and any index past the end of m_schemes.
    if (index < 0 || index >= static_cast<int>(m_schemes.size())) return;
    CCDBProject* scheme = m_schemes[static_cast<size_t>(index)].scheme.get();
    CIImageRGBA preview;
    // If composing fails, the old preview stays on screen, but the scheme still becomes the
    // selected one.
    if (ComposeColorSchemePreview(scheme, m_layers, &m_background, preview)) m_preview->SetImage(preview);
    m_selected = scheme;
}

// Ownership moves out of the matching entry, which is left holding null, and m_selected is
// cleared. A second call, or a call with nothing selected, returns null.
std::unique_ptr<CCDBProject> CPageProjectNew2::TakeSelectedScheme() {
    for (CColorSchemeEntry& entry : m_schemes)
        if (entry.scheme.get() == m_selected) {
            m_selected = nullptr;
            return std::move(entry.scheme);
        }
    return nullptr;
}
