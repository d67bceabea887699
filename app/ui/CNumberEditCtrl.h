#pragma once
// Turns a text control of a dialog into a field for integers: filters typed keys, puts the last
// valid text back when something else gets in (pasting), shows 0 for an empty field, clamps to the
// range when the field loses the focus or is read by the data exchange, and usually adds a spin
// button beside it that steps the value within the range. A hexadecimal mode takes hex digits.
// The object is a member of its dialog and is attached to the dialog's control, like a handler.
#include <memory>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "platform/CString.h"

class CNumberEditCtrl {
public:
    CNumberEditCtrl() = default;
    ~CNumberEditCtrl();
    CNumberEditCtrl(const CNumberEditCtrl&) = delete;
    CNumberEditCtrl& operator=(const CNumberEditCtrl&) = delete;

    // Takes over the dialog's text control with that id, limits its text to `maxChars`, and with a
    // spin creates it with the range (without one the range stays as it was). False when the
    // dialog has no text control with that id.
    bool Attach(int controlId, wxWindow* dialog, int maxChars, bool withSpin, int minimum, int maximum);
    // The spin button: a sibling placed right after the edit in the edit's sizer (so attach after
    // the dialog's sizers are set), or beside the edit's rectangle when it has none.
    bool CreateSpin(int minimum, int maximum, bool keepText);
    void SetRange(int minimum, int maximum, bool keepText);
    // The text as a number (sign and decimal digits up to the first other character; none give 0).
    int GetValue() const;
    // Clamped to the range; the text changes only when it differs.
    void SetValue(int value);
    // A typed value outside the range becomes the nearer end of it.
    void ClampToRange();
    // Enables or shows the edit and its spin together.
    void Enable(bool enable);
    void Show(bool show);

    wxTextCtrl* GetEdit() const { return m_edit; }
    wxSpinButton* GetSpin() const { return m_spin; }
    // The object attached to that control, or null.
    static CNumberEditCtrl* FromWindow(wxWindow* window);

    int m_nMin = 0;
    int m_nMax = 100;
    bool m_bKeepText = false;
    bool m_bHex = false;
    CString m_strLastValid;

private:
    void Detach();
    void OnChar(wxKeyEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnText(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnShow(wxShowEvent& event);
    void OnUpdateUI(wxUpdateUIEvent& event);
    void OnEditDestroyed(wxWindowDestroyEvent& event);
    void OnSpin(wxSpinEvent& event);
    void RestoreLastValid();
    void Step(int delta);
    CString GetText() const;
    void SetText(const CString& text);

    wxTextCtrl* m_edit = nullptr;
    wxSpinButton* m_spin = nullptr;
    // Posted restores refer to this; cleared when the object or the edit goes.
    std::shared_ptr<CNumberEditCtrl*> m_alive;
};
