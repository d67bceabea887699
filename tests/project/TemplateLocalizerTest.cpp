// The template localiser: its markers, its data, and what it does to a project in another
// language (variants, styles and their classes, folders on disk).
#include <gtest/gtest.h>

#include "platform/PathUtil.h"
#include "project/ProjectTemplateLocalizer.h"
#include "projectdb/CCDBComp.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBPageTemplate.h"
#include "projectdb/ComponentFile.h"
#include "script/CZClass.h"
#include "script/CZVar.h"
#include "projectdb/CCDBStyle.h"
#include "projectdb/NameUtilities.h"
#include "render/markup/XValidator.h"
#include "tests/project/SessionFixture.h"

namespace {

using TemplateLocalizerTest = SessionTest;

// German data carrying the edge cases the tests rely on: a comment element, a value holding
// XML-escaped markup, a replacement nested in a section, an entry with an empty key and one with
// no text. StyleMenu and Home are also keys of the built-in table.
const char* const kGermanData =
    "<?xml version=\"1.0\"?><twkprojecttemplatelocalizationdata language=\"de\">"
    "<comment>Styles</comment><replace key=\"StyleMenu\">Haupt Menue</replace>"
    "<replace key=\"Home\">Startseite</replace>"
    "<replace key=\"Quote\">&lt;b&gt; &amp;amp; &quot;x&quot;</replace>"
    "<section><replace key=\"Nested\">deep _(Home)_</replace></section>"
    "<replace key=\"\">no key</replace><replace key=\"Empty\"/>"
    "</twkprojecttemplatelocalizationdata>";

TEST_F(TemplateLocalizerTest, MarkersAreReplacedOnceAndUnknownOnesListed) {
    CProjectTemplateLocalizer localizer{CString()};
    ASSERT_TRUE(localizer.LoadLocalizationData(kGermanData));
    struct Case {
        const char* text;
        bool escape;
        const char* expected;
    };
    // Keys match in any case; a value is inserted as read, so the marker inside Nested's value
    // stays; with escape on, Quote's decoded value is escaped again for HTML; an unknown or
    // unclosed marker is left in place, and Empty's marker simply disappears.
    const Case cases[] = {
        {"_(HOME)_ and _(home)_", false, "Startseite and Startseite"},
        {"x _(Nested)_ y", false, "x deep _(Home)_ y"},  // a value is not searched again
        {"_(Quote)_", false, "<b> &amp; \"x\""},
        {"_(Quote)_", true, "&lt;b&gt; &amp;amp; &quot;x&quot;"},
        {"a _(NoSuch)_ b", false, "a _(NoSuch)_ b"},
        {"open _(Home and no close", false, "open _(Home and no close"},
        {"_(Empty)_|", false, "|"},
        {"_(DocLinkText)_", false, "Read more"},  // the built-in table
    };
    for (const Case& c : cases) EXPECT_EQ(localizer.ReplaceMarkers(c.text, c.escape), c.expected) << c.text;
    // Unknown keys are gathered in lower case, joined with commas and ended by a period.
    EXPECT_EQ(localizer.GetMissingKeys(), "nosuch.");
    EXPECT_EQ(localizer.GetDuplicateKeys(), "home, stylemenu.") << "both are in the built-in table too";
    EXPECT_NE(localizer.FindReplacement("curdate_year"), nullptr);
    // An empty key never matches, so the data's entry with key="" adds nothing.
    EXPECT_EQ(localizer.FindReplacement(""), nullptr);
    // A document whose root is not the localisation element is refused, and none of its entries
    // become keys.
    EXPECT_FALSE(localizer.LoadLocalizationData("<other><replace key=\"a\">b</replace></other>"));
    EXPECT_EQ(localizer.FindReplacement("a"), nullptr);
}

TEST_F(TemplateLocalizerTest, NameKeysTitlesAndAltTextsOfMarkupAreLocalised) {
    CProjectTemplateLocalizer localizer{CString()};
    ASSERT_TRUE(localizer.LoadLocalizationData(kGermanData));
    CXValidator parser;
    // The name attribute holds key:value pairs ended by semicolons, with values escaped by
    // EscapeName; flag has no value and must come through unchanged.
    parser.Validate("<p name=\"a:" + EscapeName("_(Quote)_") + ";flag;b:_(Home)_;\" title=\"_(Quote)_\">"
                    "<img alt=\"_(Home)_\" src=\"x.png\"></p>");
    localizer.LocalizeMarkupTree(parser.GetRoot());
    CString html;
    parser.GetHTML(html);
    // Quote's value is decoded and then escaped again with EscapeName, and the bare flag keeps its
    // place between the pairs.
    EXPECT_NE(html.Find("name=\"a:" + EscapeName("<b> &amp; \"x\"") + ";flag;b:Startseite\""), -1) << html.c_str();
    EXPECT_NE(html.Find("alt=\"Startseite\""), -1) << html.c_str();
    // Class renames apply once per reference: A becomes B and the original B becomes C, so A is
    // not carried on to C.
    EXPECT_EQ(localizer.LocalizeHtml("<p class=\"A\">_(Home)_</p><p class=\"B\">", {{"A", "B"}, {"B", "C"}}),
              "<p class=\"B\">Startseite</p><p class=\"C\">");
}

TEST_F(TemplateLocalizerTest, GermanVariantTakesHomesPlaceAndStylesFollowTheirNames) {
    const CString folder = Folder("project");
    // The localiser reads its data from the file passed to its constructor, stored here in the
    // project's onlineprojectinfo folder.
    Write(folder + "onlineprojectinfo/t_de.xml", kGermanData);
    CCDBProject project(folder);
    // Its display name is a marker, so localising renames both the display name and the class.
    auto* style = new CCDBStyle("StyleMenu", "_(StyleMenu)_", CCDBStyle::kClass);
    project.m_styleLib.AddStyle(style);
    auto* fixed = new CCDBStyle("Fixed", "_(Home)_", CCDBStyle::kClass);
    // A system style is the kind whose class must not change.
    fixed->m_system = true;
    project.m_styleLib.AddStyle(fixed);

    auto* home = new CCDBDoc("Home");
    home->SetFilename("index.htm");
    home->SetFilenameLocked(false);
    // Home is the main document; its markup holds a known key, a built-in one and an unknown one.
    home->m_html = "<p class=\"StyleMenu\" title=\"_(Home)_\">_(DocDefaultText)_ _(UnknownKey)_</p>";
    project.m_root.AddChild(home);
    home->AddChild(new CCDBDoc("Child"));
    project.SetStartPage(home);
    // The German variant is disabled and has its own file name, to show which of its fields
    // survive the swap.
    auto* german = new CCDBDoc("Home #de#");
    german->SetFilename("home_de.htm");
    german->SetEnabled(false);
    german->SetFilenameLocked(false);
    german->m_html = "<p class=\"StyleMenu\" title=\"_(Home)_\">Willkommen</p>";
    german->AddChild(new CCDBDoc("Unter #fr#"));  // a variant inside a variant
    project.m_root.AddChild(german);
    auto* french = new CCDBDoc("Home #fr#");
    french->AddChild(new CCDBDoc("Accueil #de#"));  // deleted with its parent before its turn
    project.m_root.AddChild(french);
    project.m_root.AddChild(new CCDBDoc("Kontakt #DE#"));
    const CString germanId = german->GetId();

    CProjectTemplateLocalizer localizer(folder + "onlineprojectinfo/t_de.xml");
    localizer.SetLanguageCode("de");
    // After this the German variant stands where Home stood, keeping its own id but taking Home's
    // file name, enabled flag, start-page role and children, while its French child is dropped.
    // The French variant goes with its German child, so that child is never handled.
    ASSERT_TRUE(localizer.Localize(&project));

    ASSERT_EQ(project.m_root.GetChildCount(), 2);
    CCDBBase* first = project.m_root.GetChild(0);
    EXPECT_EQ(first->GetId(), germanId);
    EXPECT_EQ(first->GetTitle(), "Home") << "the clean title, trimmed";
    EXPECT_EQ(first->GetFilename(), "index.htm");
    EXPECT_TRUE(first->IsEnabled()) << "the main document's flag";
    EXPECT_EQ(project.GetStartPageId(), germanId);
    ASSERT_EQ(first->GetChildCount(), 1) << "the French child went, Home's child came";
    EXPECT_EQ(first->GetChild(0)->GetTitle(), "Child");
    EXPECT_EQ(project.m_root.GetChild(1)->GetTitle(), "Kontakt #DE#");
    // The page with the upper-case tag is left as it was and is the only entry in the untranslated
    // list, which ends with a period like the key lists.
    EXPECT_EQ(localizer.GetUntranslatedDocuments(), "Kontakt #DE#.");

    EXPECT_EQ(style->m_displayName, "Haupt Menue");
    // The class becomes the safe folder form of the translated display name.
    EXPECT_EQ(style->m_name, MakeSafeFolderName("Haupt Menue"));
    EXPECT_EQ(fixed->m_name, "Fixed") << "a fixed style keeps its class";
    const CString html = static_cast<CCDBDoc*>(first)->m_html;
    EXPECT_NE(html.Find("class=\"" + style->m_name + "\""), -1) << html.c_str();
    EXPECT_NE(html.Find("title=\"Startseite\""), -1) << html.c_str();
    // A reference is mapped only when the map names it and the style is not a system one; an
    // unknown name passes through.
    EXPECT_EQ(localizer.MapStyleReference(project, "StyleMenu", {{"StyleMenu", style->m_name}}), style->m_name);
    EXPECT_EQ(localizer.MapStyleReference(project, "Fixed", {{"Fixed", "Other"}}), "Fixed");
    EXPECT_EQ(localizer.MapStyleReference(project, "Nothing", {}), "Nothing");
    // 7 is the template language id for "de", as the language-id test also expects.
    EXPECT_EQ(project.m_settings.m_language.m_id, 7);
    EXPECT_EQ(localizer.GetMissingKeys(), "");  // the German variant replaced the page with the unknown key
}

TEST_F(TemplateLocalizerTest, ResourceFoldersAreRenamedOnDiskUnlessTheNameIsTaken) {
    const CString folder = Folder("project");
    CCDBProject project(folder);
    // Each folder exists on disk with one file, so a rename can be checked by reading that file
    // from its new place.
    Write(project.GetSiteResFolder() + "Pictures/a.png", "a");
    Write(project.GetSiteResFolder() + "Logo/b.png", "b");
    Write(project.GetSiteResFolder() + "Taken/c.png", "c");
    project.m_resFolders.emplace_back(new CCDBResFolder("_(ResImages)_", "Pictures"));
    // Named "Taken" while a folder of that name already exists on disk, so its own folder cannot
    // be renamed to it.
    project.m_resFolders.emplace_back(new CCDBResFolder("Taken", "Logo"));
    project.m_resFolders.emplace_back(new CCDBResFolder("_(ResLogo)_", "default", CCDBResFolder::kDefaultFolder));
    // Its file name climbs out of the resource folder, so it is reported rather than renamed.
    project.m_resFolders.emplace_back(new CCDBResFolder("Outside", "../../x"));
    CProjectTemplateLocalizer localizer{CString()};
    localizer.SetLanguageCode("en");
    ASSERT_TRUE(localizer.Localize(&project));
    const CString images = project.m_resFolders[0]->GetName();
    // The first folder's marker is localised and its disk folder renamed to the safe form of the
    // new name, taking a.png along.
    EXPECT_EQ(project.m_resFolders[0]->GetFilename(), MakeSafeFileName(images, CString()));
    EXPECT_EQ(Read(project.GetSiteResFolder() + project.m_resFolders[0]->GetFilename() + "/a.png"), "a");
    EXPECT_EQ(project.m_resFolders[1]->GetFilename(), "Logo");
    EXPECT_EQ(Read(project.GetSiteResFolder() + "Taken/c.png"), "c");
    EXPECT_EQ(project.m_resFolders[2]->GetFilename(), "default") << "kind 0 stays on disk";
    // Both refused folders are reported in one list ending with a period.
    EXPECT_EQ(localizer.GetInvalidFolderNames(), "Outside, Taken.");
    EXPECT_FALSE(localizer.Localize(nullptr));
}

TEST_F(TemplateLocalizerTest, LayoutsTakeTheirNamesTextsAndRenamedStyles) {
    std::unique_ptr<CCDBComp> menu =
        LoadComponentFile(CString(TARNWICK_SOURCE_DIR "/system/components/MenuHorizontal.vcomp"));
    ASSERT_NE(menu, nullptr) << "the component files are made by the build";
    CCDBProject project(Folder("project"));
    auto* style = new CCDBStyle("StyleMenu", "_(StyleMenu)_", CCDBStyle::kClass);
    project.m_styleLib.AddStyle(style);
    auto* layout = new CCDBPageTemplate("_(LayoutText)_");
    layout->m_markup = "<div class=\"StyleMenu\" title=\"_(Home)_\">_(LayoutDefaultText)_</div>";
    // release hands the component to the layout; the pointer it returns is the one edited below.
    CCDBComp* component = layout->AddComponent(menu.release());
    component->FindVariable("Separator")->m_text = "_(Next)_";
    CZVarList& items = component->FindVariable("Menu")->GetObject()->m_members.m_vars;
    // Menu item styles are plain values: one names a known style, the other names none.
    items.SetValue("ItemStyleNormal", CZValue("StyleMenu"));
    items.SetValue("ItemStyleOver", CZValue("NoSuchStyle"));
    project.m_layouts.emplace_back(layout);
    project.m_layouts.emplace_back(new CCDBPageTemplate("Second"));

    CProjectTemplateLocalizer localizer{CString()};
    localizer.SetLanguageCode("en");
    ASSERT_TRUE(localizer.Localize(&project));
    EXPECT_EQ(layout->m_name, "Text");
    // A layout without markers still gets a file name built as "_layout_" plus its name plus
    // ".htm".
    EXPECT_EQ(project.m_layouts[1]->m_filename, "_layout_Second.htm");
    // With "en" the built-in table gives English text, so StyleMenu becomes Menu and LayoutText
    // becomes Text.
    EXPECT_EQ(style->m_displayName, "Menu");
    EXPECT_NE(layout->m_markup.Find("class=\"" + style->m_name + "\""), -1) << layout->m_markup.c_str();
    EXPECT_EQ(layout->m_markup.Find("_("), -1) << layout->m_markup.c_str();
    EXPECT_EQ(component->FindVariable("Separator")->m_text, "Next");
    // The known item style follows the renamed class, and the unknown one is kept as written.
    EXPECT_EQ(items.GetValue("ItemStyleNormal")->m_text, style->m_name);
    EXPECT_EQ(items.GetValue("ItemStyleOver")->m_text, "NoSuchStyle");
}

TEST(TemplateLanguageIds, FollowTheInterfaceLanguage) {
    // Codes match in any case, and an empty code gives the same id as "en".
    const std::pair<const char*, int> cases[] = {{"sv", 29}, {"DE", 7}, {"es", 10}, {"fr", 12}, {"it", 16}, {"pt", 22},
                                                 {"no", 20}, {"da", 6},  {"fi", 11}, {"nl", 19}, {"en", 9},  {"", 9}};
    for (const auto& [code, id] : cases) EXPECT_EQ(GetTemplateLanguageId(code), id) << code;
}

}  // namespace
