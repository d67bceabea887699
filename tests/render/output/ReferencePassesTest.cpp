// Image and background references, and Flash objects: stored editor markup in, page markup out.
#include <gtest/gtest.h>

#include <string>

#include "tests/render/output/OutputFixture.h"

namespace {

// Names the pass to run (images, backgrounds or flash), the stored markup and the expected page
// markup.
struct PassCase {
    const char* pass;
    std::string html;
    std::string expected;
};

class ReferencePasses : public ::testing::TestWithParam<PassCase> {};

TEST_P(ReferencePasses, ConvertTheTree)
{
    OutputProject p;
    // Copied out of the row so the lambda compares a std::string rather than a pointer.
    const std::string pass = GetParam().pass;
    // Each pass runs on the whole tree and reports success in every row; the outcome shows in the
    // serialized markup.
    std::string out = ConvertTree(GetParam().html, [&](CREValidator& v) {
        if (pass == "images") {
            EXPECT_TRUE(v.ConvertImageReferences(p.project, p.b));
        } else if (pass == "backgrounds") {
            EXPECT_TRUE(v.ConvertBackgroundReferences(p.project, p.b));
        } else if (pass == "flash") {
            EXPECT_TRUE(v.ConvertFlashObjects(p.project, p.b));
        }
    });
    EXPECT_EQ(out, GetParam().expected) << GetParam().html;
}

// The class id that marks an object for the flash pass; the first flash row shows that it also
// matches in lower case.
const std::string kFlashId = "classid=\"clsid:D27CDB6E-AE6D-11CF-96B8-444553540000\"";
const std::string kFlashHead =
    "<object codebase=\"https://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=6,0,0,0\" " +
    kFlashId;
// The embed start as it appears inside the written script string, with its quotes escaped by
// backslashes; its name is the resource id.
const std::string kEmbedHead =
    "<embed name=\\\"r-movie\\\" type=\\\"application/x-shockwave-flash\\\" "
    "pluginspage=\\\"https://www.adobe.com/go/getflashplayer\\\" ";

// The expected wrapper writes the embed through document.write inside a CDATA-commented script,
// with CRLF line ends.
std::string WriteScript(const std::string& embed)
{
    return "<script type=\"text/javascript\">\r\n//<![CDATA[\r\ndocument.write(\"" + embed +
           "\");\r\n//]]>\r\n</script>";
}

// A reftypeNone image, an unknown graphic style, a missing resource or the unresolved small icon
// removes the image and keeps the text around it. An image without keys is only re-serialized,
// with quoted attributes and a self-closing end. The upper-case type 'REFTYPERES' is not
// recognized by this pass, so that image also stays as it was. Resource ids match without case,
// and a resource file name is percent-encoded in src. The width of 110 comes from the 11
// characters of the decoded text, and graphic images without a style also get border:none.
INSTANTIATE_TEST_SUITE_P(
    Images, ReferencePasses,
    ::testing::Values(
        PassCase{"images", "<p>a<img name=\"src_REFTYPE:reftypeNone;\" src=x>b</p>", "<p>ab</p>"},
        PassCase{"images", "<img name=\"src_REFTYPE:reftypeGRE;src_GREID:nostyle;\">t", "t"},
        PassCase{"images", "<img name=\"src_REFTYPE:reftypeRes;src_ResID:gone;\">t", "t"},
        PassCase{"images", "<img name=\"src_REFTYPE:reftypeContentIconSmall;\">t", "t"},
        PassCase{"images", "<img src=a.png>", "<img src=\"a.png\" />"},
        PassCase{"images", "<img name=\"src_REFTYPE:REFTYPERES;src_ResID:r-photo;\" src=a.png>",
                 "<img name=\"src_REFTYPE:REFTYPERES;src_ResID:r-photo;\" src=\"a.png\" />"},
        // Found by id; the text escaped for the attributes; the size of the picture.
        PassCase{"images", "<img name=\"src_REFTYPE:reftypeGRE;src_GREID:gs1;src_GREText:Tom %26 %3Cb%3E %22;\">",
                 "<img name=\"src_REFTYPE:reftypeGRE;src_GREID:gs1;src_GREText:Tom %26 %3Cb%3E %22;\" "
                 "src=\"gre/gregs1.png\" alt=\"Tom &amp; &lt;b&gt; &quot;\" title=\"Tom &amp; &lt;b&gt; &quot;\" "
                 "width=\"110\" height=\"20\" style=\"border:none\" />"},
        // Found by name; fields expanded; an existing style and alt are kept in place.
        PassCase{"images",
                 "<img name=\"src_REFTYPE:reftypeGRE;src_GREID:Heading;src_GREText:{Owner};\" style=\"margin:0\" alt=old>",
                 "<img name=\"src_REFTYPE:reftypeGRE;src_GREID:Heading;src_GREText:{Owner};\" style=\"margin:0\" "
                 "alt=\"Tom &amp; Jerry\" src=\"gre/gregs1.png\" title=\"Tom &amp; Jerry\" width=\"70\" height=\"20\" />"},
        PassCase{"images", "<img name=\"src_REFTYPE:reftypeRes;src_ResID:r-photo;src_GREText:;\" alt=x>",
                 "<img name=\"src_REFTYPE:reftypeRes;src_ResID:r-photo;src_GREText:;\" alt=\"\" title=\"\" "
                 "src=\"res/images/photo.png\" />"},
        PassCase{"images", "<img name=\"src_REFTYPE:reftypeRes;src_ResID:R-PHOTO;\" title=t>",
                 "<img name=\"src_REFTYPE:reftypeRes;src_ResID:R-PHOTO;\" title=\"t\" src=\"res/images/photo.png\" />"},
        // A file name with a quote and brackets cannot end the attribute.
        PassCase{"images", "<img name=\"src_REFTYPE:reftypeRes;src_ResID:r-odd;\">",
                 "<img name=\"src_REFTYPE:reftypeRes;src_ResID:r-odd;\" src=\"res/images/it%27s%20%281%29.pdf\" />"},
        PassCase{"images", "<div><img name=\"src_REFTYPE:reftypeContentIconNormal;\" src=old></div>",
                 "<div><img name=\"src_REFTYPE:reftypeContentIconNormal;\" src=\"res/images/icon.png\" /></div>"}));

// Background declarations come first, in the order repeat, position, image. They are taken from
// the keys in the name and are empty when a key is missing, and the element's other declarations
// follow, each ending in ';'. Old background declarations are stripped, and a style left empty
// disappears, as when the resource is missing. Key values are decoded and then escaped, so %22x%3C
// becomes &quot;x&lt;. This pass accepts 'REFTYPERES', yet it leaves a p element untouched.
INSTANTIATE_TEST_SUITE_P(
    Backgrounds, ReferencePasses,
    ::testing::Values(
        PassCase{"backgrounds", "<div name=\"src_REFTYPE:REFTYPERES;src_ResID:r-photo;\">x</div>",
                 "<div name=\"src_REFTYPE:REFTYPERES;src_ResID:r-photo;\" style=\"background-repeat:;"
                 "background-position:;background-image:url(res/images/photo.png);\">x</div>"},
        PassCase{"backgrounds",
                 "<table><tr><td name=\"src_REFTYPE:reftypeGRE;src_GREID:gs1;src_GREText:Go;background-position:left "
                 "top;background-repeat:no-repeat;\" style=\"color:red\">x</td></tr></table>",
                 "<table><tr><td name=\"src_REFTYPE:reftypeGRE;src_GREID:gs1;src_GREText:Go;background-position:left "
                 "top;background-repeat:no-repeat;\" style=\"background-repeat:no-repeat;background-position:left "
                 "top;background-image:url(gre/gregs1.png);color:red;\">x</td></tr></table>"},
        PassCase{"backgrounds",
                 "<div name=\"src_REFTYPE:reftypeRes;src_ResID:gone;\" style=\"background-image:url(a.png);"
                 "background-repeat:x\">y</div>",
                 "<div name=\"src_REFTYPE:reftypeRes;src_ResID:gone;\">y</div>"},
        PassCase{"backgrounds",
                 "<table name=\"src_REFTYPE:reftypeContentIconSmall;\" style=\"background-position:top;width:5px\">"
                 "</table>",
                 "<table name=\"src_REFTYPE:reftypeContentIconSmall;\" style=\"width:5px;\"></table>"},
        PassCase{"backgrounds", "<div name=\"src_REFTYPE:reftypeContentIconNormal;background-repeat:%22x%3C;\">z</div>",
                 "<div name=\"src_REFTYPE:reftypeContentIconNormal;background-repeat:%22x%3C;\" "
                 "style=\"background-repeat:&quot;x&lt;;background-position:;background-image:url(res/images/icon.png);"
                 "\">z</div>"},
        PassCase{"backgrounds", "<p name=\"src_REFTYPE:reftypeRes;src_ResID:r-photo;\">z</p><div style=\"a:b\">w</div>",
                 "<p name=\"src_REFTYPE:reftypeRes;src_ResID:r-photo;\">z</p><div style=\"a:b\">w</div>"}));

// An object with the class id but no resolvable name is replaced by its content, and an object
// with another class id is left alone. A converted object gets the pass's own start tag, a single
// movie param in place of the old params, and an embed written by script in place of the old
// embed; missing sizes come out empty. Options are emitted as bgcolor, quality, wmode, flashvars,
// loop, whatever the key order. 'F{#FF0000}' gives '#FF0000', and align becomes text-align on both
// tags. Flashvars are decoded, field-expanded and appended to the movie address.
INSTANTIATE_TEST_SUITE_P(
    Flash, ReferencePasses,
    ::testing::Values(
        PassCase{"flash", "<object classid=\"clsid:d27cdb6e-ae6d-11cf-96b8-444553540000\"><img src=p.png></object>",
                 "<img src=\"p.png\" />"},
        PassCase{"flash", "<p><object " + kFlashId + " name=\"src_ResID:gone;\">a<b>c</b></object></p>",
                 "<p>a<b>c</b></p>"},
        PassCase{"flash", "<object classid=\"clsid:other\" name=\"src_ResID:r-movie;\" width=1>x</object>",
                 "<object classid=\"clsid:other\" name=\"src_ResID:r-movie;\" width=\"1\">x</object>"},
        PassCase{"flash",
                 "<object " + kFlashId + " name=\"src_ResID:r-movie;\" width=100 height=50>"
                 "<param name=movie value=old><embed src=old></object>",
                 kFlashHead + " width=\"100\" height=\"50\"><param name=\"movie\" value=\"res/images/movie.swf\" />" +
                     WriteScript(kEmbedHead +
                                 "width=\\\"100\\\" height=\\\"50\\\" src=\\\"res/images/movie.swf\\\" />") +
                     "</object>"},
        PassCase{"flash",
                 "<object " + kFlashId + " name=\"src_ResID:r-movie;src_flash_bgcolor:F{#FF0000};"
                 "src_flash_quality:high;src_flash_align:center;src_flash_flashvars:who%3D{Owner};"
                 "src_flash_wmode:a%22b;src_flash_loop:false;\"></object>",
                 kFlashHead + " width=\"\" height=\"\" style=\"text-align:center;\">"
                              "<param name=\"movie\" value=\"res/images/movie.swf?who=Tom%20&%20Jerry\" />"
                              "<param name=\"bgcolor\" value=\"#FF0000\" /><param name=\"quality\" value=\"high\" />"
                              "<param name=\"wmode\" value=\"a&quot;b\" />"
                              "<param name=\"flashvars\" value=\"who=Tom & Jerry\" />"
                              "<param name=\"loop\" value=\"false\" />" +
                     WriteScript("<embed style=\\\"text-align:center;\\\" name=\\\"r-movie\\\" "
                                 "type=\\\"application/x-shockwave-flash\\\" "
                                 "pluginspage=\\\"https://www.adobe.com/go/getflashplayer\\\" width=\\\"\\\" "
                                 "height=\\\"\\\" src=\\\"res/images/movie.swf\\\" bgcolor=\\\"#FF0000\\\" "
                                 "quality=\\\"high\\\" wmode=\\\"a&quot;b\\\" flashvars=\\\"who=Tom & Jerry\\\" "
                                 "loop=\\\"false\\\" />") +
                     "</object>"}));

TEST(ReferencePassesGraphics, FailedGraphicKeepsTheImageAndDropsTheBackground)
{
    OutputProject p;
    // With the source failing, neither element receives a graphic address.
    p.gre.fail = true;
    std::string out = ConvertTree(
        "<img name=\"src_REFTYPE:reftypeGRE;src_GREID:gs1;src_GREText:A%26B;\" src=old>"
        "<div name=\"src_REFTYPE:reftypeGRE;src_GREID:gs1;src_GREText:x;\" style=\"background-image:url(a)\">d</div>",
        [&](CREValidator& v) {
            v.ConvertImageReferences(p.project, p.b);
            v.ConvertBackgroundReferences(p.project, p.b);
        });
    // The image keeps its old src and still gets alt, title and border:none from the decoded text,
    // but no size. The div loses its background style entirely.
    EXPECT_EQ(out,
              "<img name=\"src_REFTYPE:reftypeGRE;src_GREID:gs1;src_GREText:A%26B;\" src=\"old\" alt=\"A&amp;B\" "
              "title=\"A&amp;B\" style=\"border:none\" />"
              "<div name=\"src_REFTYPE:reftypeGRE;src_GREID:gs1;src_GREText:x;\">d</div>");
    // Each element made exactly one call to the source.
    EXPECT_EQ(p.gre.calls, 2);
}

TEST(ReferencePassesStart, AnImageStartTagThatMustGoIsLeftToTheCaller)
{
    OutputProject p;
    CREValidator v;
    // A reftypeNone image has to be removed, but here it is the very start tag handed to the pass.
    v.Validate("<p><img name=\"src_REFTYPE:reftypeNone;\"></p>");
    CXTag* image = v.GetRoot().FindTag("img");
    ASSERT_NE(image, nullptr);
    // The pass returns false instead of removing its own start tag, and the image stays in the
    // tree for the caller to handle.
    EXPECT_FALSE(v.ConvertImageReferences(p.project, p.b, image));
    EXPECT_NE(v.GetRoot().FindTag("img"), nullptr);
}

}  // namespace
