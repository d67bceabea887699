/*
 * Checks how CREPreHRE::PrepareForPage resolves the Action object of a link component for each
 * action type, through the Href, HrefJS and TargetEnabled fields it writes. Resolve builds a
 * one-component "Link" script around a single Action, prepares it for the given document and reads
 * those three fields back. The table runs in order against one SiteFixture, so any site change a
 * case's setUp makes stays in place for every later case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "projectdb/CCDBExtUrl.h"
#include "projectdb/CCDBResBase.h"
#include "render/components/CREPreHRE.h"
#include "tests/render/components/ComponentFixture.h"

namespace {

using comptest::ComponentScript;
using comptest::Field;
using comptest::SiteFixture;
using comptest::Text;

// Href expected whenever the target cannot be resolved; the loop then also expects HrefJS to be
// "void(0)".
constexpr const char* kVoid = "javascript:void(0);";

struct ActionResult {
    std::string href;
    std::string hrefJs;
    bool targetEnabled;
};

ActionResult Resolve(SiteFixture& site, CCDBBase* document, const char* type, const std::string& target, bool loop) {
    ComponentScript script("Link");
    script.AddActionClass();
    CZClass* action = script.AddObject("Action", "action");
    Field(action, "Type").m_text = type;
    // The same target goes into every target field, so whichever of them an action type reads, it
    // finds the case's target.
    for (const char* name : {"ContentID", "ResID", "Ext", "ExtRefID"}) Field(action, name).m_text = target;
    Field(action, "LoopNextPrev").m_boolValue = loop;
    // Seeded with "stale.htm" and true, so each expected value that differs shows that the
    // preparation overwrote them.
    Field(action, "Href").m_text = "stale.htm";
    Field(action, "TargetEnabled").m_boolValue = true;
    auto layout = comptest::LayoutOf({script.Build("Comp1_Link").release()});
    // Preparation is expected to succeed even when the action has no reachable target.
    EXPECT_TRUE(CREPreHRE().PrepareForPage(&site.project, document, layout.get()));
    const CZClass* resolved = layout->GetComponent(0)->FindVariable("Action")->m_object;
    return {Text(resolved, "Href"), Text(resolved, "HrefJS"), Field(resolved, "TargetEnabled").m_boolValue};
}

TEST(ResolveAction, LinksTheTargetOfEachActionType) {
    SiteFixture site;
    auto* folder = new CCDBResFolder("Files", "files");
    auto* manual = new CCDBResBase("Manual", CCDBResBase::kFile, "manual.pdf", 5);
    manual->SetId("{MANUAL}");
    folder->AddChild(manual);
    // The resource case asks for "{manual}" against the id "{MANUAL}" and still expects the file,
    // so resource ids match whatever their letter case.
    site.project.m_resFolders.emplace_back(folder);
    auto* link = new CCDBExtUrl("Partner", "http://partner.example/");
    link->m_id = "{PARTNER}";
    // A disabled external link still gives its address as Href, but TargetEnabled comes back
    // false.
    link->m_enabled = false;
    site.project.m_extUrls.emplace_back(link);

    const std::string about = site.about->GetId().str();
    const struct {
        const char* label;
        CCDBBase* document;
        const char* type;
        std::string target;
        bool loop;
        const char* href;
        bool targetEnabled;
        // Optional; it runs just before its case and its change stays for the rest of the table,
        // which is why the "prev" case enables Gadgets again after "disabled next" turned it off.
        std::function<void()> setUp;
    } cases[] = {
        {"self", site.widgets, "SELF", "", false, "widgets.htm", true},
        {"disabled parent", site.widgets, "PARENT", "", false, "products.htm", false},
        {"the root is no page", site.home, "PARENT", "", false, kVoid, false},
        {"fixed", site.widgets, "FIXED", about, false, "about.htm", true},
        {"fixed to nothing", site.widgets, "FIXED", "{NOWHERE}", false, kVoid, false},
        {"first child", site.widgets, "FIRSTCHILD", "", false, "small.htm", true},
        {"first enabled child", site.widgets, "FIRSTCHILD", "", false, "hidden.htm", true, [&] { site.small->SetEnabled(false); }},
        {"no child", site.small, "FIRSTCHILD", "", false, kVoid, false},
        // Neighbours are taken whether or not they show in menus.
        {"next", site.widgets, "NEXT", "", false, "gadgets.htm", true},
        {"next from the last", site.tools, "NEXT", "", false, kVoid, false},
        {"next wraps", site.tools, "NEXT", "", true, "widgets.htm", true},
        {"disabled next", site.widgets, "NEXT", "", true, kVoid, false, [&] { site.gadgets->SetEnabled(false); }},
        {"prev", site.tools, "PREV", "", false, "gadgets.htm", true, [&] { site.gadgets->SetEnabled(true); }},
        {"prev from the first", site.widgets, "PREV", "", false, kVoid, false},
        {"prev wraps", site.widgets, "PREV", "", true, "tools.htm", true},
        {"only child", site.small, "NEXT", "", true, kVoid, false, [&] {
             // Leaves Small as the only child of Widgets, so even a wrapping NEXT has no other
             // sibling to reach and yields the void link.
             site.large->SetEnabled(false);
             site.widgets->DeleteChild(site.hidden);
             site.widgets->DeleteChild(site.large);
         }},
        {"resource", site.widgets, "RES", "{manual}", false, "res/files/manual.pdf", true},
        {"missing resource", site.widgets, "RES", "{GONE}", false, kVoid, true},
        {"external", site.widgets, "EXT", "http://example.org/a?b=1", false, "http://example.org/a?b=1", true},
        {"empty external", site.widgets, "EXT", "", false, "", false},
        {"external reference", site.widgets, "EXTREF", "{PARTNER}", false, "http://partner.example/", false},
        {"missing reference", site.widgets, "EXTREF", "{GONE}", false, kVoid, false},
        {"none", site.widgets, "NONE", about, false, kVoid, false},
    };
    for (const auto& c : cases) {
        if (c.setUp) c.setUp();
        const ActionResult result = Resolve(site, c.document, c.type, c.target, c.loop);
        EXPECT_EQ(result.href, c.href) << c.label;
        EXPECT_EQ(result.targetEnabled, c.targetEnabled) << c.label;
        // An empty Href, as from an empty external address, has no HrefJS expectation.
        if (result.href == kVoid) EXPECT_EQ(result.hrefJs, "void(0)") << c.label;
        else if (!result.href.empty()) EXPECT_EQ(result.hrefJs, "location.href = '" + result.href + "'") << c.label;
    }
}

}  // namespace
