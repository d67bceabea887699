/*
 * Checks the edge behaviour of the string class. Extraction and search clamp or return -1 on
 * out-of-range positions, editing calls return counts, and trimming and tokenizing skip empty
 * pieces. Case rules follow the Windows-1252 table, and Format ignores the process's numeric
 * locale.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "platform/CString.h"

TEST(CString, ExtractionClampsOutOfRangeArguments) {
    const CString s("abcdef");
    struct Case { CString got; const char* want; };
    // Negative starts and counts clamp to zero and too-large ones to the length: Mid(-3, 2) starts
    // at 0 and gives "ab", and Mid(4, 100) keeps the last two bytes.
    const Case cases[] = {
        {s.Mid(2), "cdef"},  {s.Mid(2, 2), "cd"}, {s.Mid(-3, 2), "ab"}, {s.Mid(10), ""},
        {s.Mid(4, 100), "ef"}, {s.Left(3), "abc"}, {s.Left(-1), ""},   {s.Left(99), "abcdef"},
        {s.Right(2), "ef"},  {s.Right(99), "abcdef"}, {s.Right(-5), ""},
        {s.SpanIncluding("cba"), "abc"}, {s.SpanExcluding("dx"), "abc"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(CString, SearchingReturnsMinusOneWhenAbsent) {
    const CString s("a.b.c");
    EXPECT_EQ(s.Find('.'), 1);
    EXPECT_EQ(s.Find('.', 2), 3);
    EXPECT_EQ(s.Find('.', 99), -1);
    EXPECT_EQ(s.Find("b.c"), 2);
    // An empty needle is found at the start position itself, here 5, which is the string's length.
    EXPECT_EQ(s.Find("", 5), 5);
    EXPECT_EQ(s.Find("x"), -1);
    EXPECT_EQ(s.ReverseFind('.'), 3);
    EXPECT_EQ(s.ReverseFind('x'), -1);
    EXPECT_EQ(s.FindOneOf("cb"), 2);
}

TEST(CString, EditingOperationsReportCounts) {
    CString s("one two two");
    EXPECT_EQ(s.Replace("two", "2"), 2);
    EXPECT_EQ(s, "one 2 2");
    EXPECT_EQ(s.Replace("", "x"), 0);
    EXPECT_EQ(s.Replace(' ', '_'), 2);
    EXPECT_EQ(s.Remove('2'), 2);
    EXPECT_EQ(s, "one__");
    // Insert returns the new length: "one__" has five bytes, and adding "!" makes "one!__" with
    // six.
    EXPECT_EQ(s.Insert(3, "!"), 6);
    // Delete also returns the new length: removing "one" from "one!__" leaves three bytes.
    EXPECT_EQ(s.Delete(0, 3), 3);
    EXPECT_EQ(s, "!__");
    CString self("aa");
    EXPECT_EQ(self.Replace("a", "aa"), 2);  // no endless growth on a replacement containing the needle
    EXPECT_EQ(self, "aaaa");
}

TEST(CString, TrimAndTokenize) {
    CString s(" \t x y \r\n");
    EXPECT_EQ(s.Trim(), "x y");
    CString dots("..a.");
    EXPECT_EQ(dots.Trim('.'), "a");
    CString list(";a;;b;");
    std::vector<CString> tokens;
    int pos = 0;
    // Tokenize sets pos negative once no token is left, so the loop tests pos and not the token;
    // the empty pieces at both ends and between ";;" are skipped.
    for (CString t = list.Tokenize(";", pos); pos >= 0; t = list.Tokenize(";", pos)) tokens.push_back(t);
    EXPECT_EQ(tokens, (std::vector<CString>{"a", "b"}));
}

TEST(CString, CaseRulesFollowTheWindows1252Table) {
    // Letters with accents, the four pairs outside the Latin-1 block, and the signs that are not letters.
    CString s("abc\xE9\xF6\x9A\x9C\x9E\xFF\xF7\xDF");
    EXPECT_EQ(CString(s).MakeUpper(), CString("ABC\xC9\xD6\x8A\x8C\x8E\x9F\xF7\xDF"));
    EXPECT_EQ(CString("\xC9\xD7\x8A\x9F").MakeLower(), CString("\xE9\xD7\x9A\xFF"));
    EXPECT_EQ(CString("\xC4rger").CompareNoCase("\xE4RGER"), 0);
    EXPECT_LT(CString("a").CompareNoCase("B"), 0);
    EXPECT_GT(CString("\xE9").Compare("z"), 0);  // bytes compare unsigned
}

TEST(CString, FormatUsesTheCLocaleWhateverTheProcessLocale) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    std::string saved = previous ? previous : "C";
    // The German locale uses a comma as its decimal separator, so a Format that followed the
    // process locale would print 1,50. When that locale is not installed, only the C locale is
    // checked.
    bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    CString s;
    s.Format("%.2f|%d|%s", 1.5, -3, "x");
    EXPECT_EQ(s, "1.50|-3|x");
    s.AppendFormat("%s", std::string(300, 'y').c_str());  // longer than the quick buffer
    EXPECT_EQ(s.GetLength(), 9 + 300);
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!german) GTEST_LOG_(INFO) << "de_DE locale not installed; checked the C locale only";
}
