// The help's search page, run in the help window's browser engine, finds every page whose text
// holds the words.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <wx/tokenzr.h>

#include "app/HelpSearchIndex.h"
#include "tests/app/ui/WebPageProbe.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The pages whose title or text holds every word, read from the pages themselves.
std::set<std::string> PagesSaying(const fs::path& folder, const std::vector<std::string>& words) {
    std::set<std::string> pages;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".htm" || name == "SearchResult.htm" || name == "PageNotFound.htm") continue;
        const std::string html = ReadWholeFile(entry.path().string());
        const std::string text = Lower(ExtractHelpPageTitle(html) + " " + ExtractHelpPageText(html));
        if (std::all_of(words.begin(), words.end(), [&](const std::string& w) { return text.find(w) != std::string::npos; }))
            pages.insert(name);
    }
    return pages;
}

}  // namespace

TEST(HelpSearch, FindsEveryPageWhoseTextHoldsTheWords) {
    const fs::path folder = fs::path(TARNWICK_SOURCE_DIR) / "system/help/content/en";
    CWebPageProbe probe;
    const std::vector<std::vector<std::string>> searches = {{"server"}, {"smart", "sync"}, {"layout"}, {"zebra"}};
    int number = 0;
    for (const auto& words : searches) {
        std::string query;
        for (const std::string& word : words) query += (query.empty() ? "" : "%20") + word;
        // A new number for every search, as the help window makes: the page loads afresh.
        const wxString address = CWebPageProbe::FileAddress((folder / "SearchResult.htm").string()) +
                                 wxString::Format("?%d#", ++number) + query;
        ASSERT_TRUE(probe.Load(address)) << query;
        const wxString links =
            probe.Run("Array.prototype.map.call(document.querySelectorAll('#results a'), function (a) {"
                      " return a.getAttribute('href'); }).join('\\n')");
        std::set<std::string> found;
        for (const wxString& link : wxStringTokenize(links, "\n", wxTOKEN_STRTOK)) found.insert(link.utf8_string());
        EXPECT_EQ(found, PagesSaying(folder, words)) << query;
        EXPECT_TRUE(probe.GetScriptErrors().empty()) << query;
    }
    // Pages that say "server" in their text, not in a list of keywords.
    EXPECT_GE(PagesSaying(folder, {"server"}).size(), 2u);
}
