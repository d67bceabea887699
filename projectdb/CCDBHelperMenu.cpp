// Bridge records for menus and their items.
#include "projectdb/CCDBHelperMenu.h"

#include <iterator>
#include <utility>

#include "script/CZClass.h"
#include "script/CZScript.h"
#include "script/CZValue.h"
#include "script/CZVar.h"
#include "script/CZVarList.h"

namespace {

// Each keyword's position is its Generator enum value; the constructor maps a name to its index
// and GetGeneratorName maps the index back, so the order must follow kNodeChildren through
// kContentGroup.
constexpr const char* kGeneratorKeywords[] = {"NODECHILDREN", "CURPATH",  "CURCHILDREN", "CURCHILDRENFROMLEVEL",
                                              "CURSIBLINGS",  "CURSIBLINGSTOPARENT", "CURASSOC", "CONTENTGROUP"};
// The default for a missing ItemFormat or ItemFormatSub member; CCDBProject::ReplaceFields fills
// this placeholder with a document's title.
constexpr const char* kDefaultItemFormat = "{Document Title}";

// The object that an existing member refers to; null when the member is missing or refers to
// no object. A member of another kind raises the engine's conversion error, which is recorded
// here, so that only this one member is skipped.
CZClass* NestedObject(const CZVarList& vars, const char* name, bool& complete, CCDBBridgeErrors* errors) {
    // A missing member returns null without touching complete, so only a member of the wrong kind
    // counts as a skip.
    const CZValue* value = vars.GetValue(name);
    if (!value) return nullptr;
    try {
        return value->GetObject();
    } catch (const CZError& error) {
        complete = false;
        if (errors) errors->push_back(error);
        return nullptr;
    }
}

}  // namespace

// --- item --------------------------------------------------------------------------------

CCDBHelperMenuItem* CCDBHelperMenuItem::AddChild(CCDBHelperMenuItem* child) {
    // A null child is ignored and returned as null; any other child is owned by this item from now
    // on.
    if (child) m_children.emplace_back(child);
    return child;
}

bool CCDBHelperMenuItem::ToValue(CZScript* script, CZClass* object, CCDBBridgeErrors* errors) const {
    CZVarList* members = bridge::MembersOf(object);
    // Without members nothing is written, and this counts as complete.
    if (!members) return true;
    CZVarList& vars = *members;
    bool complete = true;
    bridge::WriteString(vars, "Name", m_name);
    bridge::WriteString(vars, "Desc", m_description);
    // The action is written only into an existing object member; when the member is absent,
    // nothing is written and nothing is reported.
    if (CZClass* action = NestedObject(vars, "Action", complete, errors)) m_action.ToValue(action);
    bridge::WriteBool(vars, "Selected", m_selected);
    bridge::WriteBool(vars, "ParentToSelected", m_parentToSelected);
    bridge::WriteString(vars, "DateCreated", m_dateCreated);
    bridge::WriteString(vars, "DateModified", m_dateModified);
    if (CZClass* color = NestedObject(vars, "BGColor", complete, errors)) m_bgColor.ToValue(color);
    // One table drives the five picture members, each name paired with its resource field.
    const std::pair<const char*, const CCDBHelperResource*> images[] = {
        {"Icon", &m_icon},           {"BGImage", &m_bgImage}, {"ImageNormal", &m_imageNormal},
        {"ImageDown", &m_imageDown}, {"ImageOver", &m_imageOver},
    };
    for (const auto& [name, image] : images)
        if (CZClass* target = NestedObject(vars, name, complete, errors)) image->ToValue(target);
    bridge::WriteInt(vars, "Width", m_width);
    bridge::WriteInt(vars, "Height", m_height);
    bridge::WriteInt(vars, "IntValue", m_intValue);
    bridge::WriteString(vars, "StringValue", m_stringValue);

    CZValue* children = vars.GetValue("Children");
    // The subtree is written only into an existing array, and only when a script can make objects.
    // Otherwise the children are skipped, but the result still reports earlier skips.
    if (!children || children->m_kind != CZValue::kArray || !script) return complete;
    // Clearing first keeps repeated writes from piling up old children.
    children->ClearArray();
    for (const auto& child : m_children) {
        try {
            // If the object cannot be made, the catch below skips this child and its whole subtree
            // and goes on with the next one.
            CZValue value = script->NewObject(bridge::kMenuItemClass, true);
            CZClass* created = value.m_object;
            // The entry is named after the child and wraps a copy of the value, which refers to
            // the same new object filled on the next line.
            children->AddArrayItem(new CZVar(child->m_name, new CZValue(value)));
            if (!child->ToValue(script, created, errors)) complete = false;
        } catch (const CZError& error) {
            complete = false;
            if (errors) errors->push_back(error);
        }
    }
    return complete;
}

