/*
 * Checks small platform helpers: how SplitString handles empty pieces and appends, how
 * RemoveFromList erases one pointer, the face-name limit of LOGFONT and random GUIDs. It also
 * checks path joining, segment checks and case-insensitive name lookup on disk.
 */
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/ListUtil.h"
#include "platform/LogFont.h"
#include "platform/PathUtil.h"
#include "platform/SplitString.h"
#include "tests/support/TempFolder.h"

TEST(SplitString, KeepsInnerAndLeadingEmptiesAndDropsATrailingOne) {
    struct Case { const char* text; const char* delim; std::vector<CString> want; };
    // Only a trailing empty piece is dropped: "1,2,,3," keeps the inner empty piece and ends at
    // "3". Delimiters may span several bytes, as "###" does.
    const Case cases[] = {
        {"a||b", "|", {"a", "", "b"}},   {"a|", "|", {"a"}},     {"", "|", {}},
        {"|a", "|", {"", "a"}},          {"abc", "|", {"abc"}},  {"1,2,,3,", ",", {"1", "2", "", "3"}},
        {"x###y###", "###", {"x", "y"}}, {"a;;b", ";", {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        std::vector<CString> got;
        SplitString(got, c.text, c.delim);
        EXPECT_EQ(got, c.want) << c.text;
    }
}

TEST(SplitString, AppendsWithoutClearing) {
    std::vector<CString> got{"old"};
    SplitString(got, "a;b", ";");
    EXPECT_EQ(got, (std::vector<CString>{"old", "a", "b"}));
}

TEST(RemoveFromList, ErasesTheFirstMatchOnlyAndDeletesNothing) {
    int a = 1, b = 2;
    std::vector<int*> list{&a, &b, &a};
    EXPECT_TRUE(RemoveFromList(list, &a));
    EXPECT_EQ(list, (std::vector<int*>{&b, &a}));
    int c = 3;
    EXPECT_FALSE(RemoveFromList(list, &c));
    EXPECT_EQ(list.size(), 2u);
}

TEST(LogFont, FaceNameStaysTerminated) {
    LOGFONT font;
    font.SetFaceName(CString('x', 40));
    // Forty bytes are cut to 31, which leaves room for the terminating zero.
    EXPECT_EQ(font.GetFaceName().GetLength(), 31);
    font.SetFaceName("Arial");
    EXPECT_EQ(font.GetFaceName(), "Arial");
}

TEST(GuidSource, SystemGuidsAreRandomVersionFour) {
    GuidBytes first = platform_clock::NewGuid();
    GuidBytes second = platform_clock::NewGuid();
    EXPECT_NE(first, second);
    // In the standard UUID layout the high nibble of byte 7 is the version, and it is 4 for random
    // values.
    EXPECT_EQ(first[7] >> 4, 4);
}

TEST(PathUtil, JoinsAndChecksSegments) {
    EXPECT_EQ(pathutil::JoinPath("/a/", "b"), "/a/b");
    EXPECT_EQ(pathutil::JoinPath("/a", "b"), "/a/b");
    EXPECT_EQ(pathutil::JoinPath("", "b"), "b");
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "c:x"}) EXPECT_FALSE(pathutil::IsSafePathSegment(bad)) << bad;
    // A segment holding a zero byte is refused, even though the CString keeps all three bytes.
    EXPECT_FALSE(pathutil::IsSafePathSegment(CString("a\0b", 3)));
    for (const char* good : {"a.htm", "...", "\xC4rger.png"}) EXPECT_TRUE(pathutil::IsSafePathSegment(good)) << good;
}

TEST(PathUtil, FindsANameInAnotherLetterCase) {
    TempFolder folder;
    folder.Write("Pics/\xC3\x84pfel.PNG", "x");  // stored on disk as UTF-8
    CString pics = pathutil::JoinPath(pathutil::FromFs(folder.Path()), "Pics");
    // The lookup ignores letter case in the code page's sense and returns the spelling found on
    // disk, converted from UTF-8; a name that is not found comes back unchanged.
    EXPECT_EQ(pathutil::ResolveNameCase(pics, "\xE4PFEL.png"), "\xC4pfel.PNG");
    EXPECT_EQ(pathutil::ResolveNameCase(pics, "missing.png"), "missing.png");
    EXPECT_TRUE(pathutil::FileExists(pathutil::JoinPath(pics, "\xC4pfel.PNG")));
    EXPECT_TRUE(pathutil::FolderExists(pics));
}
