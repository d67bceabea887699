/*
 * Checks how the style library becomes a linked stylesheet file and an inline style block. Styles
 * that depend on a document's colours, or whose generated background uses document colours, leave
 * the file and go into each page's inline block. The block also carries the layout's link rules.
 * Each test gets a temporary folder, a project file named "My Site.twk" and the fake picture
 * source. The file text is compared with a golden stylesheet, and the file path is derived from
 * the project file name.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBPageTemplate.h"
#include "render/stylesheet/StyleSheet.h"
#include "tests/render/stylesheet/StyleFixture.h"
#include "platform/PathUtil.h"
#include "tests/support/TempFolder.h"

namespace {

// The library of the golden stylesheet: the normal style, a default class, an id style, a style
// coloured by the document and one with a generated background placed at the bottom.
void AddFixtureStyles(CCDBProject& project) {
    // Normal is an element style, so its rule formats elements rather than a class.
    auto* normal = project.m_styleLib.AddStyle(new CCDBStyle("Normal", CString(), CCDBStyle::kElement));
    SetSize(normal->m_fontSize, 9, 9, 9, 9, CCDBStyleSize::kPt);
    normal->m_lineHeightMode = 2;
    SetSize(normal->m_lineHeight, 140, 140, 140, 140, CCDBStyleSize::kPercent);

    // A class left with every default, so the golden file shows exactly what an untouched style
    // writes.
    project.m_styleLib.AddStyle(new CCDBStyle("x", CString(), CCDBStyle::kClass));

    auto* header = project.m_styleLib.AddStyle(new CCDBStyle("header", CString(), CCDBStyle::kId));
    SetSize(header->m_padding, 4, 2, 8, 8, CCDBStyleSize::kPx);
    header->m_backColor = Fixed(0xEE, 0xEE, 0xEE);
    SetSize(header->m_borderWidth, 0, 1, 0, 0, CCDBStyleSize::kPx);
    header->m_borderStyleBottom = 2;

    // Coloured by the document, so this style is expected in the inline block rather than in the
    // file.
    auto* accent = project.m_styleLib.AddStyle(new CCDBStyle("accent", CString(), CCDBStyle::kClass));
    accent->m_textColor = DocumentPrimary();
    accent->m_fontWeight = 1;

    auto* banner = project.m_styleLib.AddStyle(new CCDBStyle("banner", CString(), CCDBStyle::kClass));
    SetBannerBackground(*banner);
    banner->m_backYMode = 3;
    banner->m_backRepeat = 1;
}

// The members are built in declaration order. The fake source is active before any style is read,
// and the folder exists before the project takes its path. They are destroyed in reverse, so the
// previous picture source is restored last.
class StyleSheetTest : public ::testing::Test {
protected:
    StyleSheetTest() {
        project->SetFileName("My Site.twk");
        AddFixtureStyles(*project);
    }

    FakeGreScope gre;
    TempFolder folder;
    std::unique_ptr<CCDBProject> project = MakeStyleProject(CString(folder.Path().c_str()));
};

TEST_F(StyleSheetTest, FileTextEqualsTheGoldenStylesheet) {
    CString text;
    ASSERT_TRUE(BuildStyleSheetText(text, *project));
    const std::string golden = ReadWholeFile(TARNWICK_FIXTURES "/stylesheet/fixture.css");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(text.str(), golden);
}

// An empty library appends nothing to the existing text, yet writing still creates an empty file
// at site/<project name>.css.
TEST_F(StyleSheetTest, EmptyLibraryGivesAnEmptyFileThatIsStillWritten) {
    project->m_styleLib.Clear();
    CString text = "kept";
    BuildStyleSheetText(text, *project);
    EXPECT_EQ(text, "kept");

    ASSERT_EQ(::mkdir((folder / "site").c_str(), 0755), 0);
    const CString path = GetStyleSheetFilePath(*project);
    EXPECT_EQ(path, CString((folder / "site/My Site.css").c_str()));
    ASSERT_TRUE(WriteStyleSheetFile(*project, nullptr, path, false));
    EXPECT_TRUE(pathutil::FileExists(path));
    EXPECT_EQ(ReadWholeFile(path.str()), "");
}

// Without the site folder, the file cannot be opened, and an empty path fails as well.
TEST_F(StyleSheetTest, WritingFailsWhenTheFileCannotBeOpened) {
    // No site folder yet.
    EXPECT_FALSE(WriteStyleSheetFile(*project, nullptr, GetStyleSheetFilePath(*project), true));
    EXPECT_FALSE(WriteStyleSheetFile(*project, nullptr, CString(), true));
}

// Only the last extension is replaced, a name without one gets ".css" appended, and an empty file
// name gives an empty name and path.
TEST_F(StyleSheetTest, StyleSheetNameFollowsTheProjectFile) {
    struct Case {
        const char* file;
        const char* name;
    };
    for (const Case& c : {Case{"site.twk", "site.css"}, Case{"site.old.twk", "site.old.css"},
                          Case{"noextension", "noextension.css"}, Case{"", ""}}) {
        project->SetFileName(c.file);
        EXPECT_EQ(GetStyleSheetName(*project), c.name) << c.file;
    }
    EXPECT_EQ(GetStyleSheetFilePath(*project), "");
}

// The file name is percent-encoded in href, so spaces, quotes and angle brackets cannot end the
// attribute.
TEST_F(StyleSheetTest, LinkAddressIsEscaped) {
    CString out;
    AppendStyleSheetLink(out, *project);
    EXPECT_EQ(out, "<link rel=\"stylesheet\" href=\"My%20Site.css\" type=\"text/css\" />\r\n");
    project->SetFileName("a\"b<c>.twk");
    out.Empty();
    AppendStyleSheetLink(out, *project);
    EXPECT_EQ(out, "<link rel=\"stylesheet\" href=\"a%22b%3Cc%3E.css\" type=\"text/css\" />\r\n");
}

// Only the document-coloured accent style enters the block, with the font defaults a plain style
// carries, followed by the link rules. Swapping blue for red in the blue block must reproduce the
// red block exactly.
TEST_F(StyleSheetTest, InlineBlocksOfTwoDocumentsDifferOnlyInTheirColour) {
    CCDBPageTemplate layout;
    CCDBDoc red("Red"), blue("Blue");
    red.SetPrimaryColor(Fixed(0xFF, 0, 0));
    blue.SetPrimaryColor(Fixed(0, 0, 0xFF));

    CString redBlock, blueBlock;
    AppendInlineStyleBlock(redBlock, *project, layout, &red);
    AppendInlineStyleBlock(blueBlock, *project, layout, &blue);
    const CString expected =
        "<style type=\"text/css\">\r\n"
        ".accent {\r\n\tfont-family:Verdana,sans-serif;\r\n\tfont-size:8pt;\r\n\tcolor:#FF0000;\r\n"
        "\tfont-weight:bold;\r\n\tmargin:0px;\r\n\tpadding:0px;\r\n}\r\n"
        "a {\r\n\ttext-decoration:underline;\r\n}\r\n"
        "a:visited {\r\n\ttext-decoration:underline;\r\n}\r\n"
        "a:hover {\r\n\ttext-decoration:underline;\r\n}\r\n"
        "a img {\r\n\tborder:#000000 0px none;\r\n}\r\n"
        "</style>\r\n";
    EXPECT_EQ(redBlock, expected);
    CString swapped = blueBlock;
    swapped.Replace("#0000FF", "#FF0000");
    EXPECT_EQ(swapped, redBlock);
    EXPECT_NE(blueBlock, redBlock);
}

// A document-colour link reference with no document resolves to an empty value, giving "color:;".
TEST_F(StyleSheetTest, LinkRulesFollowTheLayout) {
    project->m_styleLib.Clear();
    CCDBPageTemplate layout;
    layout.m_linkColor = Fixed(0x11, 0x22, 0x33);
    layout.m_visitedLinkColor = DocumentPrimary();  // set, but nothing to resolve without a document
    layout.m_hoverLinkUnderline = false;
    CString out;
    AppendInlineStyleBlock(out, *project, layout, nullptr);
    EXPECT_EQ(out,
              "<style type=\"text/css\">\r\n"
              "a {\r\n\tcolor:#112233;\r\n\ttext-decoration:underline;\r\n}\r\n"
              "a:visited {\r\n\tcolor:;\r\n\ttext-decoration:underline;\r\n}\r\n"
              "a:hover {\r\n\ttext-decoration:none;\r\n}\r\n"
              "a img {\r\n\tborder:#000000 0px none;\r\n}\r\n"
              "</style>\r\n");
}

// A document-dependent element style stays out of the file. In the inline block, it is written for
// p, table, div and li before its own name.
TEST_F(StyleSheetTest, DocumentDependentNormalStyleFormatsElementsInTheInlineBlock) {
    project->m_styleLib.Clear();
    auto* normal = project->m_styleLib.AddStyle(BareStyle("NORMAL", CCDBStyle::kElement).Clone());
    normal->m_backColor = DocumentPrimary();
    CCDBDoc document("Page");
    document.SetPrimaryColor(Fixed(1, 2, 3));

    CString file;
    BuildStyleSheetText(file, *project);
    EXPECT_EQ(file, "");

    CCDBPageTemplate layout;
    CString block;
    AppendInlineStyleBlock(block, *project, layout, &document);
    const CString rule = " {\r\n\tbackground-color:#010203;\r\n}\r\n";
    EXPECT_EQ(block.Find("<style type=\"text/css\">\r\np" + rule + "table" + rule + "div" + rule + "li" + rule + "NORMAL" +
                         rule + "a {"),
              0);
}

// A document-primary overlay makes the banner background document-dependent, so it moves from the
// file to the inline block. The reference to the graphic style must work both by name and by id.
TEST_F(StyleSheetTest, GeneratedBackgroundWithDocumentColoursMovesToThePage) {
    CCDBGREStyle* bannerStyle = project->m_greStyles.front().get();
    bannerStyle->m_id = "{B-1}";
    bannerStyle->m_overlayImage.m_kind = CCDBImage::kDocPrimaryIcon;
    CCDBStyle* banner = project->m_styleLib.FindStyleByName("banner");
    CCDBPageTemplate layout;
    CCDBDoc document("Page");

    // The picture refers to its graphic style by name, then by id.
    for (const char* reference : {"Banner", "{B-1}"}) {
        banner->m_backImage.m_greStyleId = reference;
        CString file;
        BuildStyleSheetText(file, *project);
        EXPECT_EQ(file.Find(".banner"), -1) << reference;
        CString block;
        AppendInlineStyleBlock(block, *project, layout, &document);
        EXPECT_GE(block.Find(".banner {\r\n"), 0) << reference;
        EXPECT_GE(block.Find("url(gre/gre7.png)"), 0) << reference;
    }
}

// Without a layout, only the link is written and no file is created. With a layout and the write
// flag, the inline block follows the link and the file holds exactly the stylesheet text.
TEST_F(StyleSheetTest, PageStylePartWritesTheFileOnlyWhenAsked) {
    ASSERT_EQ(::mkdir((folder / "site").c_str(), 0755), 0);
    const CString path = GetStyleSheetFilePath(*project);
    CCDBPageTemplate layout;
    CCDBDoc document("Page");

    CString withoutLayout;
    AppendPageStyleSheet(withoutLayout, *project, nullptr, &document, false, false);
    EXPECT_EQ(withoutLayout, "<link rel=\"stylesheet\" href=\"My%20Site.css\" type=\"text/css\" />\r\n");
    EXPECT_FALSE(pathutil::FileExists(path));

    CString page;
    AppendPageStyleSheet(page, *project, &layout, &document, true, false);
    EXPECT_EQ(page.Find(withoutLayout + "<style type=\"text/css\">\r\n"), 0);
    CString text;
    BuildStyleSheetText(text, *project);
    EXPECT_EQ(ReadWholeFile(path.str()), text.str());
}

}  // namespace