// --- menu --------------------------------------------------------------------------------

CCDBHelperMenu::CCDBHelperMenu(const CZClass* object, bool useGre, bool makeTree) : m_useGre(useGre), m_makeTree(makeTree) {
    const CZVarList* members = bridge::MembersOf(object);
    // Without members every field keeps its default, including kNodeChildren, level 1 and empty
    // item formats rather than the default format.
    if (!members) return;
    const CZVarList& vars = *members;
    const CString generator = vars.GetString("Generator");
    // Matching is exact and case-sensitive. "CURSIBLINGS" gives 4; an unknown or empty name keeps
    // kNodeChildren.
    for (int i = 0; i < static_cast<int>(std::size(kGeneratorKeywords)); ++i)
        if (generator == kGeneratorKeywords[i]) m_generator = i;
    m_contentId = vars.GetString("ContentID");
    m_contentGroupId = vars.GetString("ContentGroupID");
    m_includeSelf = vars.GetBool("IncludeSelf");
    m_level = vars.GetInt("Level");
    // Find tells a missing member from an empty one: a missing member gets "{Document Title}",
    // while a present empty one stays empty.
    m_itemFormat = vars.Find("ItemFormat") ? vars.GetString("ItemFormat") : CString(kDefaultItemFormat);
    m_itemFormatSub = vars.Find("ItemFormatSub") ? vars.GetString("ItemFormatSub") : CString(kDefaultItemFormat);
    m_width = vars.GetInt("Width");
    m_height = vars.GetInt("Height");
    m_itemWidthFixed = vars.GetBool("ItemWidthFixed");
    m_itemHeightFixed = vars.GetBool("ItemHeightFixed");
    m_itemWidth = vars.GetInt("ItemWidth");
    m_itemHeight = vars.GetInt("ItemHeight");
    m_itemStyleNormal = vars.GetString("ItemStyleNormal");
    m_itemStyleDown = vars.GetString("ItemStyleDown");
    m_itemStyleOver = vars.GetString("ItemStyleOver");
    m_greStyleNormalId = vars.GetString("GREStyleNormalID");
    m_greStyleDownId = vars.GetString("GREStyleDownID");
    m_greStyleOverId = vars.GetString("GREStyleOverID");
}

CString CCDBHelperMenu::GetGeneratorName(int32_t generator) {
    // Example: -1 or 8 gives "NODECHILDREN", so writing and reading back turns any value outside
    // the table into 0.
    return generator >= 0 && generator < static_cast<int32_t>(std::size(kGeneratorKeywords)) ? kGeneratorKeywords[generator]
                                                                                             : kGeneratorKeywords[0];
}

bool CCDBHelperMenu::ToValue(CZScript* script, CZClass* object, CCDBBridgeErrors* errors) const {
    CZVarList* members = bridge::MembersOf(object);
    // The script is required here, even though only the item tree needs it for making child
    // objects.
    if (!script || !members) return true;
    CZVarList& vars = *members;
    bool complete = true;
    bridge::WriteString(vars, "Generator", GetGeneratorName(m_generator));
    bridge::WriteString(vars, "ContentID", m_contentId);
    bridge::WriteString(vars, "ContentGroupID", m_contentGroupId);
    bridge::WriteBool(vars, "IncludeSelf", m_includeSelf);
    bridge::WriteInt(vars, "Level", m_level);
    bridge::WriteString(vars, "ItemFormat", m_itemFormat);
    bridge::WriteString(vars, "ItemFormatSub", m_itemFormatSub);
    if (CZClass* root = NestedObject(vars, "Root", complete, errors))
        if (!m_root.ToValue(script, root, errors)) complete = false;
    bridge::WriteInt(vars, "Width", m_width);
    bridge::WriteInt(vars, "Height", m_height);
    bridge::WriteBool(vars, "ItemWidthFixed", m_itemWidthFixed);
    bridge::WriteBool(vars, "ItemHeightFixed", m_itemHeightFixed);
    bridge::WriteInt(vars, "ItemWidth", m_itemWidth);
    bridge::WriteInt(vars, "ItemHeight", m_itemHeight);
    bridge::WriteString(vars, "ItemStyleNormal", m_itemStyleNormal);
    bridge::WriteString(vars, "ItemStyleDown", m_itemStyleDown);
    bridge::WriteString(vars, "ItemStyleOver", m_itemStyleOver);
    bridge::WriteString(vars, "GREStyleNormalID", m_greStyleNormalId);
    bridge::WriteString(vars, "GREStyleDownID", m_greStyleDownId);
    bridge::WriteString(vars, "GREStyleOverID", m_greStyleOverId);
    return complete;
}
