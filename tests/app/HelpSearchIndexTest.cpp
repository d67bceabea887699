/*
 * Tests how help pages become searchable text and a script index. It covers text and title
 * extraction, the index built from a folder of pages, and whether the indexes in the source tree
 * match a fresh build. The build must define the source folder macro so the last test can find the
 * help folders.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/HelpSearchIndex.h"
#include "tests/support/TempFolder.h"

#ifndef TARNWICK_SOURCE_DIR
#error "TARNWICK_SOURCE_DIR must name the source folder"
#endif

TEST(HelpSearchIndex, PageTextIsWhatAReaderSees) {
    struct Case {
        const char* html;
        const char* text;
    };
    // Tags break words ("a<b>b</b>c" gives "a b c") and runs of whitespace collapse. Script and
    // style contents vanish. Only amp, lt, gt, quot and nbsp are decoded, while &copy; and a bare
    // & stay. UTF-8 passes through, text without a body is used whole, and an unfinished tag at
    // the end is dropped.
    const Case cases[] = {
        {"<html><head><title>T</title></head><body><h1>Upload</h1><p>to the  server\n now</p></body></html>",
         "Upload to the server now"},
        {"<body><p>a<b>b</b>c</p><p>d</p></body>", "a b c d"},
        {"<body><script>var server = 1;</script><style>p { x: 1 }</style>words</body>", "words"},
        {"<body>R&amp;D &lt;site&gt; &quot;a&nbsp;b&quot; caf\xC3\xA9 &copy; & done</body>",
         "R&D <site> \"a b\" caf\xC3\xA9 &copy; & done"},
        {"no body at all", "no body at all"},
        {"<body><p>cut <b", "cut"},
    };
    for (const Case& c : cases) EXPECT_EQ(ExtractHelpPageText(c.html), c.text) << c.html;
    // Title tags match in any letter case and their entities are decoded; a page without a title
    // gives an empty string.
    EXPECT_EQ(ExtractHelpPageTitle("<head><TITLE>Help &amp; tips</TITLE></head>"), "Help & tips");
    EXPECT_EQ(ExtractHelpPageTitle("<body>none</body>"), "");
}

TEST(HelpSearchIndex, ListsEveryPageButTheSearchAndNotFoundPagesAsScriptStrings) {
    TempFolder folder;
    // b.htm is written before a.htm but listed after it, so rows come in file-name order.
    folder.Write("b.htm", "<title>B \"quoted\"</title><body>back\\slash <x> </script></body>");
    folder.Write("a.htm", "<title>A</title><body>first</body>");
    folder.Write("SearchResult.htm", "<body>search</body>");
    folder.Write("PageNotFound.htm", "<body>missing</body>");
    folder.Write("notes.txt", "not a page");
    const std::string index = BuildHelpSearchIndex(folder.Path());
    // Each row holds file, title and text as escaped script strings, with a trailing comma. The
    // <x> and script end tags in b.htm are dropped as tags, leaving "back\slash".
    EXPECT_NE(index.find("var helpPages = [\n"
                         "  [\"a.htm\", \"A\", \"first\"],\n"
                         "  [\"b.htm\", \"B \\\"quoted\\\"\", \"back\\\\slash\"],\n"
                         "];\n"),
              std::string::npos)
        << index;
    // The search-results and not-found pages are left out, and no "</script>" appears that could
    // end the script early.
    EXPECT_EQ(index.find("search\""), std::string::npos);
    EXPECT_EQ(index.find("</script>"), std::string::npos);
}

TEST(HelpSearchIndex, TheShippedIndexesAreCurrent) {
    // A stale index makes searches miss what the pages say: rebuild it with make_help_index.
    namespace fs = std::filesystem;
    int folders = 0;
    for (const auto& language : fs::directory_iterator(fs::path(TARNWICK_SOURCE_DIR) / "system/help/content")) {
        if (!language.is_directory()) continue;
        ++folders;
        // kHelpSearchIndexFile names the index file inside each language folder.
        const std::string shipped = ReadWholeFile((language.path() / kHelpSearchIndexFile).string());
        EXPECT_EQ(shipped, BuildHelpSearchIndex(language.path().string()))
            << "run: build/app/main/make_help_index " << language.path().string();
    }
    // At least one language folder must exist, so a moved or empty help tree cannot pass by
    // checking nothing.
    EXPECT_GE(folders, 1);
}
