#pragma once
// The two-pane split of the workspace and the editing views, apart from their windows: where the
// panes and the bar lie, how a drag of the bar moves it and how a click on it collapses the sized
// pane and brings it back. The window passes its pane area and its mouse events here, then places
// its children into the panes.
//
// The rule that matters: a drag never makes the sized pane narrower than the collapsed position
// nor leaves the other pane less than the bar's width.
#include "platform/Geometry.h"

class CSplitterGeometry {
public:
    enum Orientation { kSinglePane = 0, kLeftSized = 1, kRightSized = 2 };

    explicit CSplitterGeometry(int orientation = kLeftSized) : m_orientation(orientation) {}

    // The position is first kept within [0, area width]; then both panes are computed.
    void Recalc(const CRect& area);
    // From pane 1's right edge to pane 2's left edge, over pane 2's height.
    CRect GetBarRect() const;

    // Left button down at the point: true when it starts a drag of the bar (the window captures the
    // mouse).
    bool OnButtonDown(CPoint point);
    // A move while dragging: true when the position changed and the panes must be laid out again.
    bool OnMouseMove(CPoint point, const CRect& area);
    // Button up: true when a drag ended (release the capture and lay out again). A click that did
    // not move toggles between the collapsed and the remembered position.
    bool OnButtonUp(const CRect& area);
    // The mouse was taken away during a drag: the bar stays where it was dragged, no toggle.
    void CancelDrag() { m_dragging = false; }
    // A size change is taken only when the new width or height exceeds 32 pixels.
    static bool AcceptsSize(int width, int height) { return width > 32 || height > 32; }

    bool IsDragging() const { return m_dragging; }
    // The bar can be dragged (not in single-pane mode) and the point lies on it.
    bool IsOnBar(CPoint point) const;

    int m_orientation;
    int m_headerHeight = 0;
    CRect m_pane1;
    CRect m_pane2;
    int m_position = 200;
    int m_collapsedPosition = 0;
    int m_rememberedPosition = 0;
    int m_barWidth = 4;

private:
    bool m_moved = false;
    bool m_dragging = false;
    CPoint m_dragStart;
    int m_dragStartPosition = 0;
};
