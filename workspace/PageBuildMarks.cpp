/*
 * Decides which pages a content-tree change forces to be rebuilt. The constructor records whether
 * pages load the server framework, MarkNode marks the nodes the change touched,
 * MarkPagesShowingTheTree marks each still-unmarked document whose layout or body shows other
 * documents, and Finish marks the whole tree when framework use has flipped. Layout answers are
 * cached by layout pointer for the object's lifetime, so a layout edited after its first check
 * keeps its old answer within one instance.
 */
#include "workspace/PageBuildMarks.h"

#include <algorithm>
#include <string_view>

#include "platform/Cp1252.h"

#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBHelper.h"
#include "projectdb/CCDBProject.h"
#include "render/page/CREHRE.h"
#include "script/CZClass.h"
#include "script/CZError.h"
#include "script/CZValue.h"
#include "script/CZVar.h"
#include "workspace/ContentTreeWalk.h"

namespace {

// Every action type in the closed range kFixed..kPrev counts as a tree action.
bool IsTreeAction(int32_t type) { return type >= CCDBHelperAction::kFixed && type <= CCDBHelperAction::kPrev; }

// True for a system search-result main class, or for any member variable holding an object of the
// menu class or of the action class with a tree action type. Null variables, non-object values and
// null objects are skipped, and a component without a main class never shows the tree.
bool ComponentShowsTheTree(const CCDBComp& component) {
    const CZClass* mainClass = component.GetMainClass();
    if (!mainClass) return false;
    if (mainClass->IsSystemSearchResult()) return true;
    for (const auto& variable : mainClass->m_members.m_vars.m_vars) {
        const CZValue* value = variable ? variable->m_value.get() : nullptr;
        if (!value || value->m_kind != CZValue::kObject || !value->m_object) continue;
        if (value->m_text == bridge::kMenuClass) return true;
        if (value->m_text != bridge::kActionClass) continue;
        try {
            if (IsTreeAction(CCDBHelperAction(value->m_object).m_type)) return true;
        } catch (const CZError&) {
            return true;  // unreadable: the page may show anything
        }
    }
    return false;
}

}  // namespace

bool MarkupLinksToDocuments(const CString& markup) {
    // Keys are written "src_action_type:<keyword>;" inside name attributes, in any letter case.
    // Bodies can be long and there are many: searched in place, without a lower-case copy.
    static constexpr std::string_view kKey = "src_action_type:";
    static const char* const kTreeKeywords[] = {"fixed", "self", "parent", "firstchild", "next", "prev"};
    const std::string_view text = markup.view();
    const auto sameLetter = [](char a, char b) { return cp1252::ToLower(a) == cp1252::ToLower(b); };
    // Each hit is skipped past the key, the run of letters after it is lower-cased and compared; a
    // keyword that is not a tree keyword resumes the search after itself, e.g.
    // "SRC_ACTION_TYPE:Parent;" gives "parent" and returns true.
    for (auto at = text.begin();;) {
        at = std::search(at, text.end(), kKey.begin(), kKey.end(), sameLetter);
        if (at == text.end()) return false;
        at += static_cast<std::ptrdiff_t>(kKey.size());
        auto end = at;
        while (end != text.end() && ((*end >= 'a' && *end <= 'z') || (*end >= 'A' && *end <= 'Z'))) ++end;
        CString keyword(std::string(at, end));
        keyword.MakeLower();
        for (const char* tree : kTreeKeywords)
            if (keyword == tree) return true;
    }
}

// Taken once at construction and again in Finish, and the two answers are compared.
bool PagesUseServerFramework(CCDBProject& project) { return CREHRE(&project, CREHRE::kOutput).UsesTwkfPackages(); }

CPageBuildMarks::CPageBuildMarks(CCDBProject& project)
    : m_project(project), m_usedFramework(PagesUseServerFramework(project)) {}

// The layout markup is checked first; components are only examined while nothing has matched yet,
// and null components are skipped.
bool CPageBuildMarks::LayoutShowsTheTree(const CCDBPageTemplate& layout) {
    const auto cached = m_layoutCache.find(&layout);
    if (cached != m_layoutCache.end()) return cached->second;
    bool shows = MarkupLinksToDocuments(layout.m_markup);
    for (const auto& component : layout.m_components)
        if (!shows && component) shows = ComponentShowsTheTree(*component);
    m_layoutCache.emplace(&layout, shows);
    return shows;
}

// Non-documents and documents whose layout id finds no layout are never marked; the cached layout
// answer is tried before the document's own body is scanned.
bool CPageBuildMarks::ShowsTheTree(const CCDBBase& document) {
    if (!document.IsDocument()) return false;
    // A page without its layout is not built at all.
    const CCDBPageTemplate* layout = m_project.FindPageTemplate(document.GetLayoutId());
    if (!layout) return false;
    if (LayoutShowsTheTree(*layout)) return true;
    const auto* body = dynamic_cast<const CCDBDoc*>(&document);
    return body && MarkupLinksToDocuments(body->m_html);
}

void CPageBuildMarks::MarkNode(CCDBBase& node, bool withSubtree) {
    if (withSubtree)
        node.SetChangedRecursive(true);
    else
        node.SetChanged(true);
}

// Nodes already marked are skipped, so the tree check runs only for pages that would otherwise
// stay unbuilt.
void CPageBuildMarks::MarkPagesShowingTheTree() {
    ForEachContentNode(m_project.m_root, [this](CCDBBase& node) {
        if (!node.IsChanged() && ShowsTheTree(node)) node.SetChanged(true);
    });
}

void CPageBuildMarks::Finish() {
    // Compared with the value read at construction: when the change made pages start or stop
    // loading the framework, every node under the root is marked.
    if (PagesUseServerFramework(m_project) != m_usedFramework) m_project.m_root.SetChangedRecursive(true);
}
