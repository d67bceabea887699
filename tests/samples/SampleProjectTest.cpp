// The sample project as the run command opens it: every document can be edited (its layout holds a
// document text component), and its built site shows the menu with each page's own entry marked.
#include <gtest/gtest.h>

#include <regex>

#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBPageTemplate.h"
#include "projectdb/CCDBProject.h"
#include "script/CZClass.h"
#include "tests/samples/SampleSite.h"
#include "tests/support/TempFolder.h"

namespace {

void CollectDocuments(CCDBBase& node, std::vector<CCDBBase*>& documents) {
    if (node.IsDocument()) documents.push_back(&node);
    for (int i = 0; i < node.GetChildCount(); ++i) CollectDocuments(*node.GetChild(i), documents);
}

class SampleProject : public testing::Test {
protected:
    SampleProject() {
        m_project = BuildSampleSite(m_folder.Path());
        if (m_project) CollectDocuments(m_project->m_root, m_documents);
    }

    std::string Page(const CCDBBase* document) const { return ReadWholeFile(m_folder / ("site/" + document->GetFilename().str())); }

    TempFolder m_folder;
    std::unique_ptr<CCDBProject> m_project;
    std::vector<CCDBBase*> m_documents;
};

// The editor edits a document only when its layout has a place for the document's text.
TEST_F(SampleProject, EveryDocumentsLayoutHoldsADocumentText) {
    ASSERT_NE(m_project, nullptr);
    ASSERT_GE(m_documents.size(), 6u);
    for (const CCDBBase* document : m_documents) {
        const CCDBPageTemplate* layout = m_project->FindPageTemplate(document->GetLayoutId());
        ASSERT_NE(layout, nullptr) << document->GetTitle().str();
        EXPECT_TRUE(layout->HasTextInsertComponent()) << document->GetTitle().str();
    }
}

TEST_F(SampleProject, EveryPageShowsTheMenuWithItsOwnEntryMarked) {
    ASSERT_NE(m_project, nullptr);
    const std::regex marked("<a href=\"([^\"]*)\" aria-current=\"page\">");
    for (const CCDBBase* document : m_documents) {
        SCOPED_TRACE(document->GetFilename().str());
        const std::string page = Page(document);
        const size_t menu = page.find("<div class=\"twk-menu twk-menu-tree\">");
        ASSERT_NE(menu, std::string::npos);
        const std::string box = page.substr(menu, page.find("</td>", menu) - menu);
        std::vector<std::string> current;
        for (auto it = std::sregex_iterator(box.begin(), box.end(), marked); it != std::sregex_iterator(); ++it)
            current.push_back((*it)[1]);
        EXPECT_EQ(current, std::vector<std::string>{document->GetFilename().str()});
        // Every page offers the search.
        EXPECT_NE(page.find("<form class=\"twk-searchbox\" action=\"search.htm\""), std::string::npos);
    }
}

TEST_F(SampleProject, OnlyTheSearchPageCarriesTheIndex) {
    ASSERT_NE(m_project, nullptr);
    for (const CCDBBase* document : m_documents) {
        const bool isSearch = document->GetFilename() == "search.htm";
        EXPECT_EQ(Page(document).find("g_sys_results.AddDoc(") != std::string::npos, isSearch) << document->GetFilename().str();
    }
}

}  // namespace
