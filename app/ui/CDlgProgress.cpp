/*
 * Builds the progress dialog's controls on the first Create: a status line, a 0–100 gauge and,
 * when m_bCanCancel is set, a Cancel button. The status text moves through DoDataExchange.
 * OnCancel only records the wish, and the caller polls IsCancelled.
 */
#include "app/ui/CDlgProgress.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/ui/model/ShellIds.h"

CDlgProgress::CDlgProgress(wxWindow* parent) : CGrayDialog(IDD_PROGRESS, parent, "Progress", wxCAPTION) {}

bool CDlgProgress::Create(wxWindow* parent) {
    // Reparenting comes before the early return, so a second Create still moves the dialog to a
    // new parent.
    if (parent && parent != GetParent()) Reparent(parent);
    // A non-null m_progress means the controls already exist; a later call neither rebuilds nor
    // re-centres.
    if (m_progress) return true;
    const wxSize margin = ConvertDialogToPixels(wxSize(7, 7));
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* text = new wxStaticText(this, IDC_STATIC_TEXT, wxEmptyString, wxDefaultPosition,
                                  ConvertDialogToPixels(wxSize(209, 8)), wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_MIDDLE);
    m_progress = new wxGauge(this, IDC_PROGRESS_BAR, 100, wxDefaultPosition, ConvertDialogToPixels(wxSize(209, 14)),
                             wxGA_HORIZONTAL | wxGA_SMOOTH);
    // The top gap is 23 dialog units, less the bottom margin added later.
    top->AddSpacer(ConvertDialogToPixels(wxSize(0, 23)).y - margin.y);
    top->Add(text, 0, wxEXPAND | wxLEFT | wxRIGHT, margin.x);
    top->AddSpacer(ConvertDialogToPixels(wxSize(0, 9)).y);
    top->Add(m_progress, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, margin.x);
    // m_bCanCancel is read only here, so it must be set before the first Create.
    if (m_bCanCancel) top->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALIGN_RIGHT | wxRIGHT, margin.x);
    top->AddSpacer(margin.y);
    SetSizerAndFit(top);
    CentreOnParent();
    return true;
}

void CDlgProgress::DoDataExchange(CDataExchange* dx) {
    if (dx->m_bSaveAndValidate)
        m_strText = dx->GetControlText(IDC_STATIC_TEXT);
    else
        dx->SetControlText(IDC_STATIC_TEXT, m_strText);
}

void CDlgProgress::OnCancel() {
    if (!m_bCanCancel) return;
    m_bCancelled = true;
    // Disabling the button stops repeated presses; the dialog stays open until the caller destroys
    // it.
    if (wxWindow* cancel = FindWindow(wxID_CANCEL)) cancel->Disable();
}
