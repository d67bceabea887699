#include "app/ui/CDlgAbout.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "app/StringTable.h"
#include "app/ui/CDIBDisplay.h"
#include "app/ui/CDlgEasterEgg.h"
#include "app/ui/WxText.h"
#include "app/ui/model/MessageBoxModel.h"
#include "app/ui/model/PngResources.h"

CDlgAbout::CDlgAbout(wxWindow* parent)
    : CGrayDialog(108, parent, "About Tarnwick"),
      m_normalFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT)),
      m_boldFont(m_normalFont.Bold()) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_separator = new wxStaticLine(this, 2405, wxPoint(15, 428), wxSize(kPictureWidth - 30, 2));
    m_ok = new wxButton(this, wxID_OK, "OK");
    m_ok->SetDefault();
    m_hiddenEdit = new wxTextCtrl(this, 2108, wxString(), wxPoint(400, -100), wxSize(200, 30));
    CIImageRGBA picture;
    if (LoadPngResource("ABOUT", picture)) m_picture = ImageToOpaqueBitmap(picture);
    Bind(wxEVT_PAINT, &CDlgAbout::OnPaint, this);
    m_hiddenEdit->Bind(wxEVT_TEXT, &CDlgAbout::OnHiddenEditChange, this);
}

bool CDlgAbout::OnInitDialog() {
    CGrayDialog::OnInitDialog();
    // Outside the visible area, yet it has the focus: what the user types lands in it.
    m_hiddenEdit->SetSize(400, -100, 200, 30);
    m_hiddenEdit->SetFocus();
    SetClientSize(kPictureWidth, kClientHeight);
    Centre();
    m_separator->SetSize(15, 428, kPictureWidth - 30, m_separator->GetSize().y);
    m_ok->Move(kPictureWidth - 15 - m_ok->GetSize().x, 435);
    return false;
}

CString CDlgAbout::GetTitleText() {
    return "Tarnwick\x99 6 (" + LoadStringById(3000) + ")\n" + LoadStringById(10102) + "\n\n";
}

void CDlgAbout::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxSize client = GetClientSize();
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    int pictureHeight = kPictureHeight;
    if (m_picture.IsOk()) {
        dc.DrawBitmap(m_picture.GetSubBitmap(wxRect(0, 0, std::min(m_picture.GetWidth(), kPictureWidth),
                                                    std::min(m_picture.GetHeight(), kPictureHeight))),
                      0, 0);
    }
    wxRect text(15, pictureHeight + 20, client.x - 30, client.y - 40 - (pictureHeight + 20));
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    auto drawWrapped = [&](const CString& content, const wxFont& font) {
        dc.SetFont(font);
        const int lineHeight = dc.GetCharHeight();
        const auto measure = [&](const CString& piece) { return dc.GetTextExtent(ToWx(piece)).x; };
        for (const CString& line : WrapMessageText(content, text.width, measure)) {
            dc.DrawText(ToWx(line), text.x, text.y);
            text.y += lineHeight;
        }
    };
    drawWrapped(GetTitleText(), m_boldFont);
    drawWrapped(LoadStringById(10103), m_normalFont);
}

void CDlgAbout::OnHiddenEditChange(wxCommandEvent&) {
    CString typed = FromWx(m_hiddenEdit->GetValue());
    if (typed.CompareNoCase(kCodeName) != 0) return;
    CDlgEasterEgg picture(this);
    picture.DoModal();
    m_hiddenEdit->ChangeValue(wxString());
}
