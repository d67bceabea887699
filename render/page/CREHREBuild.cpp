// Writing rendered pages into files: one page, a subtree, the whole site.
#include <filesystem>
#include <system_error>

#include "app/FieldNames.h"
#include "app/StringTable.h"
#include "platform/PathUtil.h"
#include "projectdb/CCDBPageTemplate.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/SafeFileWriter.h"
#include "render/page/CREHRE.h"
#include "render/page/SiteBuildState.h"

namespace {

enum : unsigned {
    kTextDocument = 3502,
    kTextLayout = 3503,
    kTextRendering = 3504,
    kTextSaving = 3505,
    kTextDone = 3506,
    kTextRenderingDocument = 3507,
};

// The table's "%s" texts take the argument in place; no printf over a text a language pack made.
CString FormatWithText(const CString& format, const CString& argument)
{
    CString result = format;
    const int at = result.Find("%s");
    if (at >= 0)
        result = result.Left(at) + argument + result.Mid(at + 2);
    return result;
}

void Report(const RenderProgressFunc& progress, int position, int range, const CString& text)
{
    if (progress)
        progress(position, range, text);
}

}  // namespace

bool CREHRE::RenderToFile(CCDBBase* document, const CString& path, const RenderProgressFunc& progress, bool layoutView)
{
    if (!m_project || !document)
        return false;
    CString label;
    if (layoutView) {
        const CCDBPageTemplate* layout = m_project->FindPageTemplate(document->GetLayoutId());
        label = LoadStringById(kTextLayout) + " " + (layout ? layout->m_name : CString());
    } else {
        label = LoadStringById(kTextDocument) + " " + document->GetTitle();
    }

    Report(progress, 0, 2, LoadStringById(kTextRendering) + " " + label);
    CString page;
    if (!RenderPage(page, document, layoutView))
        return false;
    Report(progress, 1, 2, LoadStringById(kTextSaving) + " " + label);

    // Only the editing view shows placeholders by their display names; output pages keep the
    // bytes whose lengths their client data recorded.
    if (IsEditing())
        page = LocalizeFieldNames(page);
    // A page cut short by a full disk must not replace the one a later upload would publish.
    if (!WriteFileSafely(path, page.view(), DeviceFlush::Skip)) {
        Report(progress, 0, 0, CString());
        return false;
    }
    // An editing-view page is not the published page: the next build must write it again.
    if (IsEditing())
        document->SetChanged(true);
    Report(progress, 2, 2, LoadStringById(kTextDone));
    return true;
}

bool CREHRE::RenderTree(CCDBBase* node, RenderProgressRecord* record)
{
    if (!node || !m_project)
        return false;
    SiteBuildGuard guard;
    if (!guard.IsAcquired())
        return false;
    m_failedPages.clear();
    m_refusedPages.clear();
    m_searchIndex.Clear();
    return RenderTreeNode(node, record);
}

bool CREHRE::RenderTreeNode(CCDBBase* node, RenderProgressRecord* record)
{
    if (!node)
        return false;
    PumpPendingMessages();
    if (record) {
        ++record->count;
        Report(record->progress, record->count, record->total,
               FormatWithText(LoadStringById(kTextRenderingDocument), node->GetTitle()));
    }

    const CString filename = node->GetFilename();
    if (!filename.IsEmpty() && !pathutil::IsSafePathSegment(filename)) {
        // A name from the project file must not reach outside the site folder.
        m_refusedPages.push_back(filename);
    } else if (!filename.IsEmpty()) {
        const CString path = pathutil::JoinPath(m_project->GetSiteFolder(), filename);
        if (RenderToFile(node, path, nullptr, false)) {
            m_styleSheetWritten = true;
            if (!IsEditing())
                node->SetChanged(false);
        } else {
            m_failedPages.push_back(filename);
        }
    }

    for (int i = 0; i < node->GetChildCount(); ++i)
        if (!RenderTreeNode(node->GetChild(i), record))
            return false;
    return true;
}

bool CREHRE::RenderAll(const RenderProgressFunc& progress)
{
    if (!m_project || IsSiteBuildRunning())
        return false;
    std::error_code error;
    std::filesystem::create_directories(pathutil::ToFs(m_project->GetSiteFolder()), error);
    RenderProgressRecord record;
    record.total = m_project->m_root.CountSubtreeNodes();
    record.progress = progress;
    const bool result = RenderTree(&m_project->m_root, &record);
    Report(progress, 0, 0, LoadStringById(kTextDone));
    return result;
}
