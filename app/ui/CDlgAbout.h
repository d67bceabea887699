#pragma once
// The About box: the product picture, the product name, version and interface language, and two
// notices. Typing the product's code name while it is open shows the hidden picture.
#include <wx/button.h>
#include <wx/statline.h>
#include <wx/textctrl.h>

#include "app/ui/CGrayDialog.h"
#include "imaging/ImageRGBA.h"

class CDlgAbout : public CGrayDialog {
public:
    explicit CDlgAbout(wxWindow* parent);

    bool OnInitDialog() override;
    // The hidden edit that collects what the user types.
    wxTextCtrl* GetHiddenEdit() const { return m_hiddenEdit; }
    // The bold title: name, version and language, then notice 10102.
    static CString GetTitleText();

    static constexpr int kPictureWidth = 450;
    static constexpr int kPictureHeight = 176;
    static constexpr int kClientHeight = 464;
    static constexpr const char* kCodeName = "tarnish";

private:
    void OnPaint(wxPaintEvent& event);
    void OnHiddenEditChange(wxCommandEvent& event);

    wxBitmap m_picture;
    wxFont m_normalFont;
    wxFont m_boldFont;
    wxButton* m_ok = nullptr;
    wxStaticLine* m_separator = nullptr;
    wxTextCtrl* m_hiddenEdit = nullptr;
};
