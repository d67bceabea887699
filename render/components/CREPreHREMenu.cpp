// Menus of components: the content nodes a menu lists, by its generator, and one item per node
// with its text, link, selection state, icon and (for top-level items) generated pictures.
#include <vector>

#include "imaging/GreImageCache.h"
#include "projectdb/CCDBHelperMenu.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/NameUtilities.h"
#include "render/REActionLink.h"
#include "render/components/CREPreHRE.h"
#include "render/components/CREScriptHost.h"
#include "script/CZVar.h"

namespace {

using NodeList = std::vector<CCDBBase*>;

// A node appears in menus only when it is both enabled and marked for menus.
bool IsShown(const CCDBBase* node) { return node->IsEnabled() && node->IsInMenus(); }

void AppendShownChildren(const CCDBBase* parent, const CCDBBase* leftOut, NodeList& nodes) {
    if (!parent) return;
    for (int i = 0; i < parent->GetChildCount(); ++i) {
        CCDBBase* child = parent->GetChild(i);
        // leftOut lets a sibling list drop one node, such as the current document, while the other
        // children keep their order.
        if (child != leftOut && IsShown(child)) nodes.push_back(child);
    }
}

void AppendShownRelated(CCDBBase& root, const CCDBBase& holder, NodeList& nodes) {
    for (int i = 0; i < holder.GetRelatedCount(); ++i) {
        // Related entries are ids. Ids that no longer resolve, and nodes that are not shown, are
        // dropped.
        CCDBBase* node = root.FindById(holder.GetRelated(i));
        if (node && IsShown(node)) nodes.push_back(node);
    }
}

// Document groups live in the project's object list, apart from the content tree.
const CCDBBase* FindContentGroup(const CCDBProject& project, const CString& id) {
    for (int i = 0; i < project.GetObjectCount(); ++i) {
        // Objects that are not CCDBBase are passed over, and the first one with a matching id is
        // returned.
        const auto* group = dynamic_cast<const CCDBBase*>(project.GetObject(i));
        if (group && group->GetId() == id) return group;
    }
    return nullptr;
}

NodeList CollectMenuNodes(CCDBProject& project, CCDBBase* document, const CCDBHelperMenu& menu) {
    CCDBBase& root = project.m_root;
    CCDBBase* parent = root.FindParentOf(document);
    NodeList nodes;
    switch (menu.m_generator) {
        case CCDBHelperMenu::kNodeChildren: AppendShownChildren(root.FindById(menu.m_contentId), nullptr, nodes); break;
        // The current-path list is not filtered by IsShown here; BuildMenuItem drops hidden nodes
        // later. Example: for document D under B under A under the root, the list is A, B, D with
        // m_includeSelf and A, B without it.
        case CCDBHelperMenu::kCurPath: {
            // From the node nearest the root down to the start; the root itself is not listed.
            for (CCDBBase* node = menu.m_includeSelf ? document : parent; node && node != &root; node = root.FindParentOf(node))
                nodes.insert(nodes.begin(), node);
            break;
        }
        case CCDBHelperMenu::kCurChildren: AppendShownChildren(document, nullptr, nodes); break;
        case CCDBHelperMenu::kCurChildrenFromLevel:
            // This lists the children of the document's ancestor at depth m_level, so every
            // document below that ancestor gets the same list.
            AppendShownChildren(document->FindAncestorAtDepth(&root, menu.m_level), nullptr, nodes);
            break;
        case CCDBHelperMenu::kCurSiblings: AppendShownChildren(parent, menu.m_includeSelf ? nullptr : document, nodes); break;
        case CCDBHelperMenu::kCurSiblingsToParent:
            // This lists the parent's siblings and leaves out the parent itself unless
            // m_includeSelf is set. A document without a parent gets an empty list.
            if (parent) AppendShownChildren(root.FindParentOf(parent), menu.m_includeSelf ? nullptr : parent, nodes);
            break;
        case CCDBHelperMenu::kCurAssoc: AppendShownRelated(root, *document, nodes); break;
        case CCDBHelperMenu::kContentGroup:
            if (const CCDBBase* group = FindContentGroup(project, menu.m_contentGroupId)) AppendShownRelated(root, *group, nodes);
            break;
        default: break;
    }
    return nodes;
}

// "A".."Z", then "AA", "AB", ... as columns are counted.
CString FormatLetterNumber(int index, char first) {
    CString letters;
    // Index 0 gives A and 25 gives Z. For 26, n % 26 gives A, then n = 26 / 26 - 1 = 0 prepends
    // another A to make AA; 27 gives AB. A negative index gives an empty string.
    for (int n = index; n >= 0; n = n / 26 - 1) letters.Insert(0, static_cast<char>(first + n % 26));
    return letters;
}

CString FormatItemName(CString text, int index) {
    // Numbering starts at 1: index 2 turns {#} into 3, {#A} into C and {#a} into c, and {#I} and
    // {#i} into roman numerals for 3.
    const int number = index + 1;
    text.Replace("{#}", CString::Formatted("%d", number));
    text.Replace("{#A}", FormatLetterNumber(index, 'A'));
    text.Replace("{#a}", FormatLetterNumber(index, 'a'));
    text.Replace("{#I}", FormatRomanNumeral(number, true));
    text.Replace("{#i}", FormatRomanNumeral(number, false));
    return text;
}

bool ReadFlag(const CZVar& variable, const char* name, bool missing) {
    // An absent attribute gives the caller's default, so UseGRE defaults to on and MakeTree to
    // off.
    return variable.GetAttribute(name) ? variable.GetAttributeBool(name) : missing;
}

}  // namespace

