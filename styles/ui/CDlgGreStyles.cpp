/*
 * Runs the GRE style manager. FillList lists the project's styles in GreStylesByName order and
 * stores each style's pointer as its row's item data; GetSelectedStyle reads that pointer back.
 * Each action works on the selected style through the style services, then calls FillList to list
 * the result and RenderSample to draw the selected style on the default document. m_chosen is the
 * row to select when the dialog opens and, after OK, the row selected at the end.
 */
#include "styles/ui/CDlgGreStyles.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "app/StringTable.h"
#include "app/ui/CImageViewCtrl.h"
#include "app/ui/WxText.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "imaging/GreRenderer.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBGREStyle.h"
#include "styles/GreStyleList.h"
#include "styles/ui/CDlgGreStyleAdd.h"
#include "styles/ui/DialogHelp.h"
#include "styles/ui/GreStyleServices.h"
#include "styles/ui/GreStyleSheet.h"

namespace {

constexpr unsigned kStrNameColumn = 11100;
constexpr unsigned kStrSampleText = 11101;
constexpr unsigned kStrRenameCaption = 11103;
constexpr unsigned kStrRenameLabel = 11104;
constexpr unsigned kStrDeleteQuestion = 11105;
// Also sets the list's width, so the list and the sample line up.
const wxSize kPreviewSize(360, 80);

}  // namespace

CDlgGreStyles::CDlgGreStyles(CCDBProject* project, wxWindow* parent)
    : CGrayDialog(kDialogId, parent, "GRE (Graphical Rendering Engine) Styles"), m_project(project) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    auto* left = new wxBoxSizer(wxVERTICAL);
    m_list = new wxListCtrl(this, kIdList, wxDefaultPosition, wxSize(kPreviewSize.x, GetCharHeight() * 14),
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    left->Add(m_list, 1, wxEXPAND | wxBOTTOM, 8);
    m_preview = new CImageViewCtrl;
    m_preview->Create(wxRect(wxPoint(0, 0), kPreviewSize), this, kIdPreview, true);
    m_preview->SetMinSize(kPreviewSize);
    left->Add(m_preview, 0, wxEXPAND);
    body->Add(left, 1, wxEXPAND | wxRIGHT, 10);
    auto* actions = new wxBoxSizer(wxVERTICAL);
    actions->Add(new wxButton(this, kIdAdd, "&Add"), 0, wxEXPAND | wxBOTTOM, 6);
    actions->Add(new wxButton(this, kIdRename, "&Rename"), 0, wxEXPAND | wxBOTTOM, 6);
    actions->Add(new wxButton(this, kIdEdit, "&Edit"), 0, wxEXPAND | wxBOTTOM, 6);
    actions->Add(new wxButton(this, kIdDelete, "&Delete"), 0, wxEXPAND);
    body->Add(actions, 0);
    top->Add(body, 1, wxEXPAND | wxALL, 10);
    AddDialogButtons(this, top, true);
    SetSizerAndFit(top);
    CentreOnParent();

    // The column is inserted after SetSizerAndFit, so it spans the list's final client width.
    m_list->InsertColumn(0, ToWx(LoadStringById(kStrNameColumn)), wxLIST_FORMAT_LEFT, m_list->GetClientSize().x);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, kIdAdd);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRename(); }, kIdRename);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEdit(); }, kIdEdit);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDelete(); }, kIdDelete);
    // Clicks and keys that move the selection both end here.
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { RenderSample(); });
    // Deferred with CallAfter. A deselection can arrive before the new row is selected, so the
    // sample is drawn once the pending events are handled. It then shows the new row, or an empty
    // picture when no row is left selected.
    m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { CallAfter([this] { RenderSample(); }); });
    // Enter or a double click on a row opens the style sheet, as Edit does.
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnEdit(); });
    AddDialogHelp(this, kDialogId);
}

bool CDlgGreStyles::OnInitDialog() {
    // Cleared on each run, so IsChanged reports only this run.
    m_changed = false;
    FillList(m_chosen);
    RenderSample();
    return true;
}

void CDlgGreStyles::OnOK() {
    // Null when the list is empty. Cancel leaves m_chosen as it was given, unless Delete removed
    // that style.
    m_chosen = GetSelectedStyle();
    EndDialog(wxID_OK);
}

