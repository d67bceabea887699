#pragma once
// A walk over a subtree of the content tree in pre-order (a node, then its children in order)
// with an explicit stack: projects can nest deeply.
#include <vector>

#include "projectdb/CCDBBase.h"

template <class Node, class Visit>
void ForEachContentNode(Node& top, Visit visit) {
    std::vector<Node*> stack{&top};
    while (!stack.empty()) {
        Node* node = stack.back();
        stack.pop_back();
        visit(*node);
        for (int i = node->GetChildCount() - 1; i >= 0; --i) stack.push_back(node->GetChild(i));
    }
}
