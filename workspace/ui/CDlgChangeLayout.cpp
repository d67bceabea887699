/*
 * Runs the Change Layout dialog over a CChangeLayoutChoice. OnInitDialog fills the list from
 * GetLayoutChoices and preselects the entry FindLayoutChoice returns. List rows and m_layouts
 * share their index, which is how OnOK maps the selection back through AcceptLayoutChoice.
 */
#include "workspace/ui/CDlgChangeLayout.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/ui/CWndMain.h"
#include "app/ui/WxText.h"
#include "projectdb/CCDBPageTemplate.h"

CDlgChangeLayout::CDlgChangeLayout(CCDBProject& project, const CChangeLayoutChoice& choice, wxWindow* parent)
    : CGrayDialog(kDialogId, parent, "Change Layout"), m_choice(choice), m_project(project) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Select Layout:"), 0, wxLEFT | wxRIGHT | wxTOP, 12);
    m_list = new wxListBox(this, kIdList, wxDefaultPosition, ConvertDialogToPixels(wxSize(180, 90)), 0, nullptr,
                           wxLB_SINGLE);
    top->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 12);
    m_allChildren = new wxCheckBox(this, kIdAllChildren, "Change layout on all children.");
    top->Add(m_allChildren, 0, wxALL, 12);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    buttons->Add(ok, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxRIGHT, 8);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, kIdHelp, "&Help"));
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
    SetSizerAndFit(top);
    ok->SetDefault();
    SetEscapeId(wxID_CANCEL);

    // A double click queues an OK button event instead of closing directly, so it is handled like
    // a press of OK.
    m_list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
        QueueEvent(new wxCommandEvent(wxEVT_BUTTON, wxID_OK));
    });
    Bind(wxEVT_BUTTON, [](wxCommandEvent&) { PostHelpTopic(kDialogId); }, kIdHelp);
}

bool CDlgChangeLayout::OnInitDialog() {
    CGrayDialog::OnInitDialog();
    m_list->Clear();
    m_layouts = GetLayoutChoices(m_project);
    for (CCDBPageTemplate* layout : m_layouts) m_list->Append(ToWx(layout->m_name));
    const int selected = FindLayoutChoice(m_layouts, m_choice.layoutId);
    if (selected >= 0) m_list->SetSelection(selected);
    // The children box starts unticked each time the dialog opens, whatever the passed choice
    // holds.
    m_allChildren->SetValue(false);
    Centre();
    m_list->SetFocus();
    return true;
}

void CDlgChangeLayout::OnOK() {
    // Works on a copy: if AcceptLayoutChoice rejects the selection, m_choice stays unchanged and
    // the dialog stays open.
    CChangeLayoutChoice choice = m_choice;
    if (!AcceptLayoutChoice(m_layouts, m_list->GetSelection(), choice)) return;
    choice.allChildren = m_allChildren->GetValue();
    m_choice = choice;
    EndDialog(wxID_OK);
}
