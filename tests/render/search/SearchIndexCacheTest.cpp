/*
 * Compares CRESearchIndexCache with BuildSearchIndexTexts called directly. Within one build,
 * repeated GetTexts calls compute once and give the same texts; Clear or a different project
 * pointer forces a new computation. Also checks that FillSearchRuntime replaces only the two
 * markers in the runtime text.
 */
#include <gtest/gtest.h>

#include "render/search/SearchIndexCache.h"
#include "tests/render/search/SearchFixture.h"

namespace {

TEST(SearchIndexCacheTest, OneComputationPerBuildWithTheSameBytes) {
    CCDBProject project("/nonexistent/project");
    AddDocument(project.m_root, {.title = "News of the day", .filename = "news.htm"});
    CString expectedDocuments, expectedWords;
    BuildSearchIndexTexts(&project, expectedDocuments, expectedWords);
    ASSERT_FALSE(expectedDocuments.IsEmpty());

    CRESearchIndexCache cache;
    // Three pages of one build. The "stale" values show that GetTexts overwrites its outputs
    // rather than appending.
    for (int page = 0; page < 3; ++page) {
        CString documents = "stale", words = "stale";
        cache.GetTexts(&project, documents, words);
        EXPECT_EQ(documents, expectedDocuments);
        EXPECT_EQ(words, expectedWords);
    }
    EXPECT_EQ(cache.GetComputeCount(), 1);

    // A new build sees the project as it is now.
    AddDocument(project.m_root, {.title = "Weather"});
    // The document added above the cleared cache only shows up because Clear forces a recount;
    // "WEATHER" appears in the new words text.
    cache.Clear();
    CString documents, words;
    cache.GetTexts(&project, documents, words);
    EXPECT_EQ(cache.GetComputeCount(), 2);
    EXPECT_NE(words, expectedWords);
    EXPECT_GE(words.Find("WEATHER"), 0);

    // Another project counts as a new computation even without Clear. An empty project gives an
    // empty documents text.
    CCDBProject other("/nonexistent/other");
    cache.GetTexts(&other, documents, words);
    EXPECT_EQ(cache.GetComputeCount(), 3);
    EXPECT_EQ(documents, "");
}

TEST(SearchIndexCacheTest, RuntimeMarkersAreFilledFromTheRuntimeTextOnly) {
    struct Case {
        const char* runtime;
        const char* filled;
    };
    // Inserted texts are not searched again: the "[SEARCHRESULT_WORDS]" inside the documents text
    // survives in the first case. Each repeated marker is replaced, and unknown markers or stray
    // brackets are left as they are.
    const Case cases[] = {
        {"a\r\n[SEARCHRESULT_DOCS]\r\n[SEARCHRESULT_WORDS]\r\nb", "a\r\nD[SEARCHRESULT_WORDS]\r\nW[SEARCHRESULT_DOCS]\r\nb"},
        {"[SEARCHRESULT_WORDS][SEARCHRESULT_WORDS]", "W[SEARCHRESULT_DOCS]W[SEARCHRESULT_DOCS]"},
        {"[[SEARCHRESULT_DOCS] [SEARCHRESULT_x] [", "[D[SEARCHRESULT_WORDS] [SEARCHRESULT_x] ["},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillSearchRuntime(c.runtime, "D[SEARCHRESULT_WORDS]", "W[SEARCHRESULT_DOCS]"), c.filled) << c.runtime;
}

}  // namespace
