/*
 * Lays out and paints the editing view: a header band of kHeaderHeight pixels with a caption row
 * and the mode buttons, and the browser filling the client area below it. Create makes the window,
 * then the browser with this view as its owner, and binds sizing and painting so each resize runs
 * LayoutChildren. The view's editing flag and the browser's change together through SetEditMode
 * and RecreateBrowser, and each change rebuilds the buttons from GetModeButtons.
 */
#include "editor/ui/CViewBrowserBase.h"

#include <wx/control.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

#include "app/ui/ShellColors.h"
#include "app/ui/WxText.h"

namespace {

constexpr int kCaptionHeight = 26;
constexpr int kMargin = 6;

}  // namespace

CViewBrowserBase::~CViewBrowserBase() { m_browser.Destroy(); }

bool CViewBrowserBase::Create(wxWindow* parent, int id, const wxRect& rect)
{
    // OnPaint draws the whole header itself, so no background erase is asked for.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(parent, id, rect.GetPosition(), rect.GetSize(), wxCLIP_CHILDREN))
        return false;
    // The browser's result is not checked; when it fails GetBrowser is null, and RunPageScript and
    // LayoutChildren pass over it.
    m_browser.Create(this, GetContentRect(), kBrowserId, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        LayoutChildren();
        event.Skip();
    });
    Bind(wxEVT_PAINT, &CViewBrowserBase::OnPaint, this);
    return true;
}

void CViewBrowserBase::RecreateBrowser()
{
    m_editing = false;
    // CIEBrowser::Create destroys the old view first, so its history goes and the browser starts
    // out not editing; the flag above is cleared to match.
    m_browser.Create(this, GetContentRect(), kBrowserId, this);
    FillModeButtons();
}

bool CViewBrowserBase::RunPageScript(const CString& script)
{
    // Runs raw script outside the page module's commands; false without a browser or when the
    // script fails.
    return GetBrowser() && GetBrowser()->RunScript(ToWx(script));
}

void CViewBrowserBase::SetEditMode(bool on, const CString& rootId)
{
    m_editing = on;
    m_browser.SetEditMode(on, rootId);
    FillModeButtons();
    OnEditModeChanged();
}

void CViewBrowserBase::SetCaption(const CString& prefix, const CString& text)
{
    m_captionPrefix = prefix;
    m_captionText = text;
    Refresh(false);
}

wxRect CViewBrowserBase::GetContentRect() const
{
    const wxSize client = GetClientSize();
    // The height stays at least 1: a client 40 pixels high gives a 1-pixel browser rectangle at y
    // 66.
    return wxRect(0, kHeaderHeight, client.x, std::max(1, client.y - kHeaderHeight));
}

int CViewBrowserBase::OnBrowserContextMenu(const CBrowserPointer& pointer)
{
    // CIEBrowser ignores the answer; the pointer and count are only recorded here.
    m_lastContextMenu = pointer;
    ++m_contextMenuCount;
    return 0;
}

void CViewBrowserBase::FillModeButtons()
{
    for (wxButton* button : m_buttons)
        button->Destroy();
    m_buttons.clear();
    for (const auto& [command, stockId] : GetModeButtons(m_editing)) {
        auto* button = new wxButton(this, stockId);
        const unsigned commandId = command;
        // After the click has been handled: the command replaces the buttons, this one included.
        button->Bind(wxEVT_BUTTON, [this, commandId](wxCommandEvent&) {
            CallAfter([this, commandId] {
                // The click becomes a menu event with the command id, handled by this window like
                // any menu choice.
                wxCommandEvent event(wxEVT_MENU, static_cast<int>(commandId));
                ProcessWindowEvent(event);
            });
        });
        m_buttons.push_back(button);
    }
    LayoutChildren();
}

void CViewBrowserBase::LayoutChildren()
{
    if (m_buttons.empty() && GetModeButtons(m_editing).size())
        FillModeButtons();  // the first layout: the derived view is complete now
    int x = kMargin;
    for (wxButton* button : m_buttons) {
        const wxSize best = button->GetBestSize();
        // Buttons are centred in the band below the caption row: a 30-pixel button gets y = 26 +
        // (66 - 26 - 30) / 2 = 31, and one too tall for the band stays at 26.
        const int y = kCaptionHeight + (kHeaderHeight - kCaptionHeight - best.y) / 2;
        button->SetSize(x, std::max(kCaptionHeight, y), best.x, best.y);
        x += best.x + kMargin;
    }
    if (GetBrowser())
        GetBrowser()->SetSize(GetContentRect());
    Refresh(false);
}

void CViewBrowserBase::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize client = GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetMenuColor()));
    dc.DrawRectangle(0, 0, client.x, kHeaderHeight);
    dc.SetPen(wxPen(GetLineColor()));
    dc.DrawLine(0, kHeaderHeight - 1, client.x, kHeaderHeight - 1);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    const wxString prefix = ToWx(m_captionPrefix);
    int x = kMargin + 2;
    // Prefix and text are centred vertically in the 26-pixel caption row.
    const int y = (kCaptionHeight - dc.GetCharHeight()) / 2;
    if (!prefix.empty()) {
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
        dc.DrawText(prefix, x, y);
        x += dc.GetTextExtent(prefix + " ").x;
    }
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    const wxString text =
        wxControl::Ellipsize(ToWx(m_captionText), dc, wxELLIPSIZE_END, std::max(0, client.x - x - kMargin));
    dc.DrawText(text, x, y);
}
