#pragma once
// Which pages a change of the content tree touches, so that exactly those are marked as needing a
// build instead of the whole site: the pages of the changed documents themselves, and the pages
// that show other documents (a menu, a link to a page found through the tree, search results).
// When the documents in use change whether pages load the server framework, every page changes.
//
// Usage: make the marks before the change, change the tree, mark what the change touched, then
// Finish.
#include <map>

#include "platform/CString.h"

class CCDBBase;
class CCDBPageTemplate;
class CCDBProject;

class CPageBuildMarks {
public:
    explicit CPageBuildMarks(CCDBProject& project);

    // The node's own page, and those of its subtree with `withSubtree`.
    void MarkNode(CCDBBase& node, bool withSubtree);
    // Every document whose page shows other documents of the tree.
    void MarkPagesShowingTheTree();
    // Every page, when whether pages load the server framework changed since the marks were made.
    void Finish();

    // A page shows other documents: its layout holds a menu, a link action to a document or a
    // search-result component, or its layout or its body holds a link to a document.
    bool ShowsTheTree(const CCDBBase& document);
    bool LayoutShowsTheTree(const CCDBPageTemplate& layout);

private:
    CCDBProject& m_project;
    bool m_usedFramework;
    std::map<const CCDBPageTemplate*, bool> m_layoutCache;
};

// Whether some page's layout holds a component that needs the server framework.
bool PagesUseServerFramework(CCDBProject& project);
// The markup holds a link whose target is found through the content tree (a fixed page, the page
// itself, its parent, first child, next or previous sibling).
bool MarkupLinksToDocuments(const CString& markup);
