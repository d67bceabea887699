/*
 * Places the workspace children at fixed pixel offsets inside the splitter's panes; only the tab
 * size comes from outside.
 */
#include "workspace/WorkspaceGeometry.h"

CWorkspaceLayout ComputeWorkspaceLayout(const CRect& pane1, const CRect& pane2, CSize tabCell) {
    CWorkspaceLayout layout;
    // Both tabs sit 22 pixels above the left pane's bottom, side by side from 4 pixels in, each
    // one tab cell wide.
    const int tabTop = pane1.bottom - 22;
    layout.contentTab = CRect{pane1.left + 4, tabTop, pane1.left + 4 + tabCell.cx, tabTop + tabCell.cy};
    layout.layoutTab = CRect{layout.contentTab.right, tabTop, layout.contentTab.right + tabCell.cx, tabTop + tabCell.cy};
    layout.tree = CRect{pane1.left, pane1.top + 37, pane1.right - 1, pane1.bottom - 25};
    layout.toolStrip = CRect{pane1.left, pane1.top, pane1.right, layout.tree.top - 1};
    layout.tabStrip = CRect{pane1.left, pane1.bottom - 25, pane1.right, pane1.bottom};
    layout.toolbar = CRect{pane1.left + 2, pane1.top + 2, pane1.left + 98, pane1.top + 34};
    layout.view = CRect{pane2.left + 2, pane2.top + 1, pane2.right, pane2.bottom};
    return layout;
}
