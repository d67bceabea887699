/*
 * Lets the user pick a component definition to insert. OnInitDialog loads the available
 * definitions into m_list and shows them as rows, storing each row's index as item data.
 * GetSelectionMark maps the list control's selection back to that index, or to -1. That index
 * feeds the description pane, Accept and CreateSelectedComponent.
 */
#include "workspace/ui/CDlgInsertComponent.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/utils.h>

#include "app/StringTable.h"
#include "app/ui/CWndMain.h"
#include "app/ui/WxText.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "projectdb/CCDBComp.h"
#include "publish/TwkfProfiles.h"

namespace {

// The pane is a text control of the window kit: its lines end in a line feed alone.
wxString PaneText(CString text) {
    // The text is taken by value, so the replace changes only this copy.
    text.Replace("\r\n", "\n");
    return ToWx(text);
}

}  // namespace

CDlgInsertComponent::CDlgInsertComponent(wxWindow* parent)
    : CGrayDialog(kDialogId, parent, "Insert Component", wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* body = new wxBoxSizer(wxHORIZONTAL);

    m_listCtrl = new wxListCtrl(this, kIdList, wxDefaultPosition, ConvertDialogToPixels(wxSize(190, 150)),
                                wxLC_REPORT | wxLC_SINGLE_SEL);
    body->Add(m_listCtrl, 3, wxEXPAND | wxALL, 7);

    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Description");
    m_description = new wxTextCtrl(group->GetStaticBox(), kIdDescription, wxString(), wxDefaultPosition,
                                   ConvertDialogToPixels(wxSize(110, 130)), wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP);
    group->Add(m_description, 1, wxEXPAND | wxALL, 4);
    body->Add(group, 2, wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT, 7);
    top->Add(body, 1, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // Part of the dialog as designed, but without behaviour and never shown.
    m_updateScript = new wxButton(this, wxID_ANY, "&Update Component Script");
    m_updateScript->Hide();
    buttons->Add(m_updateScript, 0, wxRIGHT, 7);
    buttons->AddStretchSpacer();
    auto* insert = new wxButton(this, wxID_OK, "&Insert");
    insert->SetDefault();
    buttons->Add(insert, 0, wxRIGHT, 7);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxRIGHT, 7);
    buttons->Add(new wxButton(this, kIdHelp, "&Help"), 0);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 7);
    SetSizerAndFit(top);
    CentreOnParent();

    // Deferred with CallAfter, so the description is read after the current selection event has
    // been handled.
    m_listCtrl->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { CallAfter([this] { ShowDescription(); }); });
    m_listCtrl->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { CallAfter([this] { ShowDescription(); }); });
    // Activation (a double click or Enter on an item) calls OnOK directly, so the same selection
    // check applies.
    m_listCtrl->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnOK(); });
    Bind(wxEVT_BUTTON, [](wxCommandEvent&) { PostHelpTopic(kDialogId); }, kIdHelp);
}

bool CDlgInsertComponent::OnInitDialog() {
    {
        // The busy cursor lasts only while the definitions load; the block ends it before the list
        // is filled.
        wxBusyCursor wait;
        m_list.Load(TwkfProfilesAvailable());
    }
    m_listCtrl->ClearAll();
    m_listCtrl->InsertColumn(0, ToWx(LoadStringById(11300)));
    m_listCtrl->InsertColumn(1, ToWx(LoadStringById(11301)));
    // Column 0 takes the client width minus 150, at least 40: a 400-pixel client gives 250 and a
    // 150-pixel one gives 40. Column 1 stays at 120.
    m_listCtrl->SetColumnWidth(0, std::max(40, m_listCtrl->GetClientSize().GetWidth() - 150));
    m_listCtrl->SetColumnWidth(1, 120);
    for (int row = 0; row < m_list.GetRowCount(); ++row) {
        const ComponentDefinition& definition = m_list.GetRow(row);
        const long item = m_listCtrl->InsertItem(row, ToWx(definition.name));
        m_listCtrl->SetItem(item, 1, ToWx(definition.type));
        // The row index is kept as item data, so a selected item maps to m_list's row without
        // relying on the control's item order.
        m_listCtrl->SetItemData(item, row);
    }
    ShowDescription();
    return CGrayDialog::OnInitDialog();
}

std::unique_ptr<CCDBComp> CDlgInsertComponent::CreateSelectedComponent() const {
    CString report;
    std::unique_ptr<CCDBComp> component = m_list.CreateSelectedComponent(&report);
    // An error box appears only when creation failed and left a report; a failure with an empty
    // report returns null silently.
    if (!component && !report.IsEmpty()) AppMessageBox(report, msgbox::MB_OK | msgbox::MB_ICONERROR);
    return component;
}

int CDlgInsertComponent::GetSelectionMark() const {
    const long item = m_listCtrl->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    // Gives -1 when nothing is selected; that value goes on to the description and to Accept.
    return item < 0 ? -1 : static_cast<int>(m_listCtrl->GetItemData(item));
}

void CDlgInsertComponent::ShowDescription() { m_description->ChangeValue(PaneText(m_list.GetDescriptionText(GetSelectionMark()))); }

void CDlgInsertComponent::OnOK() {
    // Without an accepted selection an information box is shown and the dialog stays open.
    if (!m_list.Accept(GetSelectionMark())) {
        AppMessageBox(CInsertComponentList::kNoSelectionText, msgbox::MB_OK | msgbox::MB_ICONINFORMATION);
        return;
    }
    EndDialog(wxID_OK);
}
