// The repairs after a parse: the editor keeps neither a paragraph (or heading) that holds a block
// nor an empty one. Both walk the tree with explicit stacks.
#include <algorithm>
#include <memory>

#include "render/markup/XValidator.h"

namespace {

bool IsPara(const CString& name)
{
    const std::string& n = name.str();
    return n == "p" || (n.size() == 2 && n[0] == 'h' && n[1] >= '1' && n[1] <= '6');
}

bool IsBlock(const CString& name) { return IsPara(name) || name == "table" || name == "hr"; }

CXTag* ShallowClone(const CXTag* tag) { return static_cast<CXTag*>(tag->Clone(false)); }

// Whether a block element stands anywhere below `para`.
bool HoldsBlock(const CXTag* para)
{
    std::vector<const CXTag*> pending{para};
    while (!pending.empty()) {
        const CXTag* tag = pending.back();
        pending.pop_back();
        for (const CXBase* child : tag->Children()) {
            const CXTag* childTag = child->AsTag();
            if (!childTag)
                continue;
            if (IsBlock(childTag->GetName()))
                return true;
            pending.push_back(childTag);
        }
    }
    return false;
}

// Splits `para` around every block below it that is not itself inside a block, in document
// order: copies of `para` holding the content before the first block, between the blocks, and
// after the last, with the blocks between them. Splitting around one block at a time, each time
// copying what follows, gives the same pieces; this does it in one pass, so a paragraph with many
// blocks costs no more than its size. The elements around a block are copied into the pieces on
// both sides of it (empty copies included); texts and blocks are moved.
std::vector<CXBase*> SplitAroundBlocks(CXTag* para)
{
    std::vector<CXBase*> pieces;
    std::vector<CXTag*> originals{para};
    std::vector<std::pair<CXTag*, size_t>> walk{{para, 0}};
    CXTag* piece = ShallowClone(para);
    std::vector<CXTag*> copies{piece};  // the copy of each element on the walk, in the piece
    while (!walk.empty()) {
        auto& [tag, next] = walk.back();
        if (next >= tag->Children().size()) {
            walk.pop_back();
            copies.pop_back();
            continue;
        }
        CXBase* child = tag->Children()[next++];
        CXTag* childTag = child->AsTag();
        if (!childTag) {
            copies.back()->AddChild(child);
        } else if (IsBlock(childTag->GetName())) {
            pieces.push_back(piece);
            pieces.push_back(childTag);
            piece = ShallowClone(para);
            copies.assign(1, piece);
            for (size_t level = 1; level < walk.size(); ++level)
                copies.push_back(static_cast<CXTag*>(copies.back()->AddChild(ShallowClone(walk[level].first))));
        } else {
            copies.push_back(static_cast<CXTag*>(copies.back()->AddChild(ShallowClone(childTag))));
            originals.push_back(childTag);
            walk.push_back({childTag, 0});
        }
    }
    pieces.push_back(piece);
    // Every child of the originals now lives in a piece, or is itself an original.
    for (CXTag* original : originals)
        original->ClearChildren();
    for (CXTag* original : originals)
        delete original;
    return pieces;
}

}  // namespace

void RepairBlocks(CXTag& top)
{
    std::vector<CXTag*> pending{&top};
    while (!pending.empty()) {
        CXTag* x = pending.back();
        pending.pop_back();
        // The pieces between the blocks hold no block; the blocks are scanned in turn.
        for (size_t i = 0; i < x->Children().size(); ++i) {
            CXTag* child = x->Children()[i]->AsTag();
            if (!child || !IsPara(child->GetName()) || !HoldsBlock(child))
                continue;
            std::vector<CXBase*> pieces = SplitAroundBlocks(child);
            auto& siblings = x->Children();
            siblings[i] = pieces.front();
            siblings.insert(siblings.begin() + static_cast<long>(i) + 1, pieces.begin() + 1, pieces.end());
            // Child i + 1 is the first block, which may be a paragraph holding more.
        }
        for (size_t i = x->Children().size(); i-- > 0;)
            if (CXTag* child = x->Children()[i]->AsTag())
                pending.push_back(child);
    }
}

void RemoveEmptyBlocks(CXTag& top)
{
    std::vector<CXTag*> pending{&top};
    while (!pending.empty()) {
        CXTag* x = pending.back();
        pending.pop_back();
        std::erase_if(x->Children(), [](CXBase* node) {
            CXTag* tag = node->AsTag();
            if (!tag || !IsPara(tag->GetName()) || tag->GetChildCount() != 0)
                return false;
            delete tag;
            return true;
        });
        for (CXBase* node : x->Children())
            if (CXTag* tag = node->AsTag())
                pending.push_back(tag);
    }
}
