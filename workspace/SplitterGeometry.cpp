/*
 * Computes the two pane rectangles and the bar between them from one position, and turns mouse
 * events into changes of that position. OnButtonDown starts a drag only on the bar, OnMouseMove
 * sets the position relative to where the drag began, and OnButtonUp ends the drag. Every change
 * is followed by Recalc.
 */
#include "workspace/SplitterGeometry.h"

void CSplitterGeometry::Recalc(const CRect& area) {
    const int width = area.Width();
    if (m_position < 0) m_position = 0;
    if (m_position >= width) m_position = width;
    switch (m_orientation) {
    case kLeftSized:
        m_pane1 = area;
        m_pane1.right = area.left + m_position;
        m_pane2 = area;
        m_pane2.left = m_pane1.right + m_barWidth;
        break;
    case kRightSized:
        m_pane1 = area;
        // Here the position is pane 2's width: with right 600, bar 4 and position 200, pane 1 ends
        // at 396 and pane 2 spans 400 to 600.
        m_pane1.right = area.right - (m_barWidth + m_position);
        m_pane2 = area;
        m_pane2.left = m_pane1.right + m_barWidth;
        break;
    default:
        m_pane1 = area;
        m_pane2 = CRect{};
        break;
    }
}

CRect CSplitterGeometry::GetBarRect() const { return CRect{m_pane1.right, m_pane2.top, m_pane2.left, m_pane2.bottom}; }

bool CSplitterGeometry::IsOnBar(CPoint point) const {
    return m_orientation != kSinglePane && GetBarRect().PtInRect(point);
}

bool CSplitterGeometry::OnButtonDown(CPoint point) {
    if (!IsOnBar(point)) return false;
    m_dragging = true;
    m_dragStart = point;
    m_dragStartPosition = m_position;
    if (m_position > m_collapsedPosition) m_rememberedPosition = m_position;
    m_moved = false;
    return true;
}

bool CSplitterGeometry::OnMouseMove(CPoint point, const CRect& area) {
    if (!m_dragging) return false;
    m_moved = true;
    int position = m_orientation == kRightSized ? m_dragStartPosition + (m_dragStart.x - point.x)
                                                : m_dragStartPosition + (point.x - m_dragStart.x);
    if (position < m_collapsedPosition) position = m_collapsedPosition;
    const int limit = area.Width() - m_barWidth;
    if (position >= limit) position = limit;
    m_position = position;
    Recalc(area);
    return true;
}

bool CSplitterGeometry::OnButtonUp(const CRect& area) {
    if (!m_dragging) return false;
    m_dragging = false;
    // A click without movement toggles. The remembered position is updated only at button down
    // while above the collapsed one, so it holds the last open width.
    if (!m_moved) m_position = m_position == m_collapsedPosition ? m_rememberedPosition : m_collapsedPosition;
    Recalc(area);
    return true;
}
