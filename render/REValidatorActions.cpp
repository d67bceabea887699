// Action links: a link names its target (a page, a page relative to the one being rendered, a
// resource, an outside address) and how it opens; the page gets the real address, or loses the
// link when the target is missing or switched off.
#include <vector>

#include "projectdb/CCDBHelper.h"
#include "projectdb/CCDBProject.h"
#include "render/REActionLink.h"
#include "render/REConversionWalk.h"
#include "render/REHelpers.h"
#include "render/REOutputEscaping.h"
#include "render/REValidator.h"

using namespace re;

namespace {

// View over a link's name attribute, whose CSS-like properties hold the editor's action keys;
// `name` must be non-null for every method here.
struct NameKeys {
    const CXAttribute* name;

    CString Text(const char* key) const { return name->GetStylePropertyUnescaped(key); }
    bool Has(const char* key, CString& value) const { return name->GetStylePropertyUnescaped(key, value); }
    // True only when the key's text is "true" in any case, so "TRUE" gives true, while "1", "yes"
    // or a missing key give false.
    bool Flag(const char* key) const { return Text(key).CompareNoCase("true") == 0; }
    // Overwrites `field` only when the key is present.
    void ReadFlag(const char* key, bool& field) const
    {
        CString value;
        if (Has(key, value))
            field = value.CompareNoCase("true") == 0;
    }
    // Leaves `field` untouched when the key is absent, so the action keeps its own default; a
    // present value is read with LeadingInt.
    void ReadNumber(const char* key, int32_t& field) const
    {
        CString value;
        if (Has(key, value))
            field = LeadingInt(value);
    }
};

// Lowers its own copy of the keyword and returns its position in the table as the type, so "NEXT"
// gives 5 and "res" gives 7; the table order is what ties each keyword to a type constant, and an
// unknown or empty keyword gives kNone.
int32_t ActionType(CString keyword)
{
    static const char* const kKeywords[] = {"none", "fixed", "self", "parent", "firstchild",
                                            "next", "prev", "res", "ext", "extref"};
    keyword.MakeLower();
    for (int32_t type = 0; type < 10; ++type)
        if (keyword == kKeywords[type])
            return type;
    return CCDBHelperAction::kNone;
}

// Keywords, ids, texts and the plain flags are set from the keys every time, while window size,
// position and window features change only when their key is present.
void ReadAction(const NameKeys& keys, CCDBHelperAction& action)
{
    action.m_type = ActionType(keys.Text("src_action_type"));
    action.m_contentId = keys.Text("src_action_contentid");
    action.m_resId = keys.Text("src_action_resid");
    action.m_ext = keys.Text("src_action_ext");
    action.m_extRefId = keys.Text("src_action_extrefid");
    action.m_anchor = keys.Text("src_action_anchor");
    action.m_loopNextPrev = keys.Flag("src_action_loopnextprev");
    action.m_removeLinkContents = keys.Flag("src_action_removelinkcontent");
    action.m_newWindow = keys.Flag("src_win_new");
    action.m_windowName = keys.Text("src_win_name");
    action.m_defaultSize = keys.Flag("src_win_defaultsize");
    action.m_defaultPosition = keys.Flag("src_win_defaultpos");
    keys.ReadNumber("src_win_width", action.m_width);
    keys.ReadNumber("src_win_height", action.m_height);
    keys.ReadNumber("src_win_left", action.m_left);
    keys.ReadNumber("src_win_top", action.m_top);
    keys.ReadFlag("src_win_copyhistory", action.m_copyHistory);
    keys.ReadFlag("src_win_directories", action.m_directories);
    keys.ReadFlag("src_win_location", action.m_location);
    keys.ReadFlag("src_win_menubar", action.m_menuBar);
    keys.ReadFlag("src_win_resizable", action.m_resizable);
    keys.ReadFlag("src_win_scrollbars", action.m_scrollBars);
    keys.ReadFlag("src_win_status", action.m_status);
    keys.ReadFlag("src_win_toolbar", action.m_toolBar);
}

// The first enabled sibling after (step 1) or before (step -1) the document, wrapping round when
// asked; null when there is none.
CCDBBase* FindEnabledSibling(CCDBProject& project, CCDBBase* document, int step, bool wrap)
{
    // A null document, or one the project root finds no parent for, has no siblings to step to.
    CCDBBase* parent = document ? project.m_root.FindParentOf(document) : nullptr;
    if (!parent)
        return nullptr;
    const int count = parent->GetChildCount();
    int position = parent->IndexOfChild(document);
    // At most count + 1 steps, so a wrapping search with no enabled sibling still ends; with count
    // 3, position 2 and step 1 it visits 0, 1, then 2, the document itself, which is returned when
    // it is the only enabled child.
    for (int made = 0; made <= count; ++made) {
        position += step;
        if (position >= count || position < 0) {
            if (!wrap)
                return nullptr;
            // Stepping back past the first child continues at the last one, and stepping forward
            // past the last continues at the first.
            position = position < 0 ? count - 1 : 0;
        }
        CCDBBase* sibling = parent->GetChild(position);
        if (sibling->IsEnabled())
            return sibling;
    }
    return nullptr;
}

// Fills the action's addresses and m_targetEnabled for its type; for kNone, for an unknown type,
// or for kFirstChild on a document without children, nothing is set and the action's defaults
// stand.
void ResolveTarget(CCDBProject& project, CCDBBase* document, CCDBHelperAction& action)
{
    switch (action.m_type) {
    case CCDBHelperAction::kFixed:
        ResolveActionLink(action, project.m_root.FindById(action.m_contentId));
        break;
    case CCDBHelperAction::kSelf:
        ResolveActionLink(action, document);
        break;
    case CCDBHelperAction::kParent:
        ResolveActionLink(action, document ? project.m_root.FindParentOf(document) : nullptr);
        break;
    case CCDBHelperAction::kFirstChild:
        if (document && document->GetChildCount() > 0)
            ResolveActionLink(action, document->GetChild(0));
        break;
    case CCDBHelperAction::kNext:
    case CCDBHelperAction::kPrev:
        ResolveActionLink(action, FindEnabledSibling(project, document, action.m_type == CCDBHelperAction::kNext ? 1 : -1,
                                                     action.m_loopNextPrev));
        break;
    case CCDBHelperAction::kResource:
        // A resource target counts as enabled even when no resource has the id, so the link stays
        // with a void address instead of being removed.
        action.m_targetEnabled = true;
        if (project.FindResource(action.m_resId))
            BuildActionLink(action, project.GetResourceUrlById(action.m_resId));
        else
            MakeVoidActionLink(action);
        break;
    case CCDBHelperAction::kExternal:
        // A script or data address in the keys would run in the visitor's browser.
        action.m_targetEnabled = !action.m_ext.IsEmpty() && IsAllowedLinkAddress(action.m_ext);
        BuildActionLink(action, action.m_ext);
        break;
    case CCDBHelperAction::kExternalRef:
        // The reference record decides whether the link is enabled; an unknown id gives a void
        // address and a disabled link.
        if (const CCDBExtUrl* link = project.FindExtUrl(action.m_extRefId)) {
            BuildActionLink(action, link->m_address);
            action.m_targetEnabled = link->m_enabled;
        } else {
            MakeVoidActionLink(action);
            action.m_targetEnabled = false;
        }
        break;
    default:
        break;
    }
}

// Runs on every element but changes only "a": each link gets an href, empty when it had none, even
// when it carries no action keys.
Visit ResolveLinkAction(CCDBProject& project, CCDBBase* document, CXTag* link)
{
    if (link->GetName() != "a")
        return Visit::kKeep;
    if (!link->FindAttribute("href"))
        link->AddAttribute(new CXAttribute("href", CString()));
    const CXAttribute* name = link->FindAttribute("name");
    CString type;
    if (!name || !name->GetStylePropertyUnescaped("src_action_type", type))
        return Visit::kKeep;

    NameKeys keys{name};
    CCDBHelperAction action;
    ReadAction(keys, action);
    ResolveTarget(project, document, action);
    // A disabled or missing target takes the link away: with src_action_removelinkcontent its text
    // goes too (kDelete), otherwise only the element goes and its content stays (kUnwrap).
    if (!action.m_targetEnabled)
        return action.m_removeLinkContents ? Visit::kDelete : Visit::kUnwrap;
    // Both forms go into a double-quoted attribute; a script address is also decoded as an
    // address before it runs.
    link->SetAttribute("href", action.m_newWindow ? EscapeScriptAddress("javascript:" + action.m_hrefJs)
                                                  : EscapeAttributeText(action.m_href));
    return Visit::kKeep;
}

}  // namespace

