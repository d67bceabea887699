/*
 * Attaches to an existing dialog text control by binding its events, and records the pair in a
 * process-wide map so FromWindow finds the object from the window. Typed keys pass through
 * IsNumberCharAccepted. Each text change is judged by CheckNumberText: the text is kept as the
 * last valid one, reset to 0, or put back by a deferred restore. An optional spin button is
 * created as a sibling and follows the field's value, visibility and enabled state. Detach and the
 * edit's destroy event both clear the map entry and the shared alive pointer, so posted restores
 * find nothing to act on.
 */
#include "app/ui/CNumberEditCtrl.h"

#include <map>
#include <memory>
#include <wx/sizer.h>

#include "app/DataExchange.h"
#include "app/ui/WxText.h"
#include "app/ui/model/NumberEditRules.h"
#include "app/ui/model/ShellIds.h"

namespace {

std::map<wxWindow*, CNumberEditCtrl*>& Attached() {
    // A function-local static, so the map is built on first use whatever the order of static
    // initialisation.
    static std::map<wxWindow*, CNumberEditCtrl*> attached;
    return attached;
}

}  // namespace

CNumberEditCtrl::~CNumberEditCtrl() { Detach(); }

CNumberEditCtrl* CNumberEditCtrl::FromWindow(wxWindow* window) {
    auto found = Attached().find(window);
    return found == Attached().end() ? nullptr : found->second;
}

bool CNumberEditCtrl::Attach(int controlId, wxWindow* dialog, int maxChars, bool withSpin, int minimum, int maximum) {
    // dynamic_cast gives null for a control with that id that is not a text control; a null dialog
    // also gives false.
    auto* edit = dialog ? dynamic_cast<wxTextCtrl*>(dialog->FindWindow(controlId)) : nullptr;
    if (!edit) return false;
    // Detaching first drops the bindings and map entry of any earlier control, so one object
    // serves one edit at a time.
    Detach();
    m_edit = edit;
    // A fresh alive pointer for each attach; restores posted for an earlier edit hold the old one,
    // which Detach has set to null.
    m_alive = std::make_shared<CNumberEditCtrl*>(this);
    Attached()[m_edit] = this;
    m_edit->SetMaxLength(static_cast<unsigned long>(maxChars));
    m_edit->Bind(wxEVT_CHAR, &CNumberEditCtrl::OnChar, this);
    m_edit->Bind(wxEVT_KEY_DOWN, &CNumberEditCtrl::OnKeyDown, this);
    m_edit->Bind(wxEVT_TEXT, &CNumberEditCtrl::OnText, this);
    m_edit->Bind(wxEVT_KILL_FOCUS, &CNumberEditCtrl::OnKillFocus, this);
    m_edit->Bind(wxEVT_SHOW, &CNumberEditCtrl::OnShow, this);
    m_edit->Bind(wxEVT_UPDATE_UI, &CNumberEditCtrl::OnUpdateUI, this);
    m_edit->Bind(wxEVT_DESTROY, &CNumberEditCtrl::OnEditDestroyed, this);
    // The starting text is the first fallback for a restore.
    m_strLastValid = GetText();
    // m_bKeepText is passed on as it stands, so attaching keeps the current keepText setting.
    if (withSpin) return CreateSpin(minimum, maximum, m_bKeepText);
    return true;
}

void CNumberEditCtrl::Detach() {
    // Setting the shared pointee to null reaches every weak copy held by posted callbacks, not
    // just this member.
    if (m_alive) *m_alive = nullptr;
    m_alive.reset();
    if (!m_edit) return;
    Attached().erase(m_edit);
    m_edit->Unbind(wxEVT_CHAR, &CNumberEditCtrl::OnChar, this);
    m_edit->Unbind(wxEVT_KEY_DOWN, &CNumberEditCtrl::OnKeyDown, this);
    m_edit->Unbind(wxEVT_TEXT, &CNumberEditCtrl::OnText, this);
    m_edit->Unbind(wxEVT_KILL_FOCUS, &CNumberEditCtrl::OnKillFocus, this);
    m_edit->Unbind(wxEVT_SHOW, &CNumberEditCtrl::OnShow, this);
    m_edit->Unbind(wxEVT_UPDATE_UI, &CNumberEditCtrl::OnUpdateUI, this);
    m_edit->Unbind(wxEVT_DESTROY, &CNumberEditCtrl::OnEditDestroyed, this);
    // The spin stays in the dialog but stops reporting to this object.
    if (m_spin) m_spin->Unbind(wxEVT_SPIN, &CNumberEditCtrl::OnSpin, this);
    m_edit = nullptr;
    m_spin = nullptr;
}

