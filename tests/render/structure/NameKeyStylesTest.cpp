// CSS kept in the name attribute reaches the style attribute with colour references resolved.
#include <gtest/gtest.h>

#include "tests/render/structure/PassProject.h"

namespace {

TEST(ApplyNameKeyStyles, ResolvesColourReferencesIntoStyle)
{
    PassProject p;
    ExpectCases({
        {"<div name=\"background-color:P{2};\">x</div>",
         "<div name=\"background-color:P{2};\" style=\"background-color:#AABBCC;\">x</div>"},
        // a site colour without alpha is no colour
        {"<div name=\"color:P{3};\">x</div>", "<div name=\"color:P{3};\" style=\"color:;\">x</div>"},
        // the closing brace keeps index 1 from matching index 10
        {"<p name=\"color:P{10};\">x</p>", "<p name=\"color:P{10};\" style=\"color:#0A1A2A;\">x</p>"},
        {"<p name=\"color:C{1};background-color:C{2};\">x</p>",
         "<p name=\"color:C{1};background-color:C{2};\" style=\"background-color:#AABBCC;color:#FF0000;\">x</p>"},
        {"<p name=\"border-color:F{#00FF00} }x;\">x</p>",
         "<p name=\"border-color:F{#00FF00} }x;\" style=\"border-color:#00FF00 x;\">x</p>"},
        // a declaration with a second colon is no CSS value; editor keys are not copied
        {"<div name=\"background-image:url(http://x/a.gif);src_ResID:r1;color:red;\">x</div>",
         "<div name=\"background-image:url(http://x/a.gif);src_ResID:r1;color:red;\" style=\"color:red;\">x</div>"},
        // new declarations go in front, in reverse order
        {"<div name=\"a:1;b:2;\" style=\"c:3;\">x</div>", "<div name=\"a:1;b:2;\" style=\"b:2;a:1;c:3;\">x</div>"},
        {"<span name=\"src_fieldcode:{Current Date};\">x</span>", "<span name=\"src_fieldcode:{Current Date};\">x</span>"},
    }, [&](CREValidator& v) { EXPECT_TRUE(v.ApplyNameKeyStyles(p.project, p.document)); });
}

TEST(ApplyNameKeyStyles, DropsOldBordersOfBoxesTablesRulesAndPlainImages)
{
    PassProject p;
    ExpectCases({
        {"<img name=\"src_ResID:r1;\" style=\"border:1px;border-top:2px;width:5px;\" />",
         "<img name=\"src_ResID:r1;\" style=\"width:5px;\" />"},
        {"<img name=\"src_GREID:Button;\" style=\"border:1px;\" />", "<img name=\"src_GREID:Button;\" style=\"border:1px;\" />"},
        {"<hr name=\"color:red;\" style=\"border-color:blue;\" />", "<hr name=\"color:red;\" style=\"color:red;\" />"},
        {"<table name=\"src_border:F{#000000} 1px solid;\" style=\"border:1px;color:red;\"><tr><td name=\"x:1;\" "
         "style=\"border:1px;\">c</td></tr></table>",
         "<table name=\"src_border:F{#000000} 1px solid;\" style=\"color:red;\"><tr><td name=\"x:1;\" "
         "style=\"x:1;border:1px;\">c</td></tr></table>"},
        {"<span name=\"color:red;\" style=\"border:1px;\">s</span>",
         "<span name=\"color:red;\" style=\"color:red;border:1px;\">s</span>"},
        // nested elements are reached
        {"<div><p><b name=\"color:P{0};\">b</b></p></div>",
         "<div><p><b name=\"color:P{0};\" style=\"color:#001020;\">b</b></p></div>"},
    }, [&](CREValidator& v) { v.ApplyNameKeyStyles(p.project, p.document); });
}

}  // namespace
