// Structural passes: they repair or reshape the parsed markup where browsers would show the
// editor's form differently from what the user saw while editing.
#include <memory>
#include <vector>

#include "platform/SplitString.h"
#include "render/REHelpers.h"
#include "render/REValidator.h"

using namespace re;

namespace {

// Tags never count. A text node counts when removing every CR and LF leaves nothing: "\r\n\n"
// gives true, " \n" gives false.
bool IsLineBreakOnly(const CXBase* node)
{
    if (node->IsTag())
        return false;
    CString text = static_cast<const CXText*>(node)->GetText();
    text.Remove('\r');
    text.Remove('\n');
    return text.IsEmpty();
}

// Any node that is not a tag counts as inline. Tags count only when their name equals one of these
// lowercase names exactly.
bool IsInlineRunMember(const CXBase* node)
{
    static const char* const kInline[] = {"a", "br",     "b",    "del",    "em",  "font", "img", "ins",
                                          "i", "s", "strike", "span", "strong", "sub", "sup",  "u"};
    const CXTag* tag = node->AsTag();
    if (!tag)
        return true;
    for (const char* name : kInline)
        if (tag->GetName() == name)
            return true;
    return false;
}

// Stricter than IsLineBreakOnly: exactly one break sequence. "\n\n" is not bare, so a run holding
// it still gets wrapped.
bool IsBareLineBreak(const CXBase* node)
{
    if (node->IsTag())
        return false;
    const CString& text = static_cast<const CXText*>(node)->GetText();
    return text == "\r" || text == "\n" || text == "\r\n" || text == "\n\r";
}

// Loops because an element can carry the same attribute name more than once.
void DeleteAttributesNamed(CXTag* element, const char* name)
{
    while (CXAttribute* attribute = element->FindAttribute(name))
        element->RemoveAttribute(attribute);
}

// Relies on AddChild returning the node it appended.
CXTag* AddTag(CXTag* parent, const char* name)
{
    return static_cast<CXTag*>(parent->AddChild(new CXTag(name)));
}

// Stray content of one list goes into items: before the first item into an item of its own,
// after an item into that item. Line breaks between items stay where they are. One pass that
// compacts the list as it goes, so long lists of stray content stay linear.
void RepairList(CXTag* list)
{
    // The children vector is compacted in place. `kept` never exceeds `i`, so a write never
    // overwrites a child that has not yet been read.
    std::vector<CXBase*>& children = list->Children();
    // The item that stray content joins: the last li seen, or a wrapper li made for content before
    // the first item.
    CXTag* item = nullptr;
    size_t kept = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        CXBase* child = children[i];
        CXTag* tag = child->AsTag();
        if (tag && tag->GetName() == "li") {
            item = tag;
        } else if (tag || !IsLineBreakOnly(child)) {
            if (item) {
                // The child moves into the current item and its slot is not kept. For example, [li
                // A, "x", li B] becomes [li A("x"), li B].
                item->AddChild(child);
                continue;
            }
            auto wrapper = std::make_unique<CXTag>("li");
            wrapper->AddChild(child);
            // The wrapper takes the stray child's slot and becomes the current item, so any
            // following stray content joins it.
            item = wrapper.release();
            child = item;
        }
        children[kept++] = child;
    }
    // Drops the trailing slots; their nodes have all been moved into items.
    children.resize(kept);
}

}  // namespace

bool CREValidator::RepairListItems(CXTag* element)
{
    VisitTags(Top(element), [](CXTag* tag) {
        if (tag->GetName() == "ul" || tag->GetName() == "ol")
            RepairList(tag);
    });
    return true;
}

// Only direct children of root are grouped. Swapping empties root, so re-adding children and new
// paragraphs rebuilds it in the original order.
bool CREValidator::WrapInlineRuns(CXTag* root)
{
    if (!root)
        return false;
    std::vector<CXBase*> children;
    children.swap(root->Children());
    std::vector<CXBase*> run;
    // A run goes into a new p unless every member is a bare line break; such a run goes straight
    // back into root. For example, ["Hi", b, "\n"] is wrapped, ["\n"] is not.
    auto flush = [&] {
        bool wrap = false;
        for (const CXBase* member : run)
            wrap = wrap || !IsBareLineBreak(member);
        CXTag* target = wrap ? AddTag(root, "p") : root;
        for (CXBase* member : run)
            target->AddChild(member);
        run.clear();
    };
    for (CXBase* child : children) {
        if (IsInlineRunMember(child)) {
            run.push_back(child);
            continue;
        }
        if (!run.empty())
            flush();
        // A block child is re-added after the run before it has been flushed, which keeps document
        // order.
        root->AddChild(child);
    }
    if (!run.empty())
        flush();
    return true;
}

