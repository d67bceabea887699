/*
 * Manages the project's style library in place. The list shows each style's display name and a
 * system-or-user column, with a web preview of the selected style below it. Add, Rename, Edit and
 * Delete change the library through the StyleLibraryEdits functions. FillList then rebuilds the
 * rows and selects the affected style, and UpdatePreview renders a fresh preview page. Each row
 * stores its CCDBStyle pointer as item data, so GetSelectedStyle returns the library object
 * itself. For that reason the rows are rebuilt after every library change. The add dialog, the
 * name prompt and the style sheet are reached through virtual methods so they can be replaced.
 */
#include "styles/ui/CDlgStyles.h"

#include <algorithm>
#include <memory>
#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

#include "app/StringTable.h"
#include "app/ui/CGrayPropertySheet.h"
#include "app/ui/WxText.h"
#include "app/ui/CWndMain.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "projectdb/CCDBProject.h"
#include "styles/StyleLibraryEdits.h"
#include "styles/StylePreview.h"
#include "styles/ui/CDlgStyleAdd.h"
#include "styles/ui/CPageStyles.h"
#include "styles/ui/DialogHelp.h"
#include "styles/ui/PreviewBrowser.h"

CDlgStyles::CDlgStyles(CCDBProject* project, CCDBStyleLib* library, wxWindow* parent)
    : CGrayDialog(kDialogId, parent, "Styles"), m_project(project), m_library(library) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    auto* listColumn = new wxBoxSizer(wxVERTICAL);
    listColumn->Add(new wxStaticText(this, wxID_ANY, "&Styles:"), 0, wxBOTTOM, 4);
    m_list = new wxListCtrl(this, kIdList, wxDefaultPosition, wxSize(340, 220),
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    listColumn->Add(m_list, 1, wxEXPAND);
    body->Add(listColumn, 1, wxEXPAND | wxRIGHT, 10);
    auto* actions = new wxBoxSizer(wxVERTICAL);
    actions->AddSpacer(20);
    actions->Add(new wxButton(this, kIdAdd, "&Add"), 0, wxEXPAND | wxBOTTOM, 6);
    actions->Add(new wxButton(this, kIdRename, "&Rename"), 0, wxEXPAND | wxBOTTOM, 6);
    actions->Add(new wxButton(this, kIdEdit, "&Edit"), 0, wxEXPAND | wxBOTTOM, 6);
    actions->Add(new wxButton(this, kIdDelete, "&Delete"), 0, wxEXPAND);
    body->Add(actions, 0);
    top->Add(body, 1, wxEXPAND | wxALL, 10);
    // The sunken panel frames the browser. If CreatePreviewBrowser returns null, the frame stays
    // empty and nothing is added to it.
    auto* frame = new wxPanel(this, kIdPreview, wxDefaultPosition, wxSize(-1, 90), wxBORDER_SUNKEN);
    frame->SetSizer(new wxBoxSizer(wxVERTICAL));
    m_preview = CreatePreviewBrowser(frame, kIdBrowser, wxSize(-1, 86));
    if (m_preview) frame->GetSizer()->Add(m_preview, 1, wxEXPAND);
    top->Add(frame, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    // OK and Cancel only close: every change is in the project already.
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, kIdHelp, "&Help"));
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);
    CentreOnParent();

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, kIdAdd);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRename(); }, kIdRename);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEdit(); }, kIdEdit);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, kIdDelete);
    // The Help button posts the dialog's help topic directly instead of ending the dialog.
    Bind(wxEVT_BUTTON, [](wxCommandEvent&) { PostHelpTopic(kDialogId); }, kIdHelp);
    // Clicks and keys both move the selection; the preview follows it.
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { UpdatePreview(); });
    // Double-clicking a row or pressing Enter on it opens the style sheet, as Edit does.
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnEdit(); });
    AddDialogHelp(this, kDialogId);
}

bool CDlgStyles::OnInitDialog() {
    m_list->ClearAll();
    const int width = m_list->GetClientSize().x;
    // The name column takes the client width less 60, but never less than 60. For example, a
    // 336-pixel client area gives columns of 276 and 60 pixels.
    m_list->InsertColumn(0, ToWx(LoadStringById(12500)), wxLIST_FORMAT_LEFT, std::max(60, width - 60));
    m_list->InsertColumn(1, ToWx(LoadStringById(12501)), wxLIST_FORMAT_LEFT, 60);
    FillList(nullptr);
    UpdatePreview();
    return true;
}

CCDBStyle* CDlgStyles::GetSelectedStyle() const {
    // The list allows a single selection, so the first selected row is the only one.
    const long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    return row < 0 ? nullptr : reinterpret_cast<CCDBStyle*>(m_list->GetItemData(row));
}

