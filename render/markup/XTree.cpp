/*
 * A markup node tree: CXText holds text, and CXTag owns its attributes and child nodes through raw
 * pointers and deletes them. Deleting, writing, cloning, searching and dumping all walk the tree
 * with explicit stacks, so deep nesting does not deepen the call stack. The Remove methods delete
 * what they take out, while the Detach methods hand ownership to the caller. A tag with an empty
 * name is a container: its children are written without any tag around them.
 */
#include "render/markup/XTree.h"

#include <algorithm>
#include <utility>

// A plain node writes nothing and reports success; its Clone copies only its kind.
bool CXBase::Write(CString&) const { return true; }
bool CXBase::Contains(const CXBase*) const { return false; }
CXBase* CXBase::Clone(bool) const { return new CXBase(m_kind); }
void CXBase::Dump(CString&, bool, const CString&) const {}

bool CXText::Write(CString& out) const
{
    out += m_text;
    return true;
}

CXBase* CXText::Clone(bool) const { return new CXText(m_text); }

void CXText::Dump(CString& out, bool, const CString& indent) const
{
    // Shows at most 10 bytes of the text. CR and LF are shown as \r and \n so each text node takes
    // one line.
    CString shown = m_text.GetLength() > 10 ? m_text.Left(10) : m_text;
    CString line = indent + "\"" + shown + "\"";
    line.Replace("\r", "\\r");
    line.Replace("\n", "\\n");
    out += line;
    out += '\n';
}

// Children are deleted through DeleteChildren, which does not recurse.
CXTag::~CXTag()
{
    DeleteAttributes();
    DeleteChildren();
}

// The tag takes ownership of the node; the node is returned so callers can use the added child
// directly.
CXBase* CXTag::AddChild(CXBase* node)
{
    m_children.push_back(node);
    return node;
}

CXAttribute* CXTag::AddAttribute(CXAttribute* attribute)
{
    m_attributes.push_back(attribute);
    return attribute;
}

void CXTag::DeleteAttributes()
{
    for (CXAttribute* attribute : m_attributes)
        delete attribute;
    m_attributes.clear();
}

void CXTag::DeleteChildren()
{
    // Children of children are taken over before each delete, so no destructor recurses.
    std::vector<CXBase*> pending;
    // The swap leaves this tag with no children before any of them is deleted.
    pending.swap(m_children);
    while (!pending.empty()) {
        CXBase* node = pending.back();
        pending.pop_back();
        if (CXTag* tag = node->AsTag()) {
            // Grandchildren move into pending and the child's list is cleared before the delete,
            // so the child's destructor finds nothing left to delete.
            pending.insert(pending.end(), tag->m_children.begin(), tag->m_children.end());
            tag->m_children.clear();
        }
        delete node;
    }
}

int CXTag::IndexOfChild(const CXBase* node) const
{
    // Compares pointers and finds the first occurrence; -1 means the node is not a direct child.
    auto it = std::find(m_children.begin(), m_children.end(), node);
    return it == m_children.end() ? -1 : static_cast<int>(it - m_children.begin());
}

// When child is not a direct child, the result is false and node is not taken over, so the caller
// still owns it.
bool CXTag::InsertBefore(const CXBase* child, CXBase* node)
{
    int index = IndexOfChild(child);
    if (index < 0)
        return false;
    m_children.insert(m_children.begin() + index, node);
    return true;
}

bool CXTag::RemoveChild(CXBase* node)
{
    int index = IndexOfChild(node);
    if (index < 0)
        return false;
    m_children.erase(m_children.begin() + index);
    // The local holder takes the node, and the holder's destructor deletes it through
    // DeleteChildren when the method returns.
    CXTag holder;
    holder.m_children.push_back(node);  // deleted without recursion by the holder
    return true;
}

bool CXTag::UnwrapChild(CXBase* node)
{
    int index = IndexOfChild(node);
    if (index < 0)
        return false;
    // The node's children move into its place, in order, and the emptied node is deleted along
    // with its attributes. For example, [a, X(b, c), d] becomes [a, b, c, d].
    std::vector<CXBase*> moved;
    if (CXTag* tag = node->AsTag())
        moved.swap(tag->m_children);
    m_children.erase(m_children.begin() + index);
    m_children.insert(m_children.begin() + index, moved.begin(), moved.end());
    delete node;
    return true;
}

bool CXTag::HasChild(const CXBase* node) const { return IndexOfChild(node) >= 0; }

namespace {

// Visits every node below `top` (not `top` itself) in document order.
template <typename Tag, typename Visit>
void ForEachDescendant(Tag* top, Visit&& visit)
{
    // Each stack entry is a tag and the index of its next child. A child is visited before its own
    // children, which gives document order; a visit that returns false ends the whole walk.
    std::vector<std::pair<Tag*, size_t>> stack{{top, 0}};
    while (!stack.empty()) {
        auto& [tag, next] = stack.back();
        if (next >= tag->Children().size()) {
            stack.pop_back();
            continue;
        }
        auto* child = tag->Children()[next++];
        if (!visit(child))
            return;
        if (auto* childTag = child->AsTag())
            stack.push_back({childTag, 0});
    }
}

}  // namespace