// Returns true in every case; a delete or unwrap verdict on the start element is dropped when that
// element is the root or has no parent in m_root.
bool CREValidator::ConvertActionLinks(CCDBProject& project, CCDBBase* document, CXTag* element)
{
    CXTag* top = Top(element);
    Visit first = WalkConversion(top, [&](CXTag* tag) { return ResolveLinkAction(project, document, tag); });
    if (first == Visit::kKeep)
        return true;
    // The start element itself lost its link: its parent in this tree takes its place.
    CXTag* parent = top == &m_root ? nullptr : m_root.FindParent(top);
    if (!parent)
        return true;
    if (first == Visit::kDelete) {
        parent->RemoveChild(top);
        return true;
    }
    // Child elements are collected before unwrapping, since afterwards they cannot be told apart
    // from the parent's own children; text children are not collected. Each is then run again as
    // its own start element, so a delete or unwrap verdict on it can be applied through its new
    // parent.
    std::vector<CXTag*> movedUp;
    for (int i = 0; i < top->GetChildCount(); ++i)
        if (CXTag* child = top->GetChild(i)->AsTag())
            movedUp.push_back(child);
    parent->UnwrapChild(top);
    for (CXTag* child : movedUp)
        if (parent->HasChild(child))  // an earlier one may have taken it away
            ConvertActionLinks(project, document, child);
    return true;
}
