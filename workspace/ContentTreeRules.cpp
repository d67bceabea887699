/*
 * Decides a content node's icon, whether and where a dragged node may land, and whether its label
 * may be edited, all without changing the tree.
 */
#include "workspace/ContentTreeRules.h"

#include "projectdb/CCDBProject.h"

int GetContentNodeImage(const CCDBProject* project, const CCDBBase& node) {
    if (!node.IsDocument()) return 0;
    // Without a project, no node counts as the start page.
    const bool start = project && project->IsStartPage(node);
    if (node.IsEnabled()) return start ? 9 : 1;
    return start ? 25 : 17;
}

CContentDrop EvaluateContentDrop(CCDBBase& root, CCDBBase* source, CCDBBase* hovered, bool ctrl, bool shift) {
    CContentDrop drop;
    if (!source || !hovered) return drop;
    CCDBBase* target = hovered;
    if (shift) {
        CCDBBase* parent = root.FindParentOf(hovered);
        const int position = parent ? parent->IndexOfChild(hovered) : -1;
        // The root has no parent, so Shift over the root keeps the hovered node as the target, and
        // the node is added last.
        if (position >= 0) {
            target = parent;
            drop.index = position;
            drop.insertBefore = true;
        }
    }
    // Returning a new CContentDrop also discards the index set for Shift.
    if (source == target || (!ctrl && source->IsAncestorOf(target))) return CContentDrop{};
    drop.target = target;
    drop.effect = ctrl ? CContentDrop::Effect::kCopy : CContentDrop::Effect::kMove;
    return drop;
}

bool CanEditContentLabel(const CCDBBase* node) { return node && node->IsDocument(); }
