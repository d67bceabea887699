/*
 * Implements a page view: a caption strip kCaptionHeight pixels tall, painted by the window, above
 * a browser that fills the rest. ShowFile stores both the file and the address it expects before
 * loading. The navigating handler lets through that address, blank pages and addresses of the same
 * file, and vetoes anything else unless AllowNavigation agrees; the base version never does. The
 * loaded handler records the address that finished loading, so IsPageLoaded can compare it with
 * the expected one. OnSize keeps the browser below the caption, and OnPaint draws the prefix and
 * the shortened text.
 */
#include "workspace/ui/CPagePreview.h"

#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/control.h>
#include <wx/settings.h>

#include "app/ui/ShellColors.h"
#include "app/ui/WxText.h"

CString FilePathOfUrl(const wxString& url) {
    // The scheme check ignores case, so "FILE:" also counts.
    if (!url.Lower().StartsWith("file:")) return CString();
    wxString address = url;
    const int slash = address.Find('/', true);
    const int query = address.Find('?', true);
    const int fragment = address.Find('#', true);
    int cut = wxNOT_FOUND;
    for (const int mark : {query, fragment})
        if (mark != wxNOT_FOUND && mark > slash && (cut == wxNOT_FOUND || mark < cut)) cut = mark;
    if (cut != wxNOT_FOUND) address.Truncate(static_cast<size_t>(cut));
    return FromWx(wxFileSystem::URLToFileName(address).GetFullPath());
}

wxString UrlOfFile(const CString& path) { return wxFileSystem::FileNameToURL(wxFileName(ToWx(path))); }

CPagePreview::CPagePreview() = default;

bool CPagePreview::Create(wxWindow* parent, int id, const wxRect& rect) {
    // Every pixel is drawn in OnPaint, so no background erase is needed.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(parent, id, rect.GetPosition(), rect.GetSize(), wxCLIP_CHILDREN)) return false;
    // wxWebView::New can return null when no backend is available, so every later use checks
    // m_browser; the height is kept at least 1.
    m_browser = wxWebView::New(this, wxID_ANY, "about:blank", wxPoint(0, kCaptionHeight),
                               wxSize(rect.width, std::max(1, rect.height - kCaptionHeight)));
    if (m_browser) {
        m_browser->EnableContextMenu(false);
        m_browser->Bind(wxEVT_WEBVIEW_NAVIGATING, &CPagePreview::OnNavigating, this);
        m_browser->Bind(wxEVT_WEBVIEW_LOADED, [this](wxWebViewEvent& event) {
            // The loaded address is recorded for IsPageLoaded; Skip lets other handlers see the
            // event too.
            m_loadedUrl = event.GetURL();
            event.Skip();
        });
    }
    Bind(wxEVT_SIZE, &CPagePreview::OnSize, this);
    Bind(wxEVT_PAINT, &CPagePreview::OnPaint, this);
    return true;
}

void CPagePreview::ShowFile(const CString& path) {
    m_shownFile = path;
    // The expected address is stored before loading, so the navigation this load starts matches it
    // and is not vetoed.
    m_expectedUrl = path.IsEmpty() ? wxString("about:blank") : UrlOfFile(path);
    // A page that changed on disk must be read again, not taken from the browser's cache.
    if (m_browser) m_browser->LoadURL(m_expectedUrl);
}

void CPagePreview::SetCaption(const CString& prefix, const CString& text) {
    m_captionPrefix = prefix;
    m_captionText = text;
    Refresh(false);
}

bool CPagePreview::RunPageScript(const CString& script) {
    return m_browser && m_browser->RunScript(ToWx(script));
}

// The base view refuses every navigation it did not start itself.
bool CPagePreview::AllowNavigation(const wxString&, const CString&) { return false; }

void CPagePreview::OnNavigating(wxWebViewEvent& event) {
    const wxString url = event.GetURL();
    // A blank page shows nothing that could differ from the view's state.
    if (url == m_expectedUrl || url == "about:blank") return;
    const CString path = FilePathOfUrl(url);
    // An address that differs only in query, fragment or spelling still names the shown file and
    // passes, e.g. "…/page.html#top".
    if (!m_shownFile.IsEmpty() && path == m_shownFile) return;
    if (!AllowNavigation(url, path)) event.Veto();
}

void CPagePreview::OnSize(wxSizeEvent& event) {
    const wxSize client = GetClientSize();
    // Keeps the browser below the caption, never less than 1 pixel high.
    if (m_browser) m_browser->SetSize(0, kCaptionHeight, client.x, std::max(1, client.y - kCaptionHeight));
    Refresh(false);
    event.Skip();
}

void CPagePreview::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize client = GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetMenuColor()));
    dc.DrawRectangle(0, 0, client.x, kCaptionHeight);
    dc.SetPen(wxPen(GetLineColor()));
    dc.DrawLine(0, kCaptionHeight - 1, client.x, kCaptionHeight - 1);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const wxString prefix = ToWx(m_captionPrefix);
    int x = 8;
    const int textHeight = dc.GetCharHeight();
    // Centres the text vertically: a 15-pixel text height gives y = (24 − 15) / 2 = 4.
    const int y = (kCaptionHeight - textHeight) / 2;
    if (!prefix.empty()) {
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
        dc.DrawText(prefix, x, y);
        // The text starts one space after the prefix.
        x += dc.GetTextExtent(prefix + " ").x;
    }
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    // The text is shortened with an ellipsis to fit the width left, keeping an 8-pixel right
    // margin; the width is never below 0.
    const wxString text = wxControl::Ellipsize(ToWx(m_captionText), dc, wxELLIPSIZE_END, std::max(0, client.x - x - 8));
    dc.DrawText(text, x, y);
}
