/*
 * Shows one of three tip kinds, with an information icon, wrapped text, an optional "don't show
 * again" box and, for the tip of the day only, a Next button. DoModal checks the global suppress
 * counter and the per-kind hide setting before anything is shown. OnInitDialog then takes the
 * caption, the text and the check-box label from the string table by kind. UpdateData moves the
 * text into the label in one direction and the check box into m_doNotShow in the other. OK stores
 * the hide setting; Next fetches the following tip and grows the dialog when needed.
 */
#include "app/ui/CDlgTip.h"

#include <algorithm>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>

#include "app/Settings.h"
#include "app/StringTable.h"
#include "app/ui/DialogHelpKey.h"
#include "app/ui/WxText.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "platform/SplitString.h"

int g_tipSuppressCount = 0;

CDlgTip::CDlgTip(int kind, bool hideable, wxWindow* parent)
    : wxDialog(parent, kDialogId, "Tip", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      m_hideable(hideable), m_kind(kind) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(new wxStaticBitmap(this, 2326, wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX)), 0,
              wxALL, 12);
    m_text = new wxStaticText(this, kIdText, wxString(), wxDefaultPosition, wxSize(kTextWidth, kTextHeight));
    body->Add(m_text, 1, wxALL | wxEXPAND, 12);
    top->Add(body, 1, wxEXPAND);
    top->Add(new wxStaticLine(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_checkBox = new wxCheckBox(this, kIdCheck, "Don't show this tip again.");
    buttons->Add(m_checkBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 8);
    // The buttons keep to the right also when the check box is hidden.
    buttons->AddStretchSpacer();
    m_nextButton = new wxButton(this, kIdNext, "&Next Tip");
    buttons->Add(m_nextButton, 0, wxALL, 8);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 8);
    top->Add(buttons, 0, wxEXPAND);
    SetSizerAndFit(top);
    Bind(wxEVT_BUTTON, &CDlgTip::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CDlgTip::OnNextTip, this, kIdNext);
    // The new-project greeting ends with "Press F1 for help."
    BindHelpKey(this, [] { return static_cast<unsigned>(kDialogId); });
}

// For example, kind 10 gives "TipHide10".
CString CDlgTip::GetHideValueName() const { return CString::Formatted("TipHide%d", m_kind); }

CString CDlgTip::GetCountValueName() const { return CString::Formatted("TipCount%d", m_kind); }

int CDlgTip::DoModal() {
    // The suppress counter is checked first, so no setting is read while tips are suppressed.
    if (g_tipSuppressCount > 0) return msgbox::IDCANCEL;
    uint32_t hidden = 0;
    // A missing value or a stored 0 lets the tip show; only a nonzero value hides it, and only for
    // hideable dialogs.
    if (m_hideable && GetSettingDword(GetHideValueName(), hidden, HKEY_CURRENT_USER) && hidden != 0)
        return msgbox::IDCANCEL;
    OnInitDialog();
    return ShowModal() == wxID_OK ? msgbox::IDOK : msgbox::IDCANCEL;
}

CString CDlgTip::GetNextTip() {
    uint32_t count = 0;
    // When the value is missing, count stays 0 and the first tip is shown.
    GetSettingDword(GetCountValueName(), count, HKEY_CURRENT_USER);
    const CString collection = LoadTextResource("TIPOFTHEDAY");
    if (collection.IsEmpty()) return CString();
    std::vector<CString> tips;
    SplitString(tips, collection, "###");
    if (tips.empty()) return CString();
    // The modulo wraps around the collection: with 12 tips and count 25, tip 1 is shown.
    CString tip = tips[count % tips.size()];
    tip.TrimRight("\r\n\t ");
    tip.TrimLeft("\r\n\t ");
    // A literal backslash-n in a tip becomes "\r", which UpdateData later turns into a real line
    // break.
    tip.Replace("\\n", "\r");
    // The counter advances on each call, including each press of Next.
    SetSettingDword(GetCountValueName(), count + 1, HKEY_CURRENT_USER);
    return tip;
}

bool CDlgTip::OnInitDialog() {
    // These are the defaults for the caption and the check-box label; the switch replaces them by
    // kind.
    CString caption = LoadStringById(12700);
    m_checkBox->SetLabel(ToWx(LoadStringById(12701)));
    switch (m_kind) {
    case kTipOfTheDay:
        caption = LoadStringById(12702);
        m_strText = GetNextTip();
        m_checkBox->SetLabel(ToWx(LoadStringById(12703)));
        break;
    case kTipNewProject:
        caption = LoadStringById(12704);
        m_strText = LoadStringById(12705);
        m_nextButton->Hide();
        break;
    case kTipDocumentSaved:
        m_strText = LoadStringById(12706);
        m_nextButton->Hide();
        break;
    default:
        m_strText.Empty();
        m_nextButton->Hide();
        break;
    }
    SetTitle(ToWx(caption));
    UpdateData(false);
    // The check box is hidden only after UpdateData, and before the fit, so it takes no room.
    if (!m_hideable) m_checkBox->Hide();
    FitToContent();
    Centre();
    return true;
}

void CDlgTip::UpdateData(bool save) {
    if (save) {
        m_doNotShow = m_checkBox->GetValue();
        return;
    }
    CString shown = m_strText;
    shown.Replace("\r", "\n");
    m_text->SetLabelText(ToWx(shown));
    // Wrapping before GetBestSize makes the best height count the wrapped lines.
    m_text->Wrap(kTextWidth);
    // The usual room, more when a long tip needs it (the dialog grows; it never cuts a tip off).
    m_text->SetMinSize(wxSize(kTextWidth, std::max(kTextHeight, m_text->GetBestSize().y)));
    // The check box is restored from m_doNotShow, so a tick survives Next.
    m_checkBox->SetValue(m_doNotShow);
}

void CDlgTip::OnOK(wxCommandEvent&) {
    UpdateData(true);
    // Only 1 is ever written, so leaving the box unticked never clears an earlier hide.
    if (m_hideable && m_doNotShow) SetSettingDword(GetHideValueName(), 1, HKEY_CURRENT_USER);
    EndModal(wxID_OK);
}

void CDlgTip::OnNextTip(wxCommandEvent&) {
    if (m_kind != kTipOfTheDay) return;
    // The tick is saved first, because UpdateData(false) rewrites the check box from m_doNotShow.
    UpdateData(true);
    m_strText = GetNextTip();
    UpdateData(false);
    FitToContent();
}

void CDlgTip::FitToContent() {
    // Grows for a longer text and keeps its size for a shorter one, so the buttons stay put.
    const wxSize best = GetSizer()->ComputeFittingWindowSize(this);
    const wxSize now = GetSize();
    // Each dimension takes the larger of the fitting size and the current size on its own.
    SetSize(wxSize(std::max(best.x, now.x), std::max(best.y, now.y)));
    Layout();
}