// Applies only to a div whose style has a non-empty height and whose editor key
// src_overflow_expanded equals "true", in any case.
void CREValidator::ExpandOverflowBoxes(CXTag* element)
{
    VisitTags(Top(element), [](CXTag* tag) {
        CXAttribute* style = tag->GetName() == "div" ? tag->FindAttribute("style") : nullptr;
        if (!style)
            return;
        CString height = Trimmed(style->GetStyleProperty("height"));
        if (height.IsEmpty() || EditorKey(tag, "src_overflow_expanded").CompareNoCase("true") != 0)
            return;
        style->RemoveStyleProperty("height");

        // The content sits beside a one-pixel column of the box's height, so the box is at least
        // that high and still grows with its content.
        auto table = std::make_unique<CXTag>("table");
        table->AddAttribute(new CXAttribute("cellpadding", "0"));
        table->AddAttribute(new CXAttribute("cellspacing", "0"));
        table->AddAttribute(new CXAttribute("border", "0"));
        table->AddAttribute(new CXAttribute("style", "width:100%;margin:0;padding:0;border:0 solid none;"));
        CXTag* row = AddTag(table.get(), "tr");
        CXTag* contentCell = AddTag(row, "td");
        contentCell->AddAttribute(new CXAttribute("style", "vertical-align:top;"));
        CXTag* contentBox = AddTag(contentCell, "div");
        // The strut carries the div's original height; "200px" gives "height:200px;width:1px;…".
        CString strut = CString::Formatted("height:%s;width:1px;margin:0;padding:0;border:0 solid none;", height.c_str());
        CXTag* strutCell = AddTag(row, "td");
        strutCell->AddAttribute(new CXAttribute("style", strut));
        AddTag(strutCell, "div")->AddAttribute(new CXAttribute("style", strut));
        // The table is built first and the div's children are then moved into the content box, so
        // the div ends up holding only the table.
        contentBox->Children().swap(tag->Children());
        tag->AddChild(table.release());
    });
}

// Each code tag becomes an empty a tag that keeps only its name attribute. The name is detached
// before DeleteAttributes and added back afterwards so that it survives.
void CREValidator::ConvertBookmarks(CXTag* element)
{
    VisitTags(Top(element), [](CXTag* tag) {
        if (tag->GetName() != "code")
            return;
        tag->SetName("a");
        CXAttribute* name = tag->FindAttribute("name");
        if (name)
            tag->DetachAttribute(name);
        tag->DeleteAttributes();
        if (name)
            tag->AddAttribute(name);
        tag->DeleteChildren();
    });
}

void CREValidator::ConvertFonts(CXTag* element)
{
    // A font tag is renamed first, so the span branch then moves its face into font-family and
    // drops its color. The align handling below applies to every tag.
    VisitTags(Top(element), [](CXTag* tag) {
        if (tag->GetName() == "font")
            tag->SetName("span");
        if (tag->GetName() == "span") {
            DeleteAttributesNamed(tag, "color");
            CString face = tag->GetAttribute("face");
            if (!face.IsEmpty()) {
                // A quoted family name arrives as "&quot;", whose ';' would split the declaration.
                face.Replace("&quot;", "'");
                StyleAttribute(tag)->SetStyleProperty("font-family", face);
            }
            DeleteAttributesNamed(tag, "face");
        }
        CString align = tag->GetAttribute("align");
        if (!align.IsEmpty())
            StyleAttribute(tag)->SetStyleProperty("text-align", align);
        DeleteAttributesNamed(tag, "align");
    });
}

// Does nothing unless alignment is 2 or 3. It touches only div and table elements directly under
// m_root. Left margin always becomes auto; value 2 also forces the right margin to auto.
void CREValidator::AlignLayoutBlocks(int alignment)
{
    if (alignment != 2 && alignment != 3)
        return;
    for (CXBase* child : m_root.Children()) {
        CXTag* block = child->AsTag();
        if (!block || (block->GetName() != "div" && block->GetName() != "table"))
            continue;
        CXAttribute* style = StyleAttribute(block);
        CString top, right, bottom, left = "auto";
        // Shorthand parsing: one word sets top, right and bottom; two words give top and bottom,
        // then right; three or four words give the first three. With more than four words, none
        // are taken. For example, "10px 5px" gives top=bottom=10px and right=5px.
        CString margin = Trimmed(style->GetStyleProperty("margin"));
        if (!margin.IsEmpty()) {
            std::vector<CString> words;
            SplitString(words, margin, " ");
            if (words.size() == 1) {
                top = right = bottom = words[0];
            } else if (words.size() == 2) {
                top = bottom = words[0];
                right = words[1];
            } else if (words.size() <= 4) {
                top = words[0];
                right = words[1];
                bottom = words[2];
            }
        }
        // Longhand margin-top and margin-bottom override what the shorthand gave.
        CString value = Trimmed(style->GetStyleProperty("margin-top"));
        if (!value.IsEmpty())
            top = value;
        value = Trimmed(style->GetStyleProperty("margin-bottom"));
        if (!value.IsEmpty())
            bottom = value;
        value = Trimmed(style->GetStyleProperty("margin-right"));
        if (alignment == 2)
            right = "auto";
        else if (!value.IsEmpty())
            right = value;
        // Every margin property is removed before the result is written back, so no stale longhand
        // can override it.
        style->RemoveStylePropertiesWithPrefix("margin");
        // When top, right and bottom are all known, a single shorthand such as "10px 5px 10px
        // auto" is written. Otherwise only the known sides are written as longhands, alongside
        // margin-left:auto.
        if (!top.IsEmpty() && !right.IsEmpty() && !bottom.IsEmpty()) {
            style->SetStyleProperty("margin", top + " " + right + " " + bottom + " " + left);
            continue;
        }
        style->SetStyleProperty("margin-left", left);
        if (!top.IsEmpty())
            style->SetStyleProperty("margin-top", top);
        if (!bottom.IsEmpty())
            style->SetStyleProperty("margin-bottom", bottom);
        if (!right.IsEmpty())
            style->SetStyleProperty("margin-right", right);
    }
}
