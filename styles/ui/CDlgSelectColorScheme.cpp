/*
 * Lets the user pick one of the program's colour schemes from a sorted list and shows a preview
 * picture drawn in that scheme's colours. The constructor loads the preview layer pictures once
 * and sizes the list and preview from the first of them. OnInitDialog fills the list and selects
 * its first line. Every selection change, whether it comes from a click or from SelectScheme, goes
 * through ShowSelection, which redraws the preview and records the scheme that GetSelectedScheme
 * returns.
 */
#include "styles/ui/CDlgSelectColorScheme.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "app/ui/CImageViewCtrl.h"
#include "app/ui/WxText.h"
#include "styles/ui/ColorSchemeList.h"
#include "styles/ui/DialogHelp.h"

namespace {

// The preview's size when there are no layer pictures to take it from.
const wxSize kDefaultPreview(300, 200);

}  // namespace

CDlgSelectColorScheme::CDlgSelectColorScheme(wxWindow* parent)
    : CGrayDialog(kDialogId, parent, "Select Color Scheme") {
    LoadColorSchemeLayers(CString(), CString(), m_layers);
    wxSize previewSize = kDefaultPreview;
    // The first layer's picture sets the size. For example, a 400x250 picture gives a list 254
    // pixels tall and a preview control of 402x252, with two extra pixels each way around the
    // picture.
    if (!m_layers.empty()) previewSize = wxSize(m_layers.front().image->GetWidth(), m_layers.front().image->GetHeight());

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    m_list = new wxListBox(this, kIdList, wxDefaultPosition, wxSize(180, previewSize.y + 4), 0, nullptr,
                           wxLB_SINGLE | wxLB_SORT);
    body->Add(m_list, 0, wxEXPAND | wxRIGHT, 10);
    m_preview = new CImageViewCtrl;
    m_preview->Create(wxRect(wxPoint(0, 0), previewSize + wxSize(2, 2)), this, kIdPreview, true);
    m_preview->SetMinSize(previewSize + wxSize(2, 2));
    body->Add(m_preview, 0);
    top->Add(body, 1, wxEXPAND | wxALL, 10);
    AddDialogButtons(this, top, true);
    SetSizerAndFit(top);

    m_list->Bind(wxEVT_LISTBOX, &CDlgSelectColorScheme::OnSelectionChanged, this);
    AddDialogHelp(this, kDialogId);
}

bool CDlgSelectColorScheme::OnInitDialog() {
    CGrayDialog::OnInitDialog();
    // The list is filled only while no schemes are held, and m_schemes keeps the entries the
    // list's lines refer to.
    if (m_schemes.empty()) FillColorSchemeList(m_list, m_schemes);
    if (m_list->GetCount() > 0) m_list->SetSelection(0);
    ShowSelection();
    CentreOnParent();
    return true;
}

bool CDlgSelectColorScheme::SelectScheme(const CString& name) {
    // The search is case-sensitive, so the name must match the line exactly.
    const int index = m_list->FindString(ToWx(name), true);
    if (index == wxNOT_FOUND) return false;
    m_list->SetSelection(index);
    ShowSelection();
    return true;
}

void CDlgSelectColorScheme::OnSelectionChanged(wxCommandEvent&) { ShowSelection(); }

void CDlgSelectColorScheme::ShowSelection() {
    CCDBProject* scheme = GetSelectedColorScheme(m_list);
    // With no line selected, the preview and the recorded scheme keep their earlier values.
    if (!scheme) return;
    RenderColorSchemePreview(m_preview, scheme, m_layers, nullptr);
    // The scheme is recorded only after its preview has been drawn.
    m_selected = scheme;
}