void CXTag::ReplaceInTexts(const CString& from, const CString& to)
{
    // An empty pattern is ignored, and the tree is left as it is.
    if (from.IsEmpty())
        return;
    ForEachDescendant(this, [&](CXBase* node) {
        if (!node->IsTag())
            static_cast<CXText*>(node)->Text().Replace(from, to);
        return true;
    });
}

CXTag* CXTag::FindTag(const CString& name)
{
    // This tag itself is checked first; after that the first match in document order is returned.
    // Names are compared exactly.
    if (m_name == name)
        return this;
    CXTag* found = nullptr;
    ForEachDescendant(this, [&](CXBase* node) {
        CXTag* tag = node->AsTag();
        if (tag && tag->m_name == name) {
            found = tag;
            return false;
        }
        return true;
    });
    return found;
}

void CXTag::FindChildTags(const CString& name, std::vector<CXTag*>& out) const
{
    // Looks only at direct children, and clears out first.
    out.clear();
    for (CXBase* child : m_children) {
        CXTag* tag = child->AsTag();
        if (tag && tag->m_name == name)
            out.push_back(tag);
    }
}

CXAttribute* CXTag::FindAttribute(const CString& name) const
{
    for (CXAttribute* attribute : m_attributes)
        if (attribute->GetName() == name)
            return attribute;
    return nullptr;
}

CString CXTag::GetAttribute(const CString& name) const
{
    CXAttribute* attribute = FindAttribute(name);
    return attribute ? attribute->GetValue() : CString();
}

// An existing attribute is changed in place and keeps its position; a new one is appended last.
CXAttribute* CXTag::SetAttribute(const CString& name, const CString& value)
{
    if (CXAttribute* attribute = FindAttribute(name)) {
        attribute->SetValue(value);
        return attribute;
    }
    return AddAttribute(new CXAttribute(name, value));
}

int CXTag::IndexOfAttribute(const CXAttribute* attribute) const
{
    auto it = std::find(m_attributes.begin(), m_attributes.end(), attribute);
    return it == m_attributes.end() ? -1 : static_cast<int>(it - m_attributes.begin());
}

bool CXTag::RemoveAttribute(CXAttribute* attribute)
{
    return RemoveAttributeAt(IndexOfAttribute(attribute));
}

bool CXTag::RemoveAttributeAt(int i)
{
    // Any index out of range, including the -1 from IndexOfAttribute, gives false, so
    // RemoveAttribute does nothing for an attribute this tag does not hold.
    if (i < 0 || i >= GetAttributeCount())
        return false;
    delete m_attributes[static_cast<size_t>(i)];
    m_attributes.erase(m_attributes.begin() + i);
    return true;
}

bool CXTag::DetachAttribute(CXAttribute* attribute)
{
    int index = IndexOfAttribute(attribute);
    if (index < 0)
        return false;
    // Nothing is deleted here; the caller now owns the attribute.
    m_attributes.erase(m_attributes.begin() + index);
    return true;
}

CXBase* CXTag::DetachChildAt(int i)
{
    // A bad index gives null; otherwise the caller owns the returned node.
    if (i < 0 || i >= GetChildCount())
        return nullptr;
    CXBase* node = m_children[static_cast<size_t>(i)];
    m_children.erase(m_children.begin() + i);
    return node;
}

bool CXTag::DetachChild(CXBase* node) { return DetachChildAt(IndexOfChild(node)) != nullptr; }

CXTag* CXTag::FindParent(const CXBase* node)
{
    // Depth-first in document order: the first element that holds `node` directly.
    if (HasChild(node))
        return this;
    CXTag* found = nullptr;
    ForEachDescendant(this, [&](CXBase* child) {
        CXTag* tag = child->AsTag();
        if (tag && tag->HasChild(node)) {
            found = tag;
            return false;
        }
        return true;
    });
    return found;
}

