/*
 * Checks how PrepareForPage fills the Root item tree of a menu component from its generator and
 * settings. PrepareMenu builds a "Navigation" script holding one Menu object set from MenuSettings
 * and prepares it for the current document; RootOf, ItemAt and ChildrenOf walk the resulting
 * items, and Describe flattens them into one string so a whole menu is compared in one
 * expectation. Further tests cover letter numbering past Z, the link and icon each item carries,
 * and generated pictures through FakeGreSource.
 */
#include <gtest/gtest.h>

#include <string>

#include "projectdb/CCDBGREStyle.h"
#include "render/components/CREPreHRE.h"
#include "tests/render/components/ComponentFixture.h"
#include "tests/render/components/FakeGreSource.h"

namespace {

using comptest::ComponentScript;
using comptest::Field;
using comptest::SiteFixture;
using comptest::Text;

// Options for one menu; the first two members can be given positionally, as in {"CURCHILDREN"} or
// {"NODECHILDREN", id}, and the rest by designated initialisers over these defaults.
struct MenuSettings {
    const char* generator;
    std::string contentId;
    bool includeSelf = false;
    int level = 1;
    // Decimal numbering before the title, which is why most expected items read like "1. Small".
    const char* itemFormat = "{#}. {Document Title}";
    const char* subItemFormat = "{Document Title}";
    bool makeTree = false;
    bool useGre = false;
    const char* greNormal = "";
    const char* greDown = "";
    const char* greOver = "";
};

// A layout with one menu component, prepared for the document; hands back the layout.
std::unique_ptr<CCDBPageTemplate> PrepareMenu(SiteFixture& site, CCDBBase* document, const MenuSettings& settings) {
    ComponentScript script("Navigation");
    script.AddMenuClasses();
    // MakeTree and UseGRE are passed to AddObject as the object's initial values; the other
    // settings are written into its fields afterwards.
    CZClass* menu = script.AddObject("Menu", "menu", {{"MakeTree", CZValue(settings.makeTree)}, {"UseGRE", CZValue(settings.useGre)}});
    Field(menu, "Generator").m_text = settings.generator;
    Field(menu, "ContentID").m_text = settings.contentId;
    // contentId fills both ContentID and ContentGroupID, so the same setting serves the
    // NODECHILDREN cases and the CONTENTGROUP cases.
    Field(menu, "ContentGroupID").m_text = settings.contentId;
    Field(menu, "IncludeSelf").m_boolValue = settings.includeSelf;
    Field(menu, "Level").m_intValue = settings.level;
    Field(menu, "ItemFormat").m_text = settings.itemFormat;
    Field(menu, "ItemFormatSub").m_text = settings.subItemFormat;
    Field(menu, "GREStyleNormalID").m_text = settings.greNormal;
    Field(menu, "GREStyleDownID").m_text = settings.greDown;
    Field(menu, "GREStyleOverID").m_text = settings.greOver;
    auto layout = comptest::LayoutOf({script.Build("Comp1_Navigation").release()});
    EXPECT_TRUE(CREPreHRE().PrepareForPage(&site.project, document, layout.get()));
    return layout;
}

const CZValue& ChildrenOf(const CZClass* item) { return Field(item, "Children"); }
// Children is an array of values, each wrapping an item object; ItemAt unwraps the one at the
// index.
const CZClass* ItemAt(const CZClass* parent, int index) { return ChildrenOf(parent).GetArrayItem(index)->m_value->m_object; }
const CZClass* RootOf(const CCDBPageTemplate& layout) {
    return Field(layout.GetComponent(0)->FindVariable("Menu")->m_object, "Root").m_object;
}

// "Name" with "*" when selected and "^" when it leads to the selection, sub-items in brackets,
// items separated by " | ".
std::string Describe(const CZClass* parent) {
    std::string text;
    const CZValue& children = ChildrenOf(parent);
    for (int i = 0; i < children.GetArraySize(); ++i) {
        const CZClass* item = children.GetArrayItem(i)->m_value->m_object;
        if (i) text += " | ";
        text += Text(item, "Name");
        if (Field(item, "Selected").m_boolValue) text += "*";
        if (Field(item, "ParentToSelected").m_boolValue) text += "^";
        // Brackets appear only for items that have children, so a leaf adds nothing after its name
        // and marks.
        if (ChildrenOf(item).GetArraySize()) text += "(" + Describe(item) + ")";
    }
    return text;
}

// Every case shares one unchanged site and prepares its own layout; an empty expected string means
// the generator made no items.
TEST(ResolveMenu, EachGeneratorListsItsShownNodesNumberedInOrder) {
    SiteFixture site;
    const std::string products = site.products->GetId().str(), group = site.group->GetId().str();
    const struct {
        const char* label;
        CCDBBase* current;
        MenuSettings settings;
        const char* expected;
    } cases[] = {
        {"children", site.widgets, {"CURCHILDREN"}, "1. Small | 2. Large"},
        {"letters", site.widgets, {.generator = "CURCHILDREN", .itemFormat = "{#A}-{#a}"}, "A-a | B-b"},
        {"roman", site.widgets, {.generator = "CURCHILDREN", .itemFormat = "{#I} {#i}"}, "I i | II ii"},
        {"children of a leaf", site.small, {"CURCHILDREN"}, ""},
        // The disabled ancestor makes no item but is counted.
        {"path", site.small, {"CURPATH"}, "2. Widgets^"},
        {"path with self", site.small, {.generator = "CURPATH", .includeSelf = true}, "2. Widgets^ | 3. Small*"},
        {"path never makes a tree", site.small, {.generator = "CURPATH", .makeTree = true}, "2. Widgets^"},
        {"siblings", site.widgets, {"CURSIBLINGS"}, "1. Tools"},
        {"siblings with self", site.widgets, {.generator = "CURSIBLINGS", .includeSelf = true}, "1. Widgets* | 2. Tools"},
        {"siblings of the parent", site.widgets, {"CURSIBLINGSTOPARENT"}, "1. Home | 2. About"},
        {"no grandparent", site.home, {"CURSIBLINGSTOPARENT"}, ""},
        {"node children", site.small, {"NODECHILDREN", products}, "1. Widgets^ | 2. Tools"},
        {"missing node", site.small, {"NODECHILDREN", "{NOWHERE}"}, ""},
        // Sub-items count all children of their parent: the hidden one takes "b".
        {"tree", site.small,
         {.generator = "NODECHILDREN", .contentId = products, .subItemFormat = "{#a} {Document Title}", .makeTree = true},
         "1. Widgets^(a Small* | c Large) | 2. Tools"},
        {"from level 2", site.small, {.generator = "CURCHILDRENFROMLEVEL", .level = 2}, "1. Widgets^ | 2. Tools"},
        {"from level 3", site.small, {.generator = "CURCHILDRENFROMLEVEL", .level = 3}, "1. Small* | 2. Large"},
        {"from a level too deep", site.home, {.generator = "CURCHILDRENFROMLEVEL", .level = 5}, ""},
        // A related id that no longer exists is skipped.
        {"related", site.widgets, {.generator = "CURASSOC", .makeTree = true}, "1. About | 2. Home"},
        {"group", site.widgets, {"CONTENTGROUP", group}, "1. Tools | 2. Home"},
        {"unknown group", site.widgets, {"CONTENTGROUP", products}, ""},
    };
    for (const auto& c : cases) {
        auto layout = PrepareMenu(site, c.current, c.settings);
        EXPECT_EQ(Describe(RootOf(*layout)), c.expected) << c.label;
    }
}

// Numbering runs through single letters for the first 26 items and then goes on to two: index 25
// is the 26th item, "Z" and "z", index 26 the 27th, "AA" and "aa", and index 27 the 28th, "AB" and
// "ab".
TEST(ResolveMenu, LetterNumbersGoOnPastZ) {
    SiteFixture site;
    // Each call adds one more child under About, giving the 28 items the assertion below requires.
    for (int i = 0; i < 28; ++i) SiteFixture::Doc(*site.about, "N");
    auto layout = PrepareMenu(site, site.about, {.generator = "CURCHILDREN", .itemFormat = "{#A}{#a}"});
    const CZClass* root = RootOf(*layout);
    ASSERT_EQ(ChildrenOf(root).GetArraySize(), 28);
    EXPECT_EQ(Text(ItemAt(root, 25), "Name"), "Zz");
    EXPECT_EQ(Text(ItemAt(root, 26), "Name"), "AAaa");
    EXPECT_EQ(Text(ItemAt(root, 27), "Name"), "ABab");
}

// A menu item carries the document's description and creation text, a FIXED action aimed at the
// document's id and already resolved to its page, and an Icon taken from the document's primary
// icon id.
TEST(ResolveMenu, ItemsLinkToTheirDocumentsAndCarryTheirIcons) {
    SiteFixture site;
    site.small->SetDescription("A small one");
    site.small->SetPrimaryIconId(CCDBProject::kSmallIconId);
    site.large->SetPrimaryIconId("{GONE}");
    auto layout = PrepareMenu(site, site.widgets, {"CURCHILDREN"});
    const CZClass* small = ItemAt(RootOf(*layout), 0);
    EXPECT_EQ(Text(small, "Desc"), "A small one");
    EXPECT_EQ(Text(small, "DateCreated"), site.small->GetCreatedText().str());
    const CZClass* action = Field(small, "Action").m_object;
    EXPECT_EQ(Text(action, "Type"), "FIXED");
    EXPECT_EQ(Text(action, "ContentID"), site.small->GetId().str());
    EXPECT_EQ(Text(action, "Href"), "small.htm");
    EXPECT_EQ(Text(action, "HrefJS"), "location.href = 'small.htm'");
    EXPECT_TRUE(Field(action, "TargetEnabled").m_boolValue);
    const CZClass* icon = Field(small, "Icon").m_object;
    // The project's small icon id maps to the default small icon file, with the project's small
    // icon width.
    EXPECT_EQ(Text(icon, "Filename"), "res/default/contenticonsmall.png");
    EXPECT_EQ(Field(icon, "Width").m_intValue, site.project.GetSmallIcon().m_width);
    // Large's icon id "{GONE}" matches nothing, so its Icon keeps an empty Filename.
    EXPECT_EQ(Text(Field(ItemAt(RootOf(*layout), 1), "Icon").m_object, "Filename"), "");
}

// Only top-level items get pictures, and only for styles the project has: "Deleted" names no
// style, so ImageDown stays empty and the source is never asked for it.
TEST(ResolveMenu, TopLevelItemsGetGeneratedPicturesOfTheStylesThatExist) {
    SiteFixture site;
    FakeGreSource gre;
    site.project.m_greStyles.emplace_back(new CCDBGREStyle("Normal"));
    site.project.m_greStyles.emplace_back(new CCDBGREStyle("Over"));
    MenuSettings settings{.generator = "NODECHILDREN", .contentId = site.products->GetId().str(), .itemFormat = "{Document Title}",
                          .makeTree = true, .useGre = true, .greNormal = "Normal", .greDown = "Deleted", .greOver = "Over"};
    auto layout = PrepareMenu(site, site.small, settings);
    const CZClass* widgets = ItemAt(RootOf(*layout), 0);
    EXPECT_EQ(Text(Field(widgets, "ImageNormal").m_object, "Filename"), "gre/greNormal.png");
    EXPECT_EQ(Text(Field(widgets, "ImageNormal").m_object, "Alt"), "Widgets");
    // FakeGreSource makes 10 pixels per character, and "Widgets" has 7, giving 70.
    EXPECT_EQ(Field(Field(widgets, "ImageNormal").m_object, "Width").m_intValue, 70);
    EXPECT_EQ(Text(Field(widgets, "ImageDown").m_object, "Filename"), "");
    EXPECT_EQ(Text(Field(widgets, "ImageOver").m_object, "Filename"), "gre/greOver.png");
    EXPECT_EQ(Text(Field(ItemAt(widgets, 0), "ImageNormal").m_object, "Filename"), "");
    EXPECT_EQ(gre.m_calls, 4);  // two top-level items, two styles each

    // Turning UseGRE off with the same site and source must stop all calls and leave ImageNormal
    // empty.
    settings.useGre = false;
    gre.m_calls = 0;
    layout = PrepareMenu(site, site.small, settings);
    EXPECT_EQ(Text(Field(ItemAt(RootOf(*layout), 0), "ImageNormal").m_object, "Filename"), "");
    EXPECT_EQ(gre.m_calls, 0);
}

}  // namespace
