/*
 * Lays buttons out left to right, each at m_next, and advances by its cell width plus kGap.
 * Commands arriving as menu events are posted to the owner through ForwardCommand, which a
 * subclass may override. At idle, each button's command is queried through a CGenericCmdUI, and
 * the button is enabled or disabled to match.
 */
#include "app/ui/CDibButtonToolBar.h"

#include <wx/dcclient.h>
#include <wx/tooltip.h>

#include "app/ui/ShellCommands.h"
#include "app/ui/WxText.h"
#include "app/ui/model/CGenericCmdUI.h"
#include "app/ui/model/ShellIds.h"
#include "app/ui/model/ToolTipText.h"

void UpdateButtonStates(const std::vector<CDibButton*>& buttons) {
    for (CDibButton* button : buttons) {
        if (!button) continue;
        // A fresh record per button; DoUpdate fills in its enabled flag for that command id.
        CGenericCmdUI record;
        record.SetId(button->GetCommandId());
        record.DoUpdate();
        // Only changes are applied, and only to buttons that have a native window, so idle passes
        // do not refresh every button every time.
        if (button->GetHandle() && button->IsThisEnabled() != record.IsEnabled()) button->Enable(record.IsEnabled());
    }
}

void SetButtonToolTip(CDibButton& button) {
    const CString tip = GetToolTipText(button.GetCommandId());
    if (!tip.IsEmpty()) button.SetToolTip(ToWx(tip));
}

CDibButtonToolBar::CDibButtonToolBar() = default;

CDibButtonToolBar::~CDibButtonToolBar() = default;

bool CDibButtonToolBar::Create(wxWindow* parent, const wxRect& rect) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(parent, kShellChildId, rect.GetPosition(), rect.GetSize(),
                          wxBORDER_NONE | wxCLIP_CHILDREN))
        return false;
    m_parent = parent;
    Bind(wxEVT_IDLE, &CDibButtonToolBar::OnIdle, this);
    Bind(wxEVT_MENU, &CDibButtonToolBar::OnCommand, this);
    Bind(wxEVT_PAINT, &CDibButtonToolBar::OnPaint, this);
    // Turns tooltips on for the whole application.
    wxToolTip::Enable(true);
    return true;
}

bool CDibButtonToolBar::AddButton(unsigned commandId, std::unique_ptr<CDIBDisplay> image) {
    const int width = image ? image->GetCellSize().cx : 0;
    auto* button = new CDibButton;
    if (button->Create(m_next, this, commandId, std::move(image))) {
        SetButtonToolTip(*button);
        m_buttons.push_back(button);
    } else {
        delete button;
    }
    // The position advances even when the button could not be made, so later buttons keep their
    // places: a 24-wide button at x = 0 puts the next one at 26.
    m_next.x += width + kGap;
    return true;
}

void CDibButtonToolBar::SetBackgroundColor(const wxColour& colour) {
    m_background = colour;
    Refresh();
}

void CDibButtonToolBar::ForwardCommand(unsigned commandId) { PostCommand(m_parent, commandId); }

void CDibButtonToolBar::OnIdle(wxIdleEvent& event) {
    UpdateButtonStates(m_buttons);
    event.Skip();
}

// The event's id is taken as the command id and cast back to unsigned.
void CDibButtonToolBar::OnCommand(wxCommandEvent& event) { ForwardCommand(static_cast<unsigned>(event.GetId())); }

void CDibButtonToolBar::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(m_background));
    // Only the background is filled; the buttons are child windows that paint themselves, and
    // wxCLIP_CHILDREN keeps this fill off them.
    dc.Clear();
}
