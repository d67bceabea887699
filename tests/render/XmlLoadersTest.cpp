/*
 * Tests the XML helpers built on CXValidator: UnescapeXmlTree, the two file loaders run against
 * files in a temporary folder, and the catalog getters. The catalog test points SystemPath at a
 * temporary folder through test settings hives and calls InitSystemPath before any getter. It
 * frees the catalogs both before and after so that shared state does not leak between tests.
 */
#include <gtest/gtest.h>

#include "app/Paths.h"
#include "app/Settings.h"
#include "app/XmlCatalogs.h"
#include "app/XmlLoaders.h"
#include "platform/PathUtil.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace {

// Starts from an empty string because GetHTML appends.
std::string Html(CXValidator& v)
{
    CString out;
    v.GetHTML(out);
    return out.str();
}

TEST(XmlLoaders, UnescapeDecodesOneLevelInTextsAndValues)
{
    CXValidator v;
    v.Validate("<r a=\"&amp;lt;&quote;&quot;\">&lt;b&gt; &amp;amp; &#38;<!--&lt;--></r>");
    UnescapeXmlTree(&v.GetRoot());
    EXPECT_EQ(v.GetRoot().FindTag("r")->GetAttribute("a").str(), "&lt;\"&quot;");
    // Text and comment content are decoded one level as well, while the numeric reference &#38; is
    // left as it stands.
    EXPECT_EQ(Html(v), "<r a=\"&lt;\"&quot;\"><b> &amp; &#38;<!--<--></r>");
}

TEST(XmlLoaders, LoadXmlFileKeepsWhatParsesAndRewritesQuotes)
{
    TempFolder folder;
    CXValidator v;
    CString text;
    std::string broken = folder.Write("broken.xml", "<r t='it\\\"s'><i/>x</r><bad x.y>");
    // LoadXmlFile returns true even though the file ends in a parse error. text receives the file
    // after rewriting: \" becomes &quot; and each apostrophe becomes &#39;.
    EXPECT_TRUE(LoadXmlFile(CString(broken), v, &text));
    EXPECT_EQ(text.str(), "<r t=&#39;it&quot;s&#39;><i/>x</r><bad x.y>");
    // The apostrophes are gone, so the value is unquoted; the error keeps the tree read so far.
    EXPECT_EQ(v.GetRoot().FindTag("r")->GetAttribute("t").str(), "&#39;it&quot;s&#39;");
    EXPECT_NE(v.GetRoot().FindTag("bad"), nullptr);

    CXValidator u;
    // The unescaped loader reports the same broken file as a failure.
    EXPECT_FALSE(LoadXmlFileUnescaped(CString(broken), u));
    EXPECT_TRUE(LoadXmlFileUnescaped(CString(folder.Write("ok.xml", "<r>&lt;&amp;lt;</r>")), u));
    // One level only: &lt; becomes < and &amp;lt; becomes &lt;.
    EXPECT_EQ(Html(u), "<r><&lt;</r>");

    // Both a file that does not exist and a file that is empty make both loaders return false.
    for (const std::string& missing : {folder / "none.xml", folder.Write("empty.xml", "")}) {
        CXValidator w;
        EXPECT_FALSE(LoadXmlFile(CString(missing), w)) << missing;
        EXPECT_FALSE(LoadXmlFileUnescaped(CString(missing), w)) << missing;
    }
}

TEST(XmlCatalogs, KeptOnlyWithTheirRootAndRetriedWhileMissing)
{
    CSavedEnvironment environment{{"HOME", "XDG_CONFIG_HOME"}};
    TempFolder settings;
    CTestSettingsHives hives{settings / "hives"};
    TempFolder system;
    ASSERT_TRUE(SetSettingString("SystemPath", pathutil::FromFs(system.Path()), HKEY_LOCAL_MACHINE));
    InitSystemPath();
    FreeXmlCatalogs();

    // No catalog exists yet. Once the file is written, the next call finds it, so a missing
    // catalog is not remembered as missing.
    EXPECT_EQ(GetLibraryCatalog(), nullptr);
    system.Write("library/twklibrary_en.xml", "<twklibrary><folder name=a/></twklibrary>");
    CXValidator* library = GetLibraryCatalog();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(GetLibraryCatalog(), library);  // loaded once, then shared
    EXPECT_NE(library->GetRoot().FindTag("folder"), nullptr);

    system.Write("templates/colorschemes/twkcolorschemes_en.xml", "<twkcolorscheme/>");
    EXPECT_EQ(GetColorSchemeCatalog(), nullptr);  // misspelt root
    // The expected tag is accepted here while nested under <x>, so it need not be the top element.
    system.Write("templates/colorschemes/twkcolorschemes_en.xml", "<x><twkcolorschemes/></x>");
    EXPECT_NE(GetColorSchemeCatalog(), nullptr);

    system.Write("templates/projects/twkprojects_en.xml", "<twkprojects/>");
    system.Write("templates/documents/twkdoctemplates_en.xml", "<twkdoctemplates/>");
    system.Write("templates/layouts/twklayouttemplates_en.xml", "<twklayouttemplates/>");
    EXPECT_NE(GetProjectTemplateCatalog(), nullptr);
    EXPECT_NE(GetDocTemplateCatalog(), nullptr);
    EXPECT_NE(GetLayoutTemplateCatalog(), nullptr);

    system.Write("library/twklibrary_en.xml", "<other/>");
    // LoadLibraryCatalog reloads, and its null result replaces the shared catalog.
    EXPECT_EQ(LoadLibraryCatalog(), nullptr);  // a reload replaces, even by nothing
    FreeXmlCatalogs();
    EXPECT_EQ(GetLibraryCatalog(), nullptr);
    // A second FreeXmlCatalogs in a row must be harmless.
    FreeXmlCatalogs();
}

}  // namespace
