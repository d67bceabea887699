// The repairs after a parse: the editor keeps neither a paragraph (or heading) that holds a block
// nor an empty one. Both walk the tree with explicit stacks.
#include <algorithm>
#include <iterator>
#include <vector>

#include "render/markup/XValidator.h"

namespace {

bool IsPara(const CString& name)
{
    const std::string& n = name.str();
    return n == "p" || (n.size() == 2 && n[0] == 'h' && n[1] >= '1' && n[1] <= '6');
}

// A paragraph is split around these; a list goes out whole, so a repair never takes a list apart
// around a paragraph inside one of its items.
bool IsBlock(const CString& name)
{
    return IsPara(name) || name == "table" || name == "hr" || name == "ul" || name == "ol" || name == "dl";
}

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

bool IsParaHoldingBlock(const CXBase* node)
{
    const CXTag* tag = node->AsTag();
    return tag && IsPara(tag->GetName()) && HoldsBlock(tag);
}

// Beyond this depth below a paragraph, an element cut by a block is not copied into the pieces
// after the block (content there lands in the deepest copy): pieces stay small however deeply
// a crafted page nests blocks in inline elements.
constexpr size_t kCopiedDepth = 64;

// Splits `para` around every block below it that is not itself inside a block, in document
// order: copies of `para` holding the content before the first block, between the blocks, and
// after the last, with the blocks between them. Splitting around one block at a time, each time
// copying what follows, gives the same pieces; this does it in one pass. An element around a
// block is copied into the piece where it starts, and into a later piece only when content
// lands inside it there, so nested blocks do not leave a trail of empty copies behind them;
// texts, elements without content and blocks are moved.
std::vector<CXBase*> SplitAroundBlocks(CXTag* para)
{
    struct Level {
        CXTag* original;
        size_t next;
        size_t piece;  // the number of the piece where the element starts
    };
    std::vector<CXBase*> pieces;
    std::vector<CXTag*> originals{para};
    std::vector<Level> walk{{para, 0, 0}};
    size_t pieceNumber = 0;
    CXTag* piece = ShallowClone(para);
    // For each level of the walk as far as the current piece has reached it: the element that
    // takes content of that level (its copy, or the copy of an ancestor at a cut-off depth).
    std::vector<CXTag*> copies{piece};
    auto inside = [&]() {
        while (copies.size() < walk.size()) {
            const Level& level = walk[copies.size()];
            if (copies.size() >= kCopiedDepth && level.piece != pieceNumber)
                copies.push_back(copies.back());
            else
                copies.push_back(static_cast<CXTag*>(copies.back()->AddChild(ShallowClone(level.original))));
        }
        return copies.back();
    };
    while (!walk.empty()) {
        Level& level = walk.back();
        if (level.next >= level.original->Children().size()) {
            walk.pop_back();
            if (copies.size() > walk.size())
                copies.pop_back();
            continue;
        }
        CXBase* child = level.original->Children()[level.next++];
        CXTag* childTag = child->AsTag();
        if (childTag && IsBlock(childTag->GetName())) {
            pieces.push_back(piece);
            pieces.push_back(childTag);
            piece = ShallowClone(para);
            ++pieceNumber;
            copies.assign(1, piece);
        } else if (!childTag || childTag->Children().empty()) {
            inside()->AddChild(child);
        } else {
            // Where its parent has a copy, an element is copied as it starts, even when only
            // blocks follow inside it; otherwise only when content lands inside it.
            if (copies.size() == walk.size())
                copies.push_back(static_cast<CXTag*>(copies.back()->AddChild(ShallowClone(childTag))));
            originals.push_back(childTag);
            walk.push_back({childTag, 0, pieceNumber});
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
        std::vector<CXBase*>& children = x->Children();
        auto first = std::find_if(children.begin(), children.end(), IsParaHoldingBlock);
        if (first != children.end()) {
            // One rebuild of the children from the first paragraph to split: each such paragraph
            // gives way to its pieces, and a block among them that is a paragraph holding more
            // blocks is split in turn.
            std::vector<CXBase*> rebuilt(children.begin(), first);
            std::vector<CXBase*> work(children.rbegin(), std::make_reverse_iterator(first));
            while (!work.empty()) {
                CXBase* node = work.back();
                work.pop_back();
                if (!IsParaHoldingBlock(node)) {
                    rebuilt.push_back(node);
                    continue;
                }
                std::vector<CXBase*> pieces = SplitAroundBlocks(node->AsTag());
                work.insert(work.end(), pieces.rbegin(), pieces.rend());
            }
            children.swap(rebuilt);
        }
        for (size_t i = children.size(); i-- > 0;)
            if (CXTag* child = children[i]->AsTag())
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
