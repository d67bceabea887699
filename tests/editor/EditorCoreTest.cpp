// The editor's wx-free core: the JSON of the page exchange, addresses, and the edited body's way
// back into a document.
#include <gtest/gtest.h>

#include "editor/EditedBody.h"
#include "editor/EditorJson.h"
#include "editor/NavigationAddress.h"
#include "tests/support/CStringPrinter.h"

namespace {

TEST(EditorJson, QuotesWhatWouldEndTheStringOrTheScriptLine)
{
    struct Case {
        const char* text;
        const char* quoted;
    };
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"line\r\nnext\ttab", "\"line\\r\\nnext\\ttab\""},
        {"\x01\x1f", "\"\\u0001\\u001f\""},
        {"a\xE2\x80\xA8" "b\xE2\x80\xA9", "\"a\\u2028b\\u2029\""},  // line separators of scripts
        {"\xC3\xBC\xE4\xB8\xAD", "\"\xC3\xBC\xE4\xB8\xAD\""},     // other characters as they are
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonQuote(c.text), c.quoted) << c.text;
    // Booleans and numbers are written bare, strings go through the same quoting, and Finish
    // closes the object with no spaces.
    EXPECT_EQ(CJsonObjectWriter().Add("on", true).Add("id", "x\"y").Add("n", 3).Finish(),
              "{\"on\":true,\"id\":\"x\\\"y\",\"n\":3}");
}

TEST(EditorJson, ReadsTheMembersOfAnAnswerFlat)
{
    CJsonObjectReader reader;
    ASSERT_TRUE(reader.Parse(" {\"found\":true, \"html\":\"<p class=\\\"a\\\">\\u00fc\\ud83d\\ude00</p>\","
                             " \"x\": -12.5, \"nested\": {\"a\": [1, \"}\"]}, \"none\": null} "));
    EXPECT_TRUE(reader.GetBool("found"));
    EXPECT_EQ(reader.GetString("html"), "<p class=\"a\">\xC3\xBC\xF0\x9F\x98\x80</p>");
    // -12.5 gives -12, so the fraction is dropped toward zero.
    EXPECT_EQ(reader.GetNumber("x"), -12);
    // A nested object comes back as its raw text; the brace inside its string does not end it.
    EXPECT_EQ(reader.GetString("nested"), "{\"a\": [1, \"}\"]}");
    EXPECT_EQ(reader.GetString("none"), "null");
    EXPECT_FALSE(reader.Has("missing"));
    // The second argument is what a missing member gives.
    EXPECT_EQ(reader.GetNumber("missing", 7), 7);
}

TEST(EditorJson, RefusesWhatIsNotOneCompleteObject)
{
    // Refused, in order: empty text, an array, an unclosed object, text after the object, a
    // missing colon, an unclosed string, an unquoted name and a bare string.
    const char* bad[] = {"", "[]", "{\"a\":1", "{\"a\":1} x", "{\"a\" 1}", "{\"a\":\"open}", "{a:1}", "\"text\""};
    for (const char* text : bad) {
        CJsonObjectReader reader;
        EXPECT_FALSE(reader.Parse(text)) << text;
    }
    CJsonObjectReader reader;
    ASSERT_TRUE(reader.Parse("{\"kept\":1}"));
    EXPECT_FALSE(reader.Parse("{\"broken\""));
    EXPECT_FALSE(reader.Has("kept"));  // a failed read keeps nothing of the one before
}

TEST(NavigationAddress, CutsQueryAndFragmentOnlyAfterTheLastSeparator)
{
    struct Case {
        const char* address;
        const char* cut;
    };
    const Case cases[] = {
        {"file:///p/site/other.htm?x=1#top", "file:///p/site/other.htm"},
        {"other.htm#top?x", "other.htm"},
        {"other.htm?x#y", "other.htm"},
        {"dir?a/b#c/page.htm", "dir?a/b#c/page.htm"},  // before the last separator: part of the path
        {"a\\b?c\\page.htm#f", "a\\b?c\\page.htm"},
        {"page.htm", "page.htm"},
        {"?q", "?q"},  // at position 0 with no separator: not after it
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutNavigationAddress(c.address), c.cut) << c.address;
}

TEST(NavigationAddress, TellsScriptsBlankPagesLocalPagesAndOutsidePlaces)
{
    struct Case {
        const char* address;
        ENavigationKind kind;
    };
    const Case cases[] = {
        {"javascript:void(0)", ENavigationKind::kScript},  {"JavaScript:go()", ENavigationKind::kScript},
        {"javascript:", ENavigationKind::kOutside},        {"about:blank", ENavigationKind::kBlank},
        {"file:///p/site/a.htm", ENavigationKind::kLocal}, {"https://example.org/", ENavigationKind::kOutside},
        {"mailto:a@b.c", ENavigationKind::kOutside},       {"ftp://host/f", ENavigationKind::kOutside},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyNavigationAddress(c.address), c.kind) << c.address;
}

TEST(EditedBody, ComesBackAsWindows1252WithScriptsLiveAndOtherCharactersAsReferences)
{
    // As the browser hands it over: UTF-8, the scripts and handlers parked by the editing page.
    const char* html = "<p data-twk-onclick=\"go('\xC3\xBC')\">Gr\xC3\xBC\xC3\x9F" "e \xE4\xB8\xAD\xE2\x82\xAC</p>"
                       "<script type=\"text/x-twk-inert\">var a = 1 < 2;</script>"
                       "<span name=\"src_fieldcode:{Document Title}\" atomicselection=\"true\">{Document Title}</span>";
    CEditedBody body;
    CString error;
    // The second argument is the body's plain text, which gets its own conversion.
    ASSERT_TRUE(ConvertEditedBody(html, "Gr\xC3\xBC\xC3\x9F" "e \xE4\xB8\xAD", body, error));
    // The parked handler becomes onclick again and the inert script type is dropped; ü, ß and €
    // map to Windows-1252 bytes, while 中, which Windows-1252 lacks, becomes a numeric reference.
    EXPECT_EQ(body.html, "<p onclick=\"go('\xFC')\">Gr\xFC\xDF" "e &#20013;\x80</p>"
                         "<script>var a = 1 < 2;</script>"
                         "<span name=\"src_fieldcode:{Document Title}\" atomicselection=\"true\">{Document Title}</span>");
    // In the plain text the character Windows-1252 lacks becomes a question mark instead of a
    // reference.
    EXPECT_EQ(body.text, "Gr\xFC\xDF" "e ?");
}

TEST(EditedBody, StoresNothingFromMarkupTheParserCannotRead)
{
    CEditedBody body{"kept", "kept text"};
    CString error;
    // The failure leaves a message in error and keeps the earlier body.
    EXPECT_FALSE(ConvertEditedBody("<p>x</p><div a=1 b.c>", "x", body, error));
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_EQ(body.html, "kept");
    EXPECT_EQ(body.text, "kept text");
    // An emptied body is a body: stored empty.
    EXPECT_TRUE(ConvertEditedBody("", "", body, error));
    EXPECT_EQ(body.html, "");
}

}  // namespace
