/*
 * Builds the About box in code: the picture at the top, the wrapped title and notice below it,
 * then a separator and the OK button. DrawNotices serves both layout and painting: OnInitDialog
 * measures with it on a scratch DC and OnPaint draws with it, so both use the same height. A
 * hidden edit holds the keyboard focus; when its text matches kCodeName, ignoring case, a second
 * dialog opens and the edit is cleared.
 */
#include "app/ui/CDlgAbout.h"

#include <algorithm>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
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
    m_separator = new wxStaticLine(this, 2405, wxPoint(kMargin, kSeparatorY), wxSize(kPictureWidth - 2 * kMargin, 2));
    m_ok = new wxButton(this, wxID_OK, "OK");
    m_ok->SetDefault();
    m_hiddenEdit = new wxTextCtrl(this, 2108, wxString(), wxPoint(400, -100), wxSize(200, 30));
    CIImageRGBA picture;
    // Without the resource the bitmap stays invalid, and OnPaint draws no picture.
    if (LoadPngResource("ABOUT", picture)) m_picture = ImageToOpaqueBitmap(picture);
    Bind(wxEVT_PAINT, &CDlgAbout::OnPaint, this);
    m_hiddenEdit->Bind(wxEVT_TEXT, &CDlgAbout::OnHiddenEditChange, this);
}

bool CDlgAbout::OnInitDialog() {
    CGrayDialog::OnInitDialog();
    // Outside the visible area, yet it has the focus: what the user types lands in it.
    m_hiddenEdit->SetSize(400, -100, 200, 30);
    m_hiddenEdit->SetFocus();
    // The notices and the button keep their places below the picture unless the text or the
    // theme's button needs more room: then the box grows rather than cut them off.
    // Measured off screen: a window's own DC is for painting.
    wxBitmap scratch(1, 1);
    wxMemoryDC dc(scratch);
    // A measuring pass: with draw false, DrawNotices only advances y.
    const int textBottom = kTextTop + DrawNotices(dc, false);
    const int separatorY = std::max(kSeparatorY, textBottom + kMargin);
    // The button keeps its 7-pixel offset below the separator: if the text ends at 430, the
    // separator moves to 445 and the button to 452.
    const int okY = separatorY + (kOkY - kSeparatorY);
    // The height is at least 464, or else the button's bottom plus the margin: a 25-high button at
    // 452 gives 492.
    SetClientSize(kPictureWidth, std::max(kClientHeight, okY + m_ok->GetSize().y + kMargin));
    Centre();
    // The separator keeps its own height; only its position and width are set.
    m_separator->SetSize(kMargin, separatorY, kPictureWidth - 2 * kMargin, m_separator->GetSize().y);
    m_ok->Move(kPictureWidth - kMargin - m_ok->GetSize().x, okY);
    return false;
}

int CDlgAbout::DrawNotices(wxDC& dc, bool draw) const {
    // 420 pixels: the picture width less a margin on each side.
    const int width = kPictureWidth - 2 * kMargin;
    int y = kTextTop;
    auto wrapped = [&](const CString& content, const wxFont& font) {
        dc.SetFont(font);
        // Each wrapped line advances y by the current font's character height, so the bold title
        // and the normal notice may use different steps.
        const int lineHeight = dc.GetCharHeight();
        const auto measure = [&](const CString& piece) { return dc.GetTextExtent(ToWx(piece)).x; };
        for (const CString& line : WrapMessageText(content, width, measure)) {
            if (draw) dc.DrawText(ToWx(line), kMargin, y);
            y += lineHeight;
        }
    };
    wrapped(GetTitleText(), m_boldFont);
    wrapped(LoadStringById(10103), m_normalFont);
    // The combined height of both blocks, measured from kTextTop.
    return y - kTextTop;
}

CString CDlgAbout::GetTitleText() {
    return "Tarnwick\x99 6 (" + LoadStringById(3000) + ")\n" + LoadStringById(10102) + "\n\n";
}

void CDlgAbout::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    if (m_picture.IsOk()) {
        // Cropped to at most 450×176, so a larger picture does not paint over the text.
        dc.DrawBitmap(m_picture.GetSubBitmap(wxRect(0, 0, std::min(m_picture.GetWidth(), kPictureWidth),
                                                    std::min(m_picture.GetHeight(), kPictureHeight))),
                      0, 0);
    }
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    DrawNotices(dc, true);
}

void CDlgAbout::OnHiddenEditChange(wxCommandEvent&) {
    CString typed = FromWx(m_hiddenEdit->GetValue());
    // Only a whole-text match counts: "TARNISH" matches, "tarnishx" does not.
    if (typed.CompareNoCase(kCodeName) != 0) return;
    CDlgEasterEgg picture(this);
    picture.DoModal();
    // ChangeValue clears the text without raising another text event, so this handler is not
    // entered again.
    m_hiddenEdit->ChangeValue(wxString());
}