bool StartsMarkup(std::string_view text, size_t lt)
{
    // A '<' with no following character begins nothing. A letter, '/', '!' or '?' after it does:
    // "<b" and "</" begin markup, while "< " and "<3" do not.
    if (lt + 1 >= text.size())
        return false;
    char next = text[lt + 1];
    return (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || next == '/' || next == '!' || next == '?';
}

namespace {

// Writes a text node. A text may end with a '<' that begins nothing; when the next text, with no
// tag between them (a tag the parser dropped, a node a pass removed), would make it begin a tag,
// that '<' is written as a reference, so that the markup reads back as the same text.
void WriteText(const CXBase* text, bool afterText, CString& out)
{
    const CString& value = static_cast<const CXText*>(text)->GetText();
    int last = out.GetLength() - 1;
    // For example, text "a<" followed directly by text "b" would read back as the tag "<b". The
    // '<' is cut off and replaced, giving "a&lt;b". After a tag, afterText is false, so a '<' at
    // the end of the output is never touched then.
    if (afterText && last >= 0 && out[last] == '<' && !value.IsEmpty()) {
        const char joined[2] = {'<', value[0]};
        if (StartsMarkup(std::string_view(joined, 2), 0)) {
            out.Truncate(last);
            out += "&lt;";
        }
    }
    text->Write(out);
}

void WriteStartTag(const CXTag& tag, CString& out)
{
    out += '<';
    out += tag.GetName();
    for (int i = 0; i < tag.GetAttributeCount(); ++i) {
        const CXAttribute* attribute = tag.GetAttributeAt(i);
        out += ' ';
        out += attribute->GetName();
        // Values are written exactly as stored, between double quotes.
        out += "=\"";
        out += attribute->GetValue();
        out += '"';
    }
    out += tag.IsSelfClosing() ? " />" : ">";
}

}  // namespace

bool CXTag::Write(CString& out) const
{
    // A tag with an empty name writes only its children. A self-closing tag writes no children and
    // no end tag.
    if (!m_name.IsEmpty()) {
        WriteStartTag(*this, out);
        if (m_selfClosing)
            return true;
    }
    bool afterText = false;  // the last bytes written came from a text node
    std::vector<std::pair<const CXTag*, size_t>> stack{{this, 0}};
    while (!stack.empty()) {
        auto& [tag, next] = stack.back();
        if (next >= tag->m_children.size()) {
            if (!tag->m_name.IsEmpty()) {
                out += "</";
                out += tag->m_name;
                out += '>';
                afterText = false;
            }
            stack.pop_back();
            continue;
        }
        const CXBase* child = tag->m_children[next++];
        const CXTag* childTag = child->AsTag();
        if (!childTag) {
            // Other non-text nodes write themselves. If one of them fails, writing stops with out
            // only partly written, and the result is false.
            if (child->GetKind() != kText) {
                if (!child->Write(out))
                    return false;
                continue;
            }
            WriteText(child, afterText, out);
            afterText = true;
            continue;
        }
        if (!childTag->m_name.IsEmpty()) {
            WriteStartTag(*childTag, out);
            afterText = false;
            if (childTag->m_selfClosing)
                continue;
        }
        // Self-closing children never reach the stack, so no end tag is ever written for them.
        stack.push_back({childTag, 0});
    }
    return true;
}

bool CXTag::Contains(const CXBase* node) const
{
    if (node == this)
        return true;
    bool found = false;
    ForEachDescendant(this, [&](const CXBase* child) {
        // Only a tag found below this one counts; a text node's pointer below it is not reported.
        if (child == node && child->IsTag()) {
            found = true;
            return false;
        }
        return true;
    });
    return found;
}

CXBase* CXTag::Clone(bool deep) const
{
    // A shallow copy holds the name, the self-closing flag and cloned attributes, but no children.
    auto shallow = [](const CXTag& from) {
        CXTag* copy = new CXTag(from.m_name);
        copy->m_selfClosing = from.m_selfClosing;
        for (const CXAttribute* attribute : from.m_attributes)
            copy->m_attributes.push_back(attribute->Clone());
        return copy;
    };
    CXTag* top = shallow(*this);
    if (!deep)
        return top;
    // Each entry pairs an original with its copy, and the copy's children are filled from the
    // original. Non-tag children are copied by their own Clone.
    std::vector<std::pair<const CXTag*, CXTag*>> pending{{this, top}};
    while (!pending.empty()) {
        auto [from, to] = pending.back();
        pending.pop_back();
        to->m_children.reserve(from->m_children.size());
        for (const CXBase* child : from->m_children) {
            if (const CXTag* childTag = child->AsTag()) {
                CXTag* copy = shallow(*childTag);
                to->m_children.push_back(copy);
                pending.push_back({childTag, copy});
            } else {
                to->m_children.push_back(child->Clone(true));
            }
        }
    }
    return top;
}

void CXTag::Dump(CString& out, bool withAttributes, const CString& indent) const
{
    std::vector<std::pair<const CXBase*, CString>> pending{{this, indent}};
    while (!pending.empty()) {
        auto [node, at] = std::move(pending.back());
        pending.pop_back();
        const CXTag* tag = node->AsTag();
        if (!tag) {
            node->Dump(out, withAttributes, at);
            continue;
        }
        out += at + "<" + tag->m_name;
        if (withAttributes)
            for (const CXAttribute* attribute : tag->m_attributes)
                out += " " + attribute->GetName() + "=\"" + attribute->GetValue() + "\"";
        out += ">\n";
        // Children are pushed in reverse so they are popped in order, each indented two spaces
        // deeper than its parent.
        for (size_t i = tag->m_children.size(); i-- > 0;)
            pending.push_back({tag->m_children[i], at + "  "});
    }
}
