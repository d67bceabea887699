/*
 * Runs the two-pane splitter window by handing size and mouse events to the CSplitterGeometry
 * member, which holds the bar position and the drag state. After each change that moves the bar,
 * it has the derived view place its children through LayoutPanes and then repaints. Painting
 * clears the background, draws the bar in the menu colour unless the geometry is single-pane, and
 * then calls PaintView for the derived view's own strips and frames. The pane area always begins
 * below the geometry's header height. Create must run first, because it binds every handler.
 */
#include "workspace/ui/CViewSplitterBase2.h"

#include <wx/dcclient.h>

#include "app/ui/ShellColors.h"

CViewSplitterBase2::CViewSplitterBase2(int orientation) : m_splitter(orientation) {}

// A window destroyed in the middle of a drag gives the mouse capture back.
CViewSplitterBase2::~CViewSplitterBase2() {
    if (HasCapture()) ReleaseMouse();
}

bool CViewSplitterBase2::Create(wxWindow* parent, int id, const wxPoint& position, const wxSize& size, long style) {
    // The paint background style is set before the native window is created, as wxWidgets expects
    // for wxBG_STYLE_PAINT. wxCLIP_CHILDREN keeps this window's painting off its child windows.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxWindow::Create(parent, id, position, size, style | wxCLIP_CHILDREN | wxFULL_REPAINT_ON_RESIZE))
        return false;
    Bind(wxEVT_PAINT, &CViewSplitterBase2::OnPaint, this);
    Bind(wxEVT_SIZE, &CViewSplitterBase2::OnSize, this);
    Bind(wxEVT_SET_CURSOR, &CViewSplitterBase2::OnSetCursor, this);
    Bind(wxEVT_LEFT_DOWN, &CViewSplitterBase2::OnLeftDown, this);
    Bind(wxEVT_MOTION, &CViewSplitterBase2::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &CViewSplitterBase2::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CViewSplitterBase2::OnCaptureLost, this);
    return true;
}

CRect CViewSplitterBase2::GetPaneArea() const {
    const wxSize client = GetClientSize();
    return CRect{0, m_splitter.m_headerHeight, client.x, client.y};
}

void CViewSplitterBase2::RecalcLayout() {
    m_splitter.Recalc(GetPaneArea());
    LayoutPanes();
}

void CViewSplitterBase2::Relayout() {
    RecalcLayout();
    Refresh();
    Update();
}

void CViewSplitterBase2::PaintView(wxDC&) {}

void CViewSplitterBase2::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    if (m_splitter.m_orientation != CSplitterGeometry::kSinglePane) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(GetMenuColor()));
        dc.DrawRectangle(ToWxRect(m_splitter.GetBarRect()));
    }
    PaintView(dc);
}

void CViewSplitterBase2::OnSize(wxSizeEvent& event) {
    // Skip lets the size event go on to other handlers as well.
    event.Skip();
    const wxSize size = event.GetSize();
    // A minimised or collapsing parent leaves the panes as they were.
    if (CSplitterGeometry::AcceptsSize(size.x, size.y)) Relayout();
}

void CViewSplitterBase2::OnSetCursor(wxSetCursorEvent& event) {
    if (m_splitter.IsOnBar(CPoint{event.GetX(), event.GetY()}) || m_splitter.IsDragging())
        event.SetCursor(wxCursor(wxCURSOR_SIZEWE));
    else
        event.Skip();
}

void CViewSplitterBase2::OnLeftDown(wxMouseEvent& event) {
    // The mouse is captured only when the geometry takes the press as the start of a drag. Moves
    // outside the window then still reach the drag.
    if (m_splitter.OnButtonDown(CPoint{event.GetX(), event.GetY()}) && !HasCapture()) CaptureMouse();
    event.Skip();
}

void CViewSplitterBase2::OnMotion(wxMouseEvent& event) {
    // The panes are placed again and repainted only when the move changed the geometry, so plain
    // hovering costs nothing.
    if (m_splitter.OnMouseMove(CPoint{event.GetX(), event.GetY()}, GetPaneArea())) {
        LayoutPanes();
        Refresh();
        Update();
    }
    event.Skip();
}

void CViewSplitterBase2::OnLeftUp(wxMouseEvent& event) {
    if (m_splitter.IsDragging()) {
        // The capture is released before the geometry finishes the drag and the panes are placed
        // for the last time.
        if (HasCapture()) ReleaseMouse();
        m_splitter.OnButtonUp(GetPaneArea());
        LayoutPanes();
        Refresh();
        Update();
    }
    event.Skip();
}

void CViewSplitterBase2::OnCaptureLost(wxMouseCaptureLostEvent&) {
    // Another window took the mouse: the drag ends where it is, without the click's toggle.
    m_splitter.CancelDrag();
}
