#pragma once
// Where the workspace puts its children inside the two panes of its splitter: the tool strip with
// the small toolbar at the top of the left pane, the tree (or the layout list) below it, the tab
// strip with the two tabs at the bottom, and the page view in the right pane.
#include "platform/Geometry.h"

struct CWorkspaceLayout {
    CRect contentTab;
    CRect layoutTab;
    CRect tree;       // the content tree and the layout list share it
    CRect toolStrip;  // 36 pixels high above the tree
    CRect tabStrip;
    CRect toolbar;    // the small toolbar inside the tool strip
    CRect view;       // the document view and the layout view share it
};

// `tabCell` is the size of one cell of the tab pictures.
CWorkspaceLayout ComputeWorkspaceLayout(const CRect& pane1, const CRect& pane2, CSize tabCell);
