#pragma once
// The walk every conversion pass shares: an element is handled before its children, and the
// pass may ask for the element to be replaced by its children (which are then handled in its
// place) or to go with its content. Iterative, so a deeply nested page cannot exhaust the stack.
#include <vector>

#include "platform/CString.h"
#include "render/markup/XTree.h"

namespace re {

enum class Visit {
    kKeep,    // walk on into the element's children
    kUnwrap,  // the element's children take its place and are handled next
    kDelete,  // the element goes with everything inside it
};

// Handles `top` and every element below it in document order. What the visit asks for `top`
// itself is returned and left to the caller, which holds its parent.
template <typename Visitor>
Visit WalkConversion(CXTag* top, Visitor&& visit)
{
    Visit first = visit(top);
    if (first != Visit::kKeep)
        return first;
    struct Frame {
        CXTag* tag;
        int next;
    };
    std::vector<Frame> stack{{top, 0}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next >= frame.tag->GetChildCount()) {
            stack.pop_back();
            continue;
        }
        CXTag* owner = frame.tag;
        CXTag* child = owner->GetChild(frame.next)->AsTag();
        if (!child) {
            ++frame.next;
            continue;
        }
        switch (visit(child)) {
        case Visit::kUnwrap:
            owner->UnwrapChild(child);  // the same position is looked at again
            break;
        case Visit::kDelete:
            owner->RemoveChild(child);
            break;
        case Visit::kKeep:
            ++frame.next;
            stack.push_back({child, 0});  // invalidates `frame`
            break;
        }
    }
    return Visit::kKeep;
}

}  // namespace re
