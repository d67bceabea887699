#pragma once
// The content tree's rules apart from its window: the icon of a node, which drops are allowed and
// where they put the node, and which labels may be edited.
#include "platform/CString.h"

class CCDBBase;
class CCDBProject;

// Icons of the tree's picture strip: 0 the root and every node that is not a document, 1 a
// document, 9 the start document, 17 a disabled document, 25 a disabled start document.
int GetContentNodeImage(const CCDBProject* project, const CCDBBase& node);

// What a drag over (or a drop on) a hovered node would do.
struct CContentDrop {
    enum class Effect { kNone, kMove, kCopy };
    Effect effect = Effect::kNone;
    CCDBBase* target = nullptr;  // the new parent
    int index = -1;              // before this child of the target; -1 last
    bool insertBefore = false;   // Shift: the node goes before the hovered one, in its parent
};

// Ctrl copies, no Ctrl moves. With Shift the hovered node's parent becomes the target and the node
// goes before the hovered one. Refused: no source or target, the same node, and a move into the
// source's own subtree (a copy there is allowed).
CContentDrop EvaluateContentDrop(CCDBBase& root, CCDBBase* source, CCDBBase* hovered, bool ctrl, bool shift);

// Only documents have editable labels.
bool CanEditContentLabel(const CCDBBase* node);
