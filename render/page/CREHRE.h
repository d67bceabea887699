#pragma once
// The page renderer: composes one complete HTML page from a document and its layout (head,
// body tag, the layout with every component's output in its div, the document body at the
// insertion mark), and writes pages into the site folder. Made on the stack for one build with
// the project and a mode: 1 the editing view (editing aids emitted), 0 output (as published,
// also plain viewing). Every render call adds the layout-view flag. The component script runs
// and the script host come from its base.
#include <functional>
#include <set>
#include <vector>

#include "platform/CString.h"
#include "render/components/CREComponentScripts.h"
#include "render/search/SearchIndexCache.h"

class CCDBBase;
class CCDBComp;
class CCDBPageTemplate;
class CCDBProject;

// (position, range, text): a position equal to the range, or a range of 0, ends the bar.
using RenderProgressFunc = std::function<void(int position, int range, const CString& text)>;

// The progress of a tree walk: pages reported so far out of every node of the tree.
struct RenderProgressRecord {
    int count = 0;
    int total = 0;
    RenderProgressFunc progress;
};

class CREHRE : public CREComponentScripts {
public:
    enum Mode : int { kOutput = 0, kEditing = 1 };

    CREHRE(CCDBProject* project, int mode);
    CREHRE(const CREHRE&) = delete;
    CREHRE& operator=(const CREHRE&) = delete;
    virtual ~CREHRE() = default;

    int GetMode() const { return m_mode; }
    bool IsEditing() const { return m_mode == kEditing; }

    // --- one page --------------------------------------------------------------------------
    // Appends the finished page. False, and nothing appended, without a project or document or
    // when the document's layout cannot be found.
    bool RenderPage(CString& page, CCDBBase* document, bool layoutView);

    // --- page head and end -------------------------------------------------------------------
    void RenderHead(CString& page, const CString& title, const CString& classDefinitions,
                    const CString& clientData, const CString& onloadCode, const CString& onunloadCode,
                    const CString& headCode, CCDBPageTemplate* layout, CCDBBase* document, bool layoutView,
                    bool searchResult);
    // The document-dependent meta lines, each ending in CR LF.
    void RenderMetaTags(std::vector<CString>& lines, CCDBBase* document);
    void RenderBodyTag(CString& page, CCDBBase* document, bool layoutView, bool hasOnload, bool hasOnunload);
    void RenderTwkfClientCall(CString& page);
    static void RenderPageEnd(CString& page);
    // Some component of a layout in use needs server-framework packages; computed once.
    bool UsesTwkfPackages();
    void CollectUsedLayouts(CCDBBase* node, std::set<CCDBPageTemplate*>& layouts);
    // "TWKFSYSTEM_VERSION" is above 0.
    bool HasTwkfVersion() const;
    // The stylesheet link, the stylesheet file while it is not yet written in this build, and
    // the inline block of the document-dependent styles and the layout's link rules.
    void WriteStyleSheet(CString& out, CCDBPageTemplate* layout, CCDBBase* document);

    // --- component placement -------------------------------------------------------------------
    // Replaces the component's div in the HTML by the rendered div holding the content.
    void RenderComponentDiv(CString& html, const CCDBComp* component, const CString& content, bool layoutView);
    CString BuildComponentDivStartTag(const CCDBComp* component, bool layoutView);
    // Some component of the document's layout has a non-empty "RequiresServerFramework".
    bool RequiresServerFramework(CCDBBase* document);

    // --- writing pages -------------------------------------------------------------------------
    // Renders the document and writes it to the path. An editing-view page is written with the
    // field placeholders shown by their display names and leaves the document needing a build,
    // so that it never stands in the site as the built page.
    bool RenderToFile(CCDBBase* document, const CString& path, const RenderProgressFunc& progress, bool layoutView);
    // Writes the page of the node and of every node below it into the site folder. A page that
    // fails is skipped and keeps its needs-build flag; a page written clears it. A node whose
    // file name is not one safe path segment is refused. False only for a null node or child,
    // without a project, or when a build is running already.
    bool RenderTree(CCDBBase* node, RenderProgressRecord* record);
    // The whole content tree, then progress (0, 0, "Done").
    bool RenderAll(const RenderProgressFunc& progress);

    // What the last walk of this renderer did, for the caller to report.
    const std::vector<CString>& GetFailedPages() const { return m_failedPages; }
    const std::vector<CString>& GetRefusedPages() const { return m_refusedPages; }

    // Set by the tree walk after its first written page: the stylesheet file is written once.
    bool m_styleSheetWritten = false;

private:
    // The layout HTML or the document body through its conversion sequence; unchanged when the
    // markup cannot be converted.
    void ConvertLayout(CCDBBase* document, bool layoutView, int alignment, CString& html);
    void ConvertBody(CCDBBase* document, bool layoutView, CString& html);
    bool RenderTreeNode(CCDBBase* node, RenderProgressRecord* record);
    void FinishServerFramework(CString& page, CCDBBase* document, int removedDirectives);

    CCDBProject* m_project;
    int m_mode;
    int m_twkfPackageState = 0;  // 0 not computed, 1 yes, 2 no
    // Every search-result page of one build carries the same index.
    CRESearchIndexCache m_searchIndex;
    std::vector<CString> m_failedPages;
    std::vector<CString> m_refusedPages;
};