void CNumberEditCtrl::OnEditDestroyed(wxWindowDestroyEvent& event) {
    if (event.GetEventObject() == m_edit) {
        // The dialog's windows go first; the spin, a sibling, goes with them.
        if (m_alive) *m_alive = nullptr;
        Attached().erase(m_edit);
        // Handlers are not unbound because the edit is going; a later Detach sees m_edit null and
        // stops early.
        m_edit = nullptr;
        m_spin = nullptr;
    }
    event.Skip();
}

bool CNumberEditCtrl::CreateSpin(int minimum, int maximum, bool keepText) {
    // At most one spin per attachment, and only when an edit is attached.
    if (!m_edit || m_spin) return false;
    wxWindow* parent = m_edit->GetParent();
    m_spin = new wxSpinButton(parent, kShellChildId, wxDefaultPosition, wxDefaultSize,
                              wxSP_VERTICAL | wxSP_ARROW_KEYS);
    m_spin->Bind(wxEVT_SPIN, &CNumberEditCtrl::OnSpin, this);
    // Beside the edit, as a buddy control: right after it in the same sizer.
    if (wxSizer* sizer = m_edit->GetContainingSizer()) {
        // index counts sizer items up to the edit, and the spin goes in right after it; if the
        // edit is not among the items, nothing is inserted.
        int index = 0;
        for (wxSizerItem* item : sizer->GetChildren()) {
            if (item->GetWindow() == m_edit) {
                sizer->Insert(static_cast<size_t>(index) + 1, m_spin, 0, wxEXPAND);
                break;
            }
            ++index;
        }
        parent->Layout();
    } else {
        const wxRect r = m_edit->GetRect();
        // Without a sizer the spin sits just right of the edit, with the same top and height;
        // width -1 keeps its default width.
        m_spin->SetSize(r.GetRight() + 1, r.y, -1, r.height);
    }
    // The spin follows the edit in the tab order and copies its enabled and shown state.
    m_spin->MoveAfterInTabOrder(m_edit);
    m_spin->Enable(m_edit->IsEnabled());
    m_spin->Show(m_edit->IsShown());
    SetRange(minimum, maximum, keepText);
    // The spin starts at the field's value clamped to the range; for example, text 250 with range
    // 0..100 puts the spin at 100 and leaves the text alone.
    m_spin->SetValue(ClampNumber(GetValue(), m_nMin, m_nMax));
    return true;
}

void CNumberEditCtrl::SetRange(int minimum, int maximum, bool keepText) {
    m_nMin = minimum;
    m_nMax = maximum;
    m_bKeepText = keepText;
    // The text is not clamped here; ClampToRange does that when the focus leaves.
    if (m_spin) m_spin->SetRange(minimum, maximum);
}

CString CNumberEditCtrl::GetText() const { return m_edit ? FromWx(m_edit->GetValue()) : CString(); }

void CNumberEditCtrl::SetText(const CString& text) {
    // An equal text is skipped, since SetValue would raise a text event for no change.
    if (m_edit && GetText() != text) m_edit->SetValue(ToWx(text));
}

int CNumberEditCtrl::GetValue() const { return ParseIntText(GetText()); }

// For example, with range 0..100, SetValue(-3) writes "0".
void CNumberEditCtrl::SetValue(int value) { SetText(CString::Formatted("%d", ClampNumber(value, m_nMin, m_nMax))); }

void CNumberEditCtrl::ClampToRange() {
    // Hex fields are never clamped.
    if (!m_edit || m_bHex) return;
    const int value = GetValue();
    if (value != ClampNumber(value, m_nMin, m_nMax)) SetValue(value);
}

void CNumberEditCtrl::Enable(bool enable) {
    if (m_edit) m_edit->Enable(enable);
    if (m_spin) m_spin->Enable(enable);
}

void CNumberEditCtrl::Show(bool show) {
    if (m_edit) m_edit->Show(show);
    if (m_spin) m_spin->Show(show);
}

