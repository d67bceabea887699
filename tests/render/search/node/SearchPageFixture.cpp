// Writes a search page the way the page head builds it (the archive reader, then the search
// runtime with the index of a small site in place of its markers) and a body script that writes
// the visitor's search text and the hits, for search_runtime_test.js to run under node.
#include <cstdio>

#include "app/FileHelpers.h"
#include "app/StringTable.h"
#include "render/search/SearchIndexCache.h"
#include "tests/render/search/SearchFixture.h"

namespace {

CString ScriptBlock(const CString& content) {
    return "<script type=\"text/javascript\">\r\n//<![CDATA[\r\n" + content + "//]]>\r\n</script>\r\n";
}

void BuildSite(CCDBProject& project) {
    AddDocument(project.m_root, {.title = "Latest news", .filename = "news.htm"});
    AddDocument(project.m_root, {.title = "Newsletter archive", .filename = "letters.htm"});
    AddDocument(project.m_root, {.title = "About us", .filename = "about.htm", .description = "Who [SEARCHRESULT_WORDS] are"});
    AddDocument(project.m_root, {.title = "Contact", .filename = "contact.htm", .text = "Call us about the news"});
    AddDocument(project.m_root, {.title = "Old news", .filename = "old.htm"})->SetEnabled(false);
    AddDocument(project.m_root, {.title = "M\xFCnchen office", .filename = "munich.htm"});
    AddDocument(project.m_root, {.title = "\x9Akoda </script><script>window.broken = 1;</script>", .filename = "skoda.htm"});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s page.html\n", argv[0]);
        return 2;
    }
    const CString archive = LoadTextResource("SYS_ARCHIVE");
    CString runtime = LoadTextResource("SYS_SEARCHRESULT");
    if (archive.IsEmpty() || runtime.IsEmpty()) {
        std::fprintf(stderr, "the page runtimes are not built in\n");
        return 1;
    }
    CCDBProject project("/nonexistent/project");
    BuildSite(project);
    CString documents, words;
    BuildSearchIndexTexts(&project, documents, words);
    runtime = FillSearchRuntime(runtime, documents, words);

    const CString results =
        "document.write(\"<p class=\\\"searched\\\">\" + SYS_SearchResultsGetWords() + \"</p>\");\r\n"
        "for (var i = 0; i < SYS_SearchResultsGetNum(); ++i)\r\n"
        "\tif (SYS_SearchResultsGetIndex(i).IsHit())\r\n"
        "\t\tdocument.write(\"<a href=\\\"\" + SYS_SearchResultsGetIndex(i).URL + \"\\\">hit</a>\");\r\n";
    const CString page = "<html>\r\n<head>\r\n" + ScriptBlock(archive) + ScriptBlock(runtime) + "</head>\r\n<body>\r\n" +
                         ScriptBlock(results) + "</body>\r\n</html>\r\n";
    return SaveStringToFile(argv[1], page) ? 0 : 1;
}
