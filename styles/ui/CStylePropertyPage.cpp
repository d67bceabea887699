/*
 * Shared behaviour of the text style sheet's pages. It builds their controls: choice lists whose
 * entries carry integer values as client data, unit lists, labels, colour swatches, and a browser
 * preview in a sunken frame. It also keeps that preview in step with the working copy.
 * RefreshPreview writes the page's controls into the style through the subclass's ApplyToStyle,
 * then rebuilds the preview page from the style. Becoming active runs it, so each page shows the
 * other pages' edits. GetChoiceValue and SelectChoiceValue read and write the numbers stored in
 * list entries.
 */
#include "styles/ui/CStylePropertyPage.h"

#include <cstdint>
#include <wx/panel.h>

#include "app/StringTable.h"
#include "app/ui/CGrayPropertySheet.h"
#include "app/ui/WxText.h"
#include "projectdb/CCDBProject.h"
#include "styles/StylePreview.h"
#include "styles/ui/CColorBoxCtrl.h"
#include "styles/ui/PreviewBrowser.h"

CStylePropertyPage::CStylePropertyPage(int pageId, const char* caption, CCDBProject* project, CCDBStyle* style)
    : CGrayPropertyPage(pageId, 0), m_project(project), m_style(style) {
    SetCaption(caption);
}

// Without a style nothing is built and the browser keeps its old page. The page text is stored
// before it is shown, so GetPreviewPage holds what was built even when there is no browser.
// Without a project the base folder is empty and the page gets no base.
void CStylePropertyPage::UpdatePreview(wxWebView* browser) {
    if (!m_style) return;
    m_previewPage = BuildStylePreviewPage(m_project, *m_style);
    ShowPreviewPage(browser, m_previewPage, m_project ? m_project->GetSiteFolder() : CString());
}

void CStylePropertyPage::RefreshPreview() {
    // Focus leaves the controls while the sheet closes, too.
    if (IsBeingDeleted() || wxGetTopLevelParent(this)->IsBeingDeleted()) return;
    // Order matters: the style must hold the controls' values before the preview is built from it.
    ApplyToStyle();
    UpdatePreview(m_browser);
}

bool CStylePropertyPage::OnSetActive() {
    RefreshPreview();
    return true;
}

void CStylePropertyPage::AddPreview(wxSizer* sizer, int placeholderId) {
    // The frame carries the placeholder id and is added even when CreatePreviewBrowser returns
    // null, so the page layout is the same with or without a browser.
    auto* frame = new wxPanel(this, placeholderId, wxDefaultPosition, wxSize(-1, 90), wxBORDER_SUNKEN);
    frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    m_browser = CreatePreviewBrowser(frame, kIdBrowser, wxSize(-1, 86));
    if (m_browser) frame->GetSizer()->Add(m_browser, 1, wxEXPAND);
    sizer->Add(frame, 0, wxEXPAND | wxALL, 8);
}

wxChoice* CStylePropertyPage::AddChoice(int id, const StyleChoices& choices, int value) {
    auto* list = new wxChoice(this, id);
    for (const StyleChoice& choice : choices)
        list->Append(ToWx(LoadStringById(choice.stringId)), reinterpret_cast<void*>(static_cast<intptr_t>(choice.value)));
    SelectChoiceValue(list, value);
    return list;
}

wxChoice* CStylePropertyPage::AddUnitList(int id, bool withPercent, bool withLines, int unit) {
    const StyleChoices units = GetUnitChoices(withPercent, withLines);
    wxChoice* list = AddChoice(id, units, unit);
    // The final selection is the index FindUnitIndex gives, replacing the match by value that
    // AddChoice made.
    list->SetSelection(FindUnitIndex(units, unit));
    return list;
}

wxStaticText* CStylePropertyPage::AddLabel(int id, const char* text) { return new wxStaticText(this, id, text); }

CColorBoxCtrl* CStylePropertyPage::AddSwatch(int id, int options) {
    auto* swatch = new CColorBoxCtrl(m_project);
    swatch->Create(wxRect(0, 0, 40, 22), this, id, CString(), wxSize(0, 0), options);
    // The minimum size keeps sizers from shrinking the swatch below its 40 by 22 creation size.
    swatch->SetMinSize(wxSize(40, 22));
    return swatch;
}

void CStylePropertyPage::FitSheet() {
    Layout();
    CGrayPropertySheet* sheet = GetSheet();
    if (!sheet) return;
    const wxSize need = GetBestSize();
    const wxSize have = GetSize();
    // The sheet only grows, and only by the shortfall. For example, need 420x300 and have 400x310
    // grow the sheet by 20x0.
    if (need.x <= have.x && need.y <= have.y) return;
    sheet->SetSize(sheet->GetSize() + wxSize(std::max(0, need.x - have.x), std::max(0, need.y - have.y)));
    sheet->Layout();
}

int GetChoiceValue(const wxChoice* list, int fallback) {
    const int selection = list ? list->GetSelection() : wxNOT_FOUND;
    if (selection == wxNOT_FOUND) return fallback;
    // The stored pointer is cast back to the entry's number; a null list or no selection gives the
    // fallback.
    return static_cast<int>(reinterpret_cast<intptr_t>(list->GetClientData(static_cast<unsigned>(selection))));
}

void SelectChoiceValue(wxChoice* list, int value) {
    for (unsigned i = 0; i < list->GetCount(); ++i) {
        if (static_cast<int>(reinterpret_cast<intptr_t>(list->GetClientData(i))) == value) {
            list->SetSelection(static_cast<int>(i));
            return;
        }
    }
    // When no entry holds the value, the selection is cleared rather than left on an earlier
    // entry.
    list->SetSelection(wxNOT_FOUND);
}