CCDBGREStyle* CDlgGreStyles::GetSelectedStyle() const {
    const long item = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    // The item data holds the style pointer FillList stored. A result of -1 from GetNextItem means
    // no row is selected.
    return item < 0 ? nullptr : reinterpret_cast<CCDBGREStyle*>(m_list->GetItemData(item));
}

void CDlgGreStyles::FillList(const CCDBGREStyle* select) {
    m_list->DeleteAllItems();
    long selected = -1;
    long row = 0;
    for (CCDBGREStyle* style : GreStylesByName(*m_project)) {
        const long item = m_list->InsertItem(row++, ToWx(style->m_name));
        m_list->SetItemPtrData(item, reinterpret_cast<wxUIntPtr>(style));
        if (style == select) selected = item;
    }
    // A style that is not listed, or null, selects the first row; an empty project leaves nothing
    // selected.
    if (selected < 0 && m_list->GetItemCount() > 0) selected = 0;
    if (selected >= 0) {
        m_list->SetItemState(selected, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        m_list->EnsureVisible(selected);
    }
}

void CDlgGreStyles::RenderSample() {
    CCDBGREStyle* style = GetSelectedStyle();
    if (!style) {
        // With no selection the preview is emptied; a failed render below keeps the previous
        // picture.
        m_preview->SetImage(CIImageRGBA());
        return;
    }
    CIImageRGBA image;
    if (RenderGreImage(m_project, &GetDefaultDocument(), &image, style, LoadStringById(kStrSampleText))) m_preview->SetImage(image);
}

void CDlgGreStyles::OnAdd() {
    CDlgGreStyleAdd dialog(m_project, this);
    dialog.SetCloneSource(GetSelectedStyle());
    if (dialog.DoModal() != wxID_OK) return;
    const bool clone = dialog.GetMode() == CDlgGreStyleAdd::kModeClone;
    // Clone mode with no source style adds nothing.
    if (clone && !dialog.GetCloneSource()) return;
    CCDBGREStyle* style = AddGreStyle(*m_project, dialog.GetStyleName(), clone ? dialog.GetCloneSource() : nullptr);
    // The new style is selected in the refilled list, wherever its name sorts. Adding does not set
    // m_changed.
    FillList(style);
    RenderSample();
}

void CDlgGreStyles::OnRename() {
    CCDBGREStyle* style = GetSelectedStyle();
    if (!style) return;
    // Styles are also found by name, so a rename passes the checks of a new name; a refused
    // name is asked for again with the text as typed.
    CString name = style->m_name;
    // The loop ends when the prompt is cancelled or a name is accepted. name keeps the refused
    // text, so the prompt shows it again.
    while (PromptGreName(LoadStringById(kStrRenameCaption), LoadStringById(kStrRenameLabel), name, this)) {
        const GreNameCheck check = RenameGreStyle(*m_project, *style, name);
        if (check == kGreNameAccepted) break;
        AppMessageBox(GreStyleNameMessage(check), msgbox::MB_OK | msgbox::MB_ICONINFORMATION);
    }
    // The list is refilled even after a cancel, so it matches the current names in sorted order
    // and the renamed style stays selected.
    FillList(style);
}

void CDlgGreStyles::OnEdit() {
    CCDBGREStyle* style = GetSelectedStyle();
    if (!style) return;
    // The sheet works on a copy: only OK changes the style, and so the pages.
    if (RunGreStyleSheet(m_project, *style, this)) m_changed = true;
    // The list and the sample are rebuilt after the sheet closes, so they show the style as it is
    // now.
    FillList(style);
    RenderSample();
}

void CDlgGreStyles::OnDelete() {
    CCDBGREStyle* style = GetSelectedStyle();
    if (!style) return;
    const CString question = CString::Formatted(LoadStringById(kStrDeleteQuestion).c_str(), style->m_name.c_str());
    if (AppMessageBox(question, msgbox::MB_YESNO | msgbox::MB_ICONQUESTION) != msgbox::IDYES) return;
    // m_chosen is dropped before the style is deleted, so GetChosenStyle cannot return the deleted
    // style.
    if (m_chosen == style) m_chosen = nullptr;
    DeleteGreStyle(*m_project, style);
    // With the style gone, the first remaining row is selected.
    FillList(nullptr);
    m_changed = true;
    RenderSample();
}