void CREPreHRE::ResolveMenu(CCDBProject* project, CCDBBase* document, CZScript* script, const CZVar* variable,
                            CZClass* object) {
    if (!project || !document || !script || !variable || !object) return;
    CCDBHelperMenu menu(object, ReadFlag(*variable, "UseGRE", true), ReadFlag(*variable, "MakeTree", false));
    // Previously generated items are removed, so each run starts from an empty tree.
    menu.m_root.DeleteChildren();
    const NodeList nodes = CollectMenuNodes(*project, document, menu);
    // Path, related and content-group menus never nest, whatever MakeTree says.
    const bool flatList = menu.m_generator == CCDBHelperMenu::kCurPath || menu.m_generator == CCDBHelperMenu::kCurAssoc ||
                          menu.m_generator == CCDBHelperMenu::kContentGroup;
    const bool makeTree = menu.m_makeTree && !flatList;

    CCDBGREStyle* const stateStyles[] = {
        project->FindGREStyleByName(menu.m_greStyleNormalId),
        project->FindGREStyleByName(menu.m_greStyleDownId),
        project->FindGREStyleByName(menu.m_greStyleOverId),
    };
    // index is the position among the collected nodes, so a node that BuildMenuItem drops still
    // uses up a number in the item names.
    for (size_t index = 0; index < nodes.size(); ++index) {
        CCDBHelperMenuItem* item = BuildMenuItem(project, &menu.m_root, &project->m_root, nodes[index], document, makeTree,
                                                 menu.m_itemFormat, menu.m_itemFormatSub, static_cast<int>(index), 0);
        // Generated pictures are made only for top-level items that were built, and only when
        // UseGRE is on. A state whose style is not found leaves that picture as built.
        if (!item || !menu.m_useGre) continue;
        CCDBHelperResource* const pictures[] = {&item->m_imageNormal, &item->m_imageDown, &item->m_imageOver};
        // stateStyles and pictures share the same order: normal, down, over.
        for (int state = 0; state < 3; ++state)
            if (stateStyles[state]) ResolveGreImage(project, nodes[index], item, stateStyles[state], *pictures[state]);
    }
    CCDBBridgeErrors errors;
    // Errors from writing the menu back are reported, not thrown.
    menu.ToValue(script, object, &errors);
    for (const CZError& error : errors) ReportScriptError(error);
}

CCDBHelperMenuItem* CREPreHRE::BuildMenuItem(CCDBProject* project, CCDBHelperMenuItem* parent, CCDBBase* root,
                                             CCDBBase* node, CCDBBase* current, bool makeTree, const CString& itemFormat,
                                             const CString& subItemFormat, int index, int level) {
    // A null project, parent or node, or a node that is not shown, yields null, and the node's
    // whole subtree is skipped too.
    if (!project || !parent || !node || !IsShown(node)) return nullptr;
    auto item = std::make_unique<CCDBHelperMenuItem>();
    CCDBHelperAction& action = item->m_action;
    action.m_type = CCDBHelperAction::kFixed;
    action.m_contentId = node->GetId();
    action.m_targetEnabled = node->IsEnabled();
    BuildActionLink(action, node->GetFilename());

    // Top-level items use itemFormat and deeper ones use subItemFormat. Fields are replaced for
    // the node before the numbering tokens are filled in.
    item->m_name = FormatItemName(project->ReplaceFields(level > 0 ? subItemFormat : itemFormat, node), index);
    item->m_description = node->GetDescription();
    // m_parentToSelected is set on every ancestor of the current document.
    item->m_selected = node == current;
    item->m_parentToSelected = current && node->IsAncestorOf(current);
    item->m_dateCreated = node->GetCreatedText();
    item->m_dateModified = node->GetModifiedText();
    // The background colour is inherited from the parent item, starting from the menu root.
    item->m_bgColor.m_color = parent->m_bgColor.m_color;

    const CString iconId = node->GetPrimaryIconId();
    const CCDBResBase* icon = iconId.IsEmpty() ? nullptr : project->FindResource(iconId);
    // Only an image resource becomes the item's icon; any other icon, or a missing one, clears the
    // icon's filename.
    if (icon && dynamic_cast<const CCDBResImage*>(icon)) {
        item->m_icon.m_type = icon->GetType();
        item->m_icon.m_id = icon->GetId();
        FillFromResource(item->m_icon, *icon, project->GetResourceUrlById(iconId));
    } else {
        item->m_icon.m_filename.Empty();
    }

    // The item is released to the parent's AddChild. The pointer that AddChild returns is both the
    // parent of the subtree and the result.
    CCDBHelperMenuItem* added = parent->AddChild(item.release());
    if (makeTree)
        for (int i = 0; i < node->GetChildCount(); ++i)
            BuildMenuItem(project, added, root, node->GetChild(i), current, makeTree, itemFormat, subItemFormat, i, level + 1);
    return added;
}
