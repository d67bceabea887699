#pragma once
// The walk every conversion pass shares: an element is handled before its children, and the
// pass may ask for the element to be replaced by its children (which are then handled in its
// place) or to go with its content. Iterative, so a deeply nested page cannot exhaust the stack,
// and linear however many siblings go: each list of children is rebuilt at most once.
#include <iterator>
#include <type_traits>
#include <vector>

#include "platform/CString.h"
#include "render/markup/XTree.h"

namespace re {

enum class Visit {
    kKeep,    // walk on into the element's children
    kUnwrap,  // the element's children take its place and are handled next
    kLift,    // the element's children take its place and are passed over
    kDelete,  // the element goes with everything inside it
};

// Handles `top` and every element below it in document order. The visitor is called with the
// element, or with the element and its parent (null for `top`). What the visit asks for `top`
// itself is returned and left to the caller, which holds its parent.
//
// While no child of an element has gone, its list is walked in place and the tree stays whole.
// From the first child that goes, the list is rebuilt as the walk passes: it holds the children
// already handled and the one being handled, and the rest wait on the side until their turn.
template <typename Visitor>
Visit WalkConversion(CXTag* top, Visitor&& visit)
{
    auto ask = [&](CXTag* tag, CXTag* parent) {
        if constexpr (std::is_invocable_v<Visitor, CXTag*, CXTag*>)
            return visit(tag, parent);
        else
            return visit(tag);
    };
    Visit first = ask(top, nullptr);
    if (first != Visit::kKeep)
        return first;
    struct Frame {
        CXTag* tag;
        size_t next = 0;                // while walked in place: the position of the next child
        bool rebuilding = false;
        std::vector<CXBase*> waiting;  // while rebuilt: the children still to come, last first
    };
    std::vector<Frame> stack;
    stack.push_back({top});
    while (!stack.empty()) {
        Frame& frame = stack.back();
        CXTag* owner = frame.tag;
        std::vector<CXBase*>& children = owner->Children();
        CXBase* node = nullptr;
        if (!frame.rebuilding) {
            if (frame.next >= children.size()) {
                stack.pop_back();
                continue;
            }
            node = children[frame.next++];
        } else {
            if (frame.waiting.empty()) {
                stack.pop_back();
                continue;
            }
            node = frame.waiting.back();
            frame.waiting.pop_back();
            children.push_back(node);
        }
        CXTag* child = node->AsTag();
        if (!child)
            continue;
        Visit verdict = ask(child, owner);
        if (verdict == Visit::kKeep) {
            stack.push_back({child});  // invalidates `frame`
            continue;
        }
        if (!frame.rebuilding) {
            // The child at next - 1 is the last one kept in place; the rest wait.
            frame.waiting.assign(children.rbegin(), std::make_reverse_iterator(children.begin() + static_cast<long>(frame.next)));
            children.resize(frame.next);
            frame.rebuilding = true;
        }
        children.pop_back();  // the child itself
        std::vector<CXBase*>& moved = child->Children();
        if (verdict == Visit::kUnwrap)
            frame.waiting.insert(frame.waiting.end(), moved.rbegin(), moved.rend());
        else if (verdict == Visit::kLift)
            children.insert(children.end(), moved.begin(), moved.end());
        if (verdict != Visit::kDelete)
            moved.clear();
        delete child;  // what it still holds goes with it, without recursion
    }
    return Visit::kKeep;
}

}  // namespace re
