// The clean-up passes the page renderer runs before it writes a tree: they undo the editor's
// conventions that must not reach a visitor's browser. Each walks its subtree parents before
// children with the shared conversion walk, so deep trees do not reach the machine stack.
#include <vector>

#include "platform/SplitString.h"
#include "projectdb/CCDBProject.h"
#include "render/REHelpers.h"
#include "render/REValidator.h"

using namespace re;

namespace {

bool IsEntityAt(const CString& text, int at)
{
    int i = at + 1;
    if (i < text.GetLength() && text[i] == '#')
        ++i;
    int start = i;
    while (i < text.GetLength() && (isalnum(static_cast<unsigned char>(text[i])) != 0))
        ++i;
    return i > start && i < text.GetLength() && text[i] == ';';
}

// A field value as page text: its own entities stay, a bare '&' or an angle bracket is escaped.
CString EscapeFieldValue(const CString& value)
{
    CString out;
    for (int i = 0; i < value.GetLength(); ++i) {
        char c = value[i];
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&' && !IsEntityAt(value, i))
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

bool IsBorderShorthand(const CString& key)
{
    return key == "border" || key == "border-top" || key == "border-right" || key == "border-bottom" ||
           key == "border-left";
}

}  // namespace

void CREValidator::RemoveEmptyInlineElements(CXTag* element)
{
    if (!element)
        return;
    VisitTags(element, [](CXTag* tag) {
        // One pass over the children, however many of them go.
        std::erase_if(tag->Children(), [](CXBase* node) {
            CXTag* child = node->AsTag();
            bool empty = child && child->GetChildCount() == 0 &&
                         (child->GetName() == "strong" || child->GetName() == "em" || child->GetName() == "span");
            if (empty)
                delete child;
            return empty;
        });
    });
}

void CREValidator::RestoreHeadings(CXTag* element)
{
    VisitTags(Top(element), [](CXTag* tag) {
        if (tag->GetName() != "p")
            return;
        CXAttribute* cls = tag->FindAttribute("class");
        if (!cls)
            return;
        const CString& value = cls->GetValue();
        if (value.GetLength() == 2 && value[0] == 'h' && value[1] >= '1' && value[1] <= '6')
            tag->SetName(value);
        else if (value == "normal")
            tag->RemoveAttribute(cls);
    });
}

void CREValidator::DropFullWidth(CXTag* element)
{
    VisitTags(Top(element), [](CXTag* tag) {
        CXAttribute* style = tag->GetName() == "div" ? tag->FindAttribute("style") : nullptr;
        if (!style)
            return;
        CString width = Trimmed(style->GetStyleProperty("width"));
        CString position = Lowered(Trimmed(style->GetStyleProperty("position")));
        if (width == "100%" && position != "absolute")
            style->RemoveStyleProperty("width");
    });
}

bool CREValidator::ExpandFieldCodes(CCDBProject& project, CCDBBase* document, CXTag* element)
{
    CXTag* top = Top(element);
    // Spans are unwrapped by their parent, which must lie in this validator's tree.
    CXTag* topParent = top == &m_root ? nullptr : m_root.FindParent(top);
    if (top != &m_root && !topParent)
        return true;
    Visit first = WalkConversion(top, [&](CXTag* tag) {
        CXAttribute* name = tag->GetName() == "span" ? tag->FindAttribute("name") : nullptr;
        if (!name)
            return Visit::kKeep;
        std::vector<CString> pieces;
        SplitString(pieces, name->GetValue(), ":");
        if (pieces.size() != 2 || pieces[0] != "src_fieldcode")
            return Visit::kKeep;
        CString value = EscapeFieldValue(project.ReplaceFields(pieces[1], document));
        tag->ReplaceInTexts(pieces[1], value);
        return Visit::kLift;  // its texts stay in its place, not visited again
    });
    if (first == Visit::kLift)
        topParent->UnwrapChild(top);
    return true;
}

void CREValidator::RemoveNameAttributes(CXTag* element)
{
    VisitTags(Top(element), [](CXTag* tag) {
        CXAttribute* name = tag->FindAttribute("name");
        if (!name)
            return;
        bool remove = false;
        if (tag->GetName() == "a")
            remove = !tag->GetAttribute("href").IsEmpty() || name->GetValue().Find("src_action_type") >= 0;
        else
            remove = tag->GetName() != "param";
        if (remove)
            tag->RemoveAttribute(name);
    });
}

void CREValidator::TidyAttributes(CXTag* element)
{
    VisitTags(Top(element), [](CXTag* tag) {
        for (int i = 0; i < tag->GetAttributeCount(); ++i) {
            CXAttribute* attribute = tag->GetAttributeAt(i);
            const CString n = attribute->GetName();
            if (n == "alt" || n == "title")
                continue;
            if (n == "style") {
                std::vector<CString> pieces;
                SplitString(pieces, attribute->GetValue(), ";");
                CString rebuilt;
                for (const CString& piece : pieces) {
                    int colon = piece.Find(':');
                    if (colon < 0)
                        continue;
                    CString key = piece.Left(colon);
                    CString v = Trimmed(piece.Mid(colon + 1));
                    if (v.IsEmpty())
                        continue;
                    // Only the shorthands take "none"; "border-width:none" would be invalid.
                    if (IsBorderShorthand(key) && (v.Left(3) == "0px" || v.Find(" 0px") >= 0))
                        v = "none";
                    rebuilt += key + ":" + v + ";";
                }
                attribute->SetValue(rebuilt);
            }
            if (attribute->GetValue().IsEmpty()) {
                tag->RemoveAttributeAt(i);
                --i;
            }
        }
    });
}
