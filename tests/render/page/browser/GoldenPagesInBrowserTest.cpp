// The golden site as a visitor's browser takes it: every page loads and unloads without a script
// error, and every link inside the site finds its page and its anchor.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>
#include <wx/tokenzr.h>

#include "tests/app/ui/WebPageProbe.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Builds the detail text for a failure message: each entry goes on its own row, indented by two
// spaces, after a leading newline so the list starts below the page name. An empty vector gives an
// empty string.
std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

// These hrefs leave the site or run script, so no file is looked up for them. The test is a
// case-sensitive prefix match, so "HTTP:" does not count as outside.
bool IsOutsideLink(const wxString& href) {
    for (const char* scheme : {"javascript:", "http:", "https:", "mailto:", "ftp:"})
        if (href.StartsWith(scheme)) return true;
    return false;
}

// One browser for the suite: its page scheme can be registered only once in a process.
class GoldenPagesInBrowser : public testing::Test {
protected:
    // The one probe lives from the first test of the suite to the last; each test borrows it by
    // reference and must not delete it.
    static void SetUpTestSuite() { s_probe = new CWebPageProbe; }
    static void TearDownTestSuite() {
        delete s_probe;
        s_probe = nullptr;
    }
    static CWebPageProbe* s_probe;
};
CWebPageProbe* GoldenPagesInBrowser::s_probe = nullptr;

}  // namespace

// The page calls a function that no script defines, so loading it must leave exactly one collected
// error, and that error must name the function.
TEST_F(GoldenPagesInBrowser, TheProbeReportsAPageThatCallsAMissingFunction) {
    // Without this, a collector that never ran would let every page pass.
    TempFolder folder;
    const std::string page =
        folder.Write("broken.htm", "<html><body onload=\"Missing_start();\"><p>x</p></body></html>");
    CWebPageProbe& probe = *s_probe;
    ASSERT_TRUE(probe.LoadFile(page));
    const std::vector<std::string> errors = probe.GetScriptErrors();
    ASSERT_EQ(errors.size(), 1u) << Join(errors);
    EXPECT_NE(errors[0].find("Missing_start"), std::string::npos) << errors[0];
}

// Only the top level of the folder is scanned, and sorting fixes the order in which pages load, so
// failures come out in the same order on every run.
TEST_F(GoldenPagesInBrowser, PagesRunWithoutScriptErrorsAndTheirLinksFindPageAndAnchor) {
    const fs::path site = fs::path(TARNWICK_GOLDEN_SITE_DIR) / "expected";
    std::vector<fs::path> pages;
    for (const auto& entry : fs::directory_iterator(site))
        if (entry.path().extension() == ".htm") pages.push_back(entry.path());
    std::sort(pages.begin(), pages.end());
    // Guards against a wrong or empty folder, which would otherwise let the loop pass without
    // checking anything.
    ASSERT_GE(pages.size(), 3u);

    CWebPageProbe& probe = *s_probe;
    // The set removes duplicates, so an anchor that many links ask for is checked only once.
    std::set<std::pair<std::string, std::string>> anchors;  // (page, anchor) that links ask for
    for (const fs::path& page : pages) {
        const std::string name = page.filename().string();
        ASSERT_TRUE(probe.LoadFile(page.string())) << name;
        // getAttribute returns the href as written, not resolved against the page, so relative
        // file names and bare "#x" stay comparable to names in the folder.
        const wxString links =
            probe.Run("Array.prototype.map.call(document.links, function (a) { return a.getAttribute('href'); })"
                      ".join('\\n')");
        // Unloading comes before the errors are read, so errors raised by unload handlers are
        // counted too.
        probe.Unload();
        const std::vector<std::string> errors = probe.GetScriptErrors();
        EXPECT_TRUE(errors.empty()) << name << ":" << Join(errors);

        // wxTOKEN_STRTOK skips empty tokens, so an empty link list or blank hrefs yield no
        // entries.
        for (const wxString& href : wxStringTokenize(links, "\n", wxTOKEN_STRTOK)) {
            if (IsOutsideLink(href)) continue;
            // Example: "about.htm#team" gives the target "about.htm" and the anchor "team". "#top"
            // gives an empty target, which means the current page. "about.htm" with no '#' gives
            // an empty anchor, so no anchor is recorded.
            const wxString target = href.BeforeFirst('#');
            const wxString anchor = href.AfterFirst('#');
            const std::string targetPage = target.empty() ? name : target.utf8_string();
            EXPECT_TRUE(fs::is_regular_file(site / targetPage)) << name << " links to " << href;
            if (!anchor.empty()) anchors.insert({targetPage, anchor.utf8_string()});
        }
    }
    EXPECT_FALSE(anchors.empty());
    // Second pass: each requested page is loaded again and asked whether an element carries the
    // anchor as its name or its id; String() turns the boolean into "true" or "false" for
    // comparison.
    for (const auto& [page, anchor] : anchors) {
        ASSERT_TRUE(probe.LoadFile((site / page).string())) << page;
        const wxString found = probe.Run(wxString::Format(
            "String(document.getElementsByName('%s').length > 0 || document.getElementById('%s') !== null)", anchor,
            anchor));
        EXPECT_EQ(found.utf8_string(), "true") << page << " has no anchor " << anchor;
    }
}
