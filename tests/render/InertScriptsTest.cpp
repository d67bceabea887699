/*
 * Tests MakeScriptsInert, which rewrites raw markup text so nothing runs: a script tag gets
 * type="text/x-twk-inert" added, and an existing type or any attribute named "on" plus more
 * letters gets a data-twk- prefix, while script bodies, comments and text stay as they are.
 * RestoreInertScripts then works on the parsed tree, not the text, so the check is that
 * parse-then-restore of the inert text writes the same markup as parsing the original.
 */
#include <gtest/gtest.h>

#include "render/markup/InertScripts.h"
#include "render/markup/XValidator.h"

namespace {

std::string Inert(const char* html)
{
    CString page(html);
    MakeScriptsInert(page);
    return page.str();
}

// What the parser writes for `html`: the form a saved body takes.
std::string Parsed(const CString& html, bool restore)
{
    CXValidator validator;
    validator.Validate(html);
    if (restore)
        RestoreInertScripts(validator.GetRoot());
    CString out;
    validator.GetHTML(out);
    return out.str();
}

struct InertCase {
    const char* name;
    const char* html;
    const char* inert;
};

TEST(InertScripts, ParksScriptTypesAndEventAttributesOnly)
{
    // A parked name is prefixed again so that removing one prefix on restore gives back the
    // author's data-twk-onclick, as the restore test below checks.
    const InertCase cases[] = {
        {"plain script", "<script>var a = 1;</script>", "<script type=\"text/x-twk-inert\">var a = 1;</script>"},
        {"typed script keeps its type parked in place", "<SCRIPT Type='text/javascript' src=x.js></SCRIPT>",
         "<SCRIPT data-twk-Type='text/javascript' src=x.js type=\"text/x-twk-inert\"></SCRIPT>"},
        {"handlers in any case and quoting", "<p onClick=\"go()\" title=on onload=x>t</p>",
         "<p data-twk-onClick=\"go()\" title=on data-twk-onload=x>t</p>"},
        {"markup inside a script is not a tag", "<script>if (a<b) s = '<p onclick=x>';</script><b onmouseover=y>",
         "<script type=\"text/x-twk-inert\">if (a<b) s = '<p onclick=x>';</script><b data-twk-onmouseover=y>"},
        {"comments, end tags and text stay", "<!-- <a onclick=x> -->a < b</p>", "<!-- <a onclick=x> -->a < b</p>"},
        {"an attribute named on alone is no handler", "<img on=1 one=2 src=\"a.png\" />",
         "<img on=1 data-twk-one=2 src=\"a.png\" />"},
        {"an author's parked name is parked again", "<a data-twk-onclick=\"x\">", "<a data-twk-data-twk-onclick=\"x\">"},
        {"quoted > inside a value", "<a title=\"a>b\" onclick='c>d'>", "<a title=\"a>b\" data-twk-onclick='c>d'>"},
        {"a tag cut off at the end", "<p onclick=x", "<p data-twk-onclick=x"},
    };
    for (const InertCase& c : cases)
        EXPECT_EQ(Inert(c.html), c.inert) << c.name;
}

TEST(InertScripts, RestoringGivesBackWhatTheParserWritesForTheOriginal)
{
    const char* bodies[] = {
        "<p onclick=\"alert('x')\" class=\"a\">Hi<script>document.write('<b>x</b>');</script></p>",
        "<script type=\"text/javascript\" src=\"s.js\"></script><p>t</p>",
        "<div onmouseover=\"a()\" onmouseout=\"b()\"><span data-twk-onclick=\"kept\">x</span></div>",
        "<script>var s = \"</scr\" + \"ipt>\";</script>",
    };
    for (const char* body : bodies) {
        CString inert(body);
        MakeScriptsInert(inert);
        // Each body has something to park, so the inert text must differ from it.
        EXPECT_NE(inert.str(), body);
        EXPECT_EQ(Parsed(inert, true), Parsed(body, false)) << body;
    }
}

TEST(InertScripts, RestoreLeavesOtherTypesAndAttributesAlone)
{
    // A script the author typed as data, and data attributes of other names, are not ours.
    const char* body = "<script type=\"text/template\"><p></p></script><p data-twk-note=\"n\" data-x=\"1\">t</p>";
    EXPECT_EQ(Parsed(body, true), Parsed(body, false));
}

}  // namespace
