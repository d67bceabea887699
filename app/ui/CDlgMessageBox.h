#pragma once
// The program's message box: the text, an icon and the buttons of the message-box type, with
// localised captions. It grows with long texts and long words instead of cutting them, shows "&"
// as it stands, and answers Escape and the close box only where the type has a cancelling answer.
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/statbmp.h>
#include <wx/statline.h>

#include "app/ui/model/MessageBoxModel.h"
#include "platform/CString.h"
#include "platform/Geometry.h"

class CDlgMessageBox : public wxDialog {
public:
    explicit CDlgMessageBox(wxWindow* parent = nullptr);

    // The result of the button that ended the box (IDOK, IDCANCEL, IDYES, IDNO).
    int DoModal();

    unsigned m_nType = 0;
    bool m_bCanCancel = false;
    int m_nResult1 = 0;
    int m_nResult2 = 0;
    int m_nResult3 = 0;
    CRect m_rcText;  // the text area in client coordinates, after the layout
    CString m_strText;

    wxButton* GetButton(int index) const { return m_buttons[index]; }

protected:
    virtual bool OnInitDialog();
    virtual void OnOK() {}
    virtual void OnCancel();

private:
    void OnButton(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnClose(wxCloseEvent& event);

    wxButton* m_buttons[3] = {};  // Btn1 (right-most), Btn2, Btn3 (left-most)
    wxStaticBitmap* m_icon = nullptr;
    wxWindow* m_text = nullptr;
    wxStaticLine* m_separator = nullptr;
};
