/*
 * Builds the main toolbar as one row of image buttons cut from two PNG strips, one for icons and
 * one for separators, and then keeps it in step with the program. On each idle pass every button's
 * enabled state is refreshed, and each button's menu event is posted on to the parent window as a
 * command. Create has to run first, because it stores the parent and fills m_buttons that the
 * handlers use. When a strip fails to load, Create returns false with the handlers already bound
 * and no buttons made.
 */
#include "app/ui/CWndMainToolbar.h"

#include <wx/dcclient.h>
#include <wx/tooltip.h>

#include "app/ui/ButtonDibs.h"
#include "app/ui/CDibButtonToolBar.h"
#include "app/ui/ShellColors.h"
#include "app/ui/ShellCommands.h"
#include "app/ui/model/MainToolbarLayout.h"
#include "app/ui/model/PngResources.h"
#include "app/ui/model/ShellIds.h"

CWndMainToolbar::CWndMainToolbar() = default;

CWndMainToolbar::~CWndMainToolbar() = default;

bool CWndMainToolbar::Create(wxWindow* parent) {
    // Set before the window exists. With the paint style the kit does not erase the background, so
    // OnPaint must fill the whole area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(parent, kShellChildId, wxPoint(0, 0), wxSize(100, 100), wxBORDER_NONE | wxCLIP_CHILDREN))
        return false;
    m_background = GetMenuColor();
    m_parent = parent;
    Bind(wxEVT_IDLE, &CWndMainToolbar::OnIdle, this);
    Bind(wxEVT_MENU, &CWndMainToolbar::OnCommand, this);
    Bind(wxEVT_PAINT, &CWndMainToolbar::OnPaint, this);

    CIImageRGBA strip, separatorStrip;
    if (!LoadPngResource("BTNS_MAIN_TOOLBAR", strip) || !LoadPngResource("BTNS_MAIN_TOOLBAR_SEP", separatorStrip))
        return false;
    // Buttons go left to right, each starting after the previous one's reported width plus the
    // gap; e.g. a left edge of 4, a first button 40 wide and a gap of 2 put the second button at
    // 46.
    int x = kMainToolbarLeft;
    for (const CMainToolbarEntry& entry : GetMainToolbarEntries()) {
        CToolbarButtonImageSpec spec;
        spec.cellWidth = entry.separator ? kMainToolbarSepWidth : kMainToolbarCell;
        spec.cellHeight = kMainToolbarCell;
        // Separators take their narrower cells from their own strip, but both strips use the same
        // hot and pressed cell indexes.
        spec.strip = entry.separator ? &separatorStrip : &strip;
        spec.iconCell = entry.cell;
        spec.hotCell = kMainToolbarHotCell;
        spec.pressedCell = kMainToolbarPressedCell;
        // The button images are composed over the bar's own menu colour, so they match what
        // OnPaint clears to.
        spec.background = ToColorRGBA(m_background);
        int width = 0;
        // An entry whose image cannot be composed keeps its place but gets no window.
        CDibButton* button = CreateToolbarButton(this, wxPoint(x, kMainToolbarTop), entry.commandId, spec, width);
        if (button && !entry.separator) SetButtonToolTip(*button);
        // Null pointers are stored too, so m_buttons stays one-to-one with the layout entries in
        // their order.
        m_buttons.push_back(button);
        x += width + kMainToolbarGap;
    }
    wxToolTip::Enable(true);
    return true;
}

void CWndMainToolbar::ForwardToParent(unsigned commandId) { PostCommand(m_parent, commandId); }

// Always returns 0; its only effect is the change to the button states.
int CWndMainToolbar::OnIdleUpdateCmdUI() {
    UpdateButtonStates(m_buttons);
    return 0;
}

void CWndMainToolbar::OnIdle(wxIdleEvent& event) {
    OnIdleUpdateCmdUI();
    // Skipped so that other idle handlers of the window still run.
    event.Skip();
}

// The event id is forwarded unchanged as the command id.
void CWndMainToolbar::OnCommand(wxCommandEvent& event) { ForwardToParent(static_cast<unsigned>(event.GetId())); }

void CWndMainToolbar::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(m_background));
    dc.Clear();
}