void CNumberEditCtrl::OnChar(wxKeyEvent& event) {
    long from = 0, to = 0;
    m_edit->GetSelection(&from, &to);
    // The key, the Ctrl state, the hex mode, the minimum and the selection start go to
    // IsNumberCharAccepted; a rejected key is dropped by not skipping the event.
    if (IsNumberCharAccepted(static_cast<int>(event.GetUnicodeKey()), event.ControlDown(), m_bHex, m_nMin, from))
        event.Skip();
}

void CNumberEditCtrl::OnKeyDown(wxKeyEvent& event) {
    // The arrow keys step the value as the spin does.
    if (m_spin && (event.GetKeyCode() == WXK_UP || event.GetKeyCode() == WXK_DOWN) && !event.HasAnyModifiers()) {
        // Returning without Skip keeps the arrow key from also moving the caret.
        Step(event.GetKeyCode() == WXK_UP ? 1 : -1);
        return;
    }
    event.Skip();
}

void CNumberEditCtrl::OnText(wxCommandEvent& event) {
    // Skip first, so the change goes on to other handlers whatever the verdict.
    event.Skip();
    const CString text = GetText();
    switch (CheckNumberText(text, m_bHex)) {
    case NumberTextVerdict::ResetToZero:
        m_strLastValid = "0";
        // ChangeValue, unlike SetValue, raises no text event, so this handler is not entered
        // again.
        m_edit->ChangeValue("0");
        // Selected, so that the next key replaces it: after the control has finished its change.
        m_edit->CallAfter([edit = m_edit] { edit->SelectAll(); });
        break;
    case NumberTextVerdict::Accept:
        m_strLastValid = text;
        // The spin steps from what the field shows.
        if (m_spin && !m_bHex) m_spin->SetValue(ClampNumber(GetValue(), m_nMin, m_nMax));
        break;
    case NumberTextVerdict::Restore: {
        // After the control has finished its own change.
        std::weak_ptr<CNumberEditCtrl*> alive = m_alive;
        m_edit->CallAfter([alive] {
            if (auto self = alive.lock(); self && *self) (*self)->RestoreLastValid();
        });
        break;
    }
    }
}

void CNumberEditCtrl::RestoreLastValid() {
    if (!m_edit) return;
    long from = 0, to = 0;
    m_edit->GetSelection(&from, &to);
    // ChangeValue, so the restore itself sends no new text event through OnText.
    if (GetText() != m_strLastValid) m_edit->ChangeValue(ToWx(m_strLastValid));
    // The entry scrolls to the caret itself; moving the caret here would drop the selection.
    m_edit->SetSelection(from, to);
}

void CNumberEditCtrl::OnKillFocus(wxFocusEvent& event) {
    // Clamped before Skip, so other handlers of the focus loss already see the clamped text.
    ClampToRange();
    event.Skip();
}

void CNumberEditCtrl::OnShow(wxShowEvent& event) {
    // Showing or hiding the edit takes the spin with it.
    if (m_spin) m_spin->Show(event.IsShown());
    event.Skip();
}

void CNumberEditCtrl::OnUpdateUI(wxUpdateUIEvent& event) {
    // The window kit sends no event when a control is enabled; idle time brings the spin along.
    if (m_spin && m_spin->IsEnabled() != m_edit->IsEnabled()) m_spin->Enable(m_edit->IsEnabled());
    event.Skip();
}

void CNumberEditCtrl::OnSpin(wxSpinEvent& event) {
    // The spin writes its position into the field as plain decimal text.
    SetText(CString::Formatted("%d", event.GetPosition()));
    // (-1, -1) selects the whole text, so the next key replaces it.
    m_edit->SetSelection(-1, -1);
}

void CNumberEditCtrl::Step(int delta) {
    // The value is clamped both before and after the step; for example, with range 0..10 and text
    // 25, Up gives 10 and Down gives 9.
    const int value = ClampNumber(ClampNumber(GetValue(), m_nMin, m_nMax) + delta, m_nMin, m_nMax);
    SetText(CString::Formatted("%d", value));
    // The spin is set here as well, because OnText leaves the spin alone in hex mode.
    if (m_spin) m_spin->SetValue(value);
    m_edit->SetSelection(-1, -1);
}
