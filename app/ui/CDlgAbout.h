#pragma once
// The About box: the product picture, the product name, version and interface language, and two
// notices. Typing the product's code name while it is open shows the hidden picture.
#include <wx/button.h>
#include <wx/dc.h>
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
    // The least height; more when the notices or the button need it.
    static constexpr int kClientHeight = 464;
    static constexpr int kMargin = 15;
    static constexpr int kTextTop = kPictureHeight + 20;
    static constexpr int kSeparatorY = 428;
    static constexpr int kOkY = 435;
    static constexpr const char* kCodeName = "tarnish";

private:
    void OnPaint(wxPaintEvent& event);
    // The title and the legal notice below the picture; returns their height.
    int DrawNotices(wxDC& dc, bool draw) const;
    void OnHiddenEditChange(wxCommandEvent& event);

    wxBitmap m_picture;
    wxFont m_normalFont;
    wxFont m_boldFont;
    wxButton* m_ok = nullptr;
    wxStaticLine* m_separator = nullptr;
    wxTextCtrl* m_hiddenEdit = nullptr;
};