void CDlgStyles::FillList(const CCDBStyle* select) {
    m_list->DeleteAllItems();
    // With no library or an empty one the list stays empty and nothing is selected. UpdatePreview
    // then returns false and leaves the last preview page in place.
    if (!m_library || m_library->GetCount() == 0) return;
    std::vector<CCDBStyle*> styles;
    for (int i = 0; i < m_library->GetCount(); ++i) styles.push_back(m_library->GetAt(i));
    // The window kit's own sorting is not dependable: rows are put in order here.
    std::stable_sort(styles.begin(), styles.end(), [](const CCDBStyle* a, const CCDBStyle* b) {
        return a->GetDisplayName().CompareNoCase(b->GetDisplayName()) < 0;
    });
    // When select is null or not found, the first row is selected.
    long selectRow = 0;
    for (size_t i = 0; i < styles.size(); ++i) {
        const long row = m_list->InsertItem(static_cast<long>(i), ToWx(styles[i]->GetDisplayName()));
        // The second column shows string 12502 for system styles and 12503 for all others.
        m_list->SetItem(row, 1, ToWx(LoadStringById(styles[i]->m_system ? 12502 : 12503)));
        // The row keeps the library's pointer, which GetSelectedStyle reads back.
        m_list->SetItemPtrData(row, reinterpret_cast<wxUIntPtr>(styles[i]));
        if (styles[i] == select) selectRow = row;
    }
    m_list->SetItemState(selectRow, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_list->EnsureVisible(selectRow);
}

bool CDlgStyles::UpdatePreview() {
    const CCDBStyle* style = GetSelectedStyle();
    if (!style) return false;
    // The page is kept in m_previewPage, and GetPreviewPage returns it.
    m_previewPage = BuildStylePreviewPage(m_project, *style);
    // Without a project, an empty folder is passed.
    ShowPreviewPage(m_preview, m_previewPage, m_project ? m_project->GetSiteFolder() : CString());
    return true;
}

bool CDlgStyles::RunAddDialog(CDlgStyleAdd& dialog) { return dialog.DoModal() == wxID_OK; }

void CDlgStyles::OnAdd() {
    if (!m_library) return;
    CDlgStyleAdd dialog(m_project, this);
    // With nothing selected (an empty library) the new style is a blank one.
    dialog.m_cloneSource = GetSelectedStyle();
    if (!RunAddDialog(dialog)) return;
    // If Clone was chosen but no source came back, nothing is added.
    if (dialog.m_kind == 1 && !dialog.m_cloneSource) return;
    CCDBStyle* style = AddNewStyle(*m_library, dialog.m_kind == 1 ? dialog.m_cloneSource : nullptr,
                                   dialog.m_className, dialog.m_name);
    // The new style's row is selected and previewed.
    FillList(style);
    UpdatePreview();
}

bool CDlgStyles::AskStyleName(CString& name) {
    wxTextEntryDialog prompt(this, ToWx(LoadStringById(12507)), ToWx(LoadStringById(12506)), ToWx(name));
    if (prompt.ShowModal() != wxID_OK) return false;
    name = FromWx(prompt.GetValue());
    return true;
}

void CDlgStyles::OnRename() {
    CCDBStyle* style = GetSelectedStyle();
    if (!style) return;
    if (style->m_system) {
        AppMessageBox(12505, msgbox::MB_OK | msgbox::MB_ICONINFORMATION);
        return;
    }
    // The table is indexed by the StyleNameCheck value, as in CDlgStyleAdd, but it holds the
    // rename messages. Index 0 is never shown.
    static const unsigned kMessages[] = {0, 12508, 12509, 12510};
    CString name = style->GetDisplayName();
    // After a refused name the prompt opens again holding that name, so the user can correct it.
    // Cancel leaves the style unchanged.
    while (AskStyleName(name)) {
        CString className;
        const StyleNameCheck check = CheckStyleRename(*m_library, *style, name, className);
        if (check != StyleNameCheck::kOk) {
            AppMessageBox(kMessages[static_cast<int>(check)], msgbox::MB_OK | msgbox::MB_ICONINFORMATION);
            continue;
        }
        RenameStyle(*m_project, *style, name, className);
        // The rewritten pages must be built again, with the stylesheet that names the new class.
        m_modified = true;
        FillList(style);
        UpdatePreview();
        return;
    }
}

bool CDlgStyles::EditStyle(CCDBStyle& style) {
    // The sheet's four pages all work on one copy, so Cancel leaves the library's style untouched.
    // OK assigns the copy back in one step.
    CCDBStyle copy(style);
    CGrayPropertySheet sheet(LoadStringById(12504) + style.GetDisplayName(), this);
    sheet.AddPage(new CPageStyle1(m_project, &copy));
    sheet.AddPage(new CPageStyle2(m_project, &copy));
    sheet.AddPage(new CPageStyle3(m_project, &copy));
    sheet.AddPage(new CPageStyle4(m_project, &copy));
    if (sheet.DoModal() != wxID_OK) return false;
    style = copy;
    return true;
}

void CDlgStyles::OnEdit() {
    CCDBStyle* style = GetSelectedStyle();
    if (!style) return;
    // The list is rebuilt and m_modified is set however the sheet ended.
    EditStyle(*style);
    FillList(style);
    UpdatePreview();
    m_modified = true;
}

void CDlgStyles::OnDelete() {
    CCDBStyle* style = GetSelectedStyle();
    if (!style) return;
    if (style->m_system) {
        AppMessageBox(12511, msgbox::MB_OK | msgbox::MB_ICONWARNING);
        return;
    }
    // The style's display name is formatted into message 12512.
    const CString question = CString::Formatted(LoadStringById(12512).c_str(), style->GetDisplayName().c_str());
    if (AppMessageBox(question, msgbox::MB_YESNO | msgbox::MB_ICONQUESTION) != msgbox::IDYES) return;
    DeleteStyle(*m_library, style);
    // The deleted style's row is gone, so the first row is selected.
    FillList(nullptr);
    m_modified = true;
    UpdatePreview();
}
