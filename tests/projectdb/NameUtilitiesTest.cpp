/*
 * Tests the name and text helpers. These cover GUID strings from a pinned or system source, safe
 * file and folder names, Roman numerals, and two percent-escaping schemes with their inverses.
 * GuidSourceOverride pins the GUID bytes for the lifetime of one test object. The escaping tests
 * pair tables of cases with loops over every non-zero byte, to count the kept set and to prove
 * that each unescape undoes its escape.
 */
#include "projectdb/NameUtilities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Clock.h"

namespace {

// Replaces the GUID source for one test and restores the system's afterwards.
class GuidSourceOverride {
public:
    explicit GuidSourceOverride(GuidBytes bytes) {
        // The lambda holds its own copy of the bytes, so every GUID made while the object lives
        // comes from the same 16 bytes.
        platform_clock::SetGuidSourceForTesting([bytes] { return bytes; });
    }
    // Passing nullptr puts the system source back. Copying is deleted so that only one destructor
    // resets the source.
    ~GuidSourceOverride() { platform_clock::SetGuidSourceForTesting(nullptr); }
    GuidSourceOverride(const GuidSourceOverride&) = delete;
    GuidSourceOverride& operator=(const GuidSourceOverride&) = delete;
};

// ^\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9a-f]{4}-[0-9A-F]{4}-[0-9A-F]{12}\}$, checked by position
// (H upper-case hex digit, h lower-case hex digit, anything else itself).
bool IsGuidText(const std::string& text) {
    // 38 characters: two braces, 32 digits and four hyphens. The text must match this length
    // before any position is checked.
    const std::string pattern = "{HHHHHHHH-HHHH-hhhh-HHHH-HHHHHHHHHHHH}";
    if (text.size() != pattern.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        const bool digit = ch >= '0' && ch <= '9';
        // Checks each position against its pattern letter. An 'H' accepts digits and A-F, an 'h'
        // accepts digits and a-f, and any other pattern character must appear as itself.
        const bool ok = pattern[i] == 'H'   ? digit || (ch >= 'A' && ch <= 'F')
                        : pattern[i] == 'h' ? digit || (ch >= 'a' && ch <= 'f')
                                            : ch == pattern[i];
        if (!ok)
            return false;
    }
    return true;
}

TEST(NewGuidStringTest, FormatsFieldsAsLittleEndianWithThirdGroupInLowerCase) {
    // The first four bytes read little-endian give 12345678. BC 9A gives 9ABC, and EF CD gives
    // cdef in lower case. The last eight bytes are written in the order given.
    GuidSourceOverride source({0x78, 0x56, 0x34, 0x12, 0xBC, 0x9A, 0xEF, 0xCD,
                               0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67});
    const std::string guid = NewGuidString().str();
    EXPECT_EQ(guid, "{12345678-9ABC-cdef-89AB-CDEF01234567}");
    EXPECT_TRUE(IsGuidText(guid));
}

TEST(NewGuidStringTest, AllZeroGuidGivesEmptyString) {
    GuidSourceOverride source(GuidBytes{});
    EXPECT_EQ(NewGuidString().str(), "");
}

TEST(NewGuidStringTest, SystemGuidsHaveTheFormatAndDiffer) {
    // With no override the system source is used, so two calls must both match the format and
    // differ from each other.
    const std::string first = NewGuidString().str();
    const std::string second = NewGuidString().str();
    EXPECT_TRUE(IsGuidText(first)) << first;
    EXPECT_TRUE(IsGuidText(second)) << second;
    EXPECT_NE(first, second);
}

struct SafeNameCase {
    std::string text;
    std::string extra;
    std::string expected;
};

TEST(MakeSafeFileNameTest, KeepsOnlySafeCharacters) {
    // As the expected values show, some high bytes fold to plain letters and others are removed.
    // The extra string adds allowed characters, including a high byte. Spaces are trimmed only at
    // the ends, and DEL is kept while NUL is dropped.
    const std::vector<SafeNameCase> cases = {
        {"\xDC" "ber uns", "", "beruns"},
        {"\xC5" "sa \xD6" "berg", "", "AsaOberg"},
        {"\xC5" "sa \xD6" "berg", " ", "Asa Oberg"},
        {"\xE5\xE4\xF6\xC5\xC4\xD6", "", "aaoAAO"},
        {"caf\xE9 \xFC\xF8", "", "caf"},                   // other letters are removed
        {"\xE5" "b\xD6", "\xE5", "\xE5" "bO"},               // a letter allowed by extra is kept
        {"a.b/c\\d:e*f?g", "", "abcdefg"},
        {"my-page.html", ".-", "my-page.html"},
        {"  x  y  ", " ", "x  y"},                           // trimmed only at the ends
        {"a\x7F" "b", "", "a\x7F" "b"},                      // DEL is never removed
        {std::string("a\0b", 3), "", "ab"},                  // nor does NUL survive
        {"!!!", "", ""},
        {"", "", ""},
    };
    for (const SafeNameCase& c : cases)
        EXPECT_EQ(MakeSafeFileName(CString(c.text), CString(c.extra)).str(), c.expected)
            << "text '" << c.text << "' extra '" << c.extra << "'";
}

TEST(MakeSafeFolderNameTest, StartsWithLetterUnlessEmpty) {
    // A name that does not start with a letter, such as one starting with a digit, '_' or DEL,
    // gets an 'a' prefix. An empty result stays empty. In " \xE9t\xE9" the space and the removed
    // letters leave "t", which needs no prefix.
    const std::vector<SafeNameCase> cases = {
        {"2006 Fotos", "", "a2006Fotos"},
        {"_x", "", "a_x"},
        {"!!!", "", ""},
        {"", "", ""},
        {"Bilder", "", "Bilder"},
        {"\xD6l & Wein", "", "OlWein"},
        {" \xE9t\xE9", "", "t"},
        {"\x7F" "x", "", "a\x7F" "x"},
    };
    for (const SafeNameCase& c : cases)
        EXPECT_EQ(MakeSafeFolderName(CString(c.text)).str(), c.expected) << "text '" << c.text << "'";
}

TEST(FormatRomanNumeralTest, GreedyTableInRequestedCase) {
    struct Case {
        int number;
        bool upper;
        std::string expected;
    };
    // Greedy table example: 1994 is M (1000) + CM (900) + XC (90) + IV (4). Nothing caps the count
    // of M, so 4000 gives MMMM. Zero and negative numbers give an empty string.
    const std::vector<Case> cases = {
        {1994, true, "MCMXCIV"}, {1994, false, "mcmxciv"}, {0, true, ""},      {-7, true, ""},
        {4000, true, "MMMM"},    {3999, true, "MMMCMXCIX"}, {1, false, "i"},   {4, true, "IV"},
        {9, false, "ix"},        {14, true, "XIV"},         {40, true, "XL"},  {444, false, "cdxliv"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatRomanNumeral(c.number, c.upper).str(), c.expected) << c.number << (c.upper ? " upper" : " lower");
}

using Transform = CString (*)(const CString&);

struct TransformCase {
    const char* name;
    Transform transform;
    std::string text;
    std::string expected;
};

TEST(EscapingTest, EscapesEverythingOutsideTheKeptSet) {
    // Each escaped byte becomes '%' and two upper-case hex digits, so '\t' becomes %09 and a high
    // byte such as \xFC becomes %FC.
    const std::vector<TransformCase> cases = {
        {"UrlEscape", UrlEscape, "a b", "a%20b"},
        {"UrlEscape", UrlEscape, "/p?x=1&y=2#top", "/p?x=1&y=2#top"},
        {"UrlEscape", UrlEscape, ";/?:@&=+$,#.-_!~*\"'()[]{}<>^", ";/?:@&=+$,#.-_!~*\"'()[]{}<>^"},
        {"UrlEscape", UrlEscape, "%\\|`\t", "%25%5C%7C%60%09"},
        {"UrlEscape", UrlEscape, "\xFC\x80\xFF\x7F", "%FC%80%FF%7F"},
        {"EscapeName", EscapeName, "a:b;c", "a%3Ab%3Bc"},
        {"EscapeName", EscapeName, ".%/=\"", "%2E%25%2F%3D%22"},
        {"EscapeName", EscapeName, " _#{}[]|-()", " _#{}[]|-()"},
        {"EscapeName", EscapeName, "Az09?&\xE9", "Az09%3F%26%E9"},
    };
    for (const TransformCase& c : cases)
        EXPECT_EQ(c.transform(CString(c.text)).str(), c.expected) << c.name << " of '" << c.text << "'";
}

TEST(EscapingTest, KeepsExactlyDigitsLettersAndTheSchemeSet) {
    // Digits and letters are 62 bytes; the URL set adds 28, the name set 11.
    const std::vector<std::pair<Transform, int>> schemes = {{UrlEscape, 62 + 28}, {EscapeName, 62 + 11}};
    for (const auto& [escape, keptCount] : schemes) {
        int kept = 0;
        // A byte counts as kept when escaping leaves it at one character. Byte 0 is left out of
        // the loop. The expected counts are 62 + 28 = 90 for URLs and 62 + 11 = 73 for names,
        // matching the 28 and 11 symbols kept in the cases above.
        for (int b = 1; b <= 255; ++b)
            if (escape(CString(static_cast<char>(b))).GetLength() == 1)
                ++kept;
        EXPECT_EQ(kept, keptCount);
    }
}

TEST(UnescapingTest, DecodesOnlyEscapesTheSchemeProduces) {
    // Only an upper-case %XX whose byte the scheme would have escaped is decoded. Anything else,
    // such as a stray or short '%', is copied as it stands. In "%253A", %25 decodes to '%', and
    // that '%' does not begin a new escape, so the result is "%3A".
    const std::vector<TransformCase> cases = {
        {"UrlUnescape", UrlUnescape, "a%20b", "a b"},
        {"UrlUnescape", UrlUnescape, "a%2Fb", "a%2Fb"},      // '/' is copied by UrlEscape
        {"UrlUnescape", UrlUnescape, "%25%5C%FC", "%\\\xFC"},
        {"UnescapeName", UnescapeName, "a%3Ab%3Bc", "a:b;c"},
        {"UnescapeName", UnescapeName, "a%3ab", "a%3ab"},    // lower-case hex is not an escape
        {"UnescapeName", UnescapeName, "%41%30", "%41%30"},  // nor is a letter or digit
        {"UnescapeName", UnescapeName, "%20%5F", "%20%5F"},  // nor a byte of the name set
        {"UnescapeName", UnescapeName, "100%", "100%"},
        {"UnescapeName", UnescapeName, "%", "%"},
        {"UnescapeName", UnescapeName, "x%3", "x%3"},
        {"UnescapeName", UnescapeName, "%00%G1", "%00%G1"},
        {"UnescapeName", UnescapeName, "%253A", "%3A"},      // a decoded '%' starts no new escape
        {"UnescapeName", UnescapeName, "%%3A", "%:"},
        {"UnescapeName", UnescapeName, "%3A%3A%", "::%"},
    };
    for (const TransformCase& c : cases)
        EXPECT_EQ(c.transform(CString(c.text)).str(), c.expected) << c.name << " of '" << c.text << "'";
}

TEST(UnescapingTest, RoundTripsEveryNonZeroByte) {
    struct Scheme {
        const char* name;
        Transform escape;
        Transform unescape;
    };
    const std::vector<Scheme> schemes = {{"url", UrlEscape, UrlUnescape}, {"name", EscapeName, UnescapeName}};
    std::vector<std::string> texts = {"100%AB", "%253A", "a%3Ab", "%%", "50% off: 20%"};
    std::string allBytes;
    // Each byte from 1 to 255 is tested inside "%b%" and also all together in one string, next to
    // texts that look like escapes. Because escape encodes '%' itself, a literal "%3A" is escaped
    // to "%253A" and comes back unchanged.
    for (int b = 1; b <= 255; ++b) {
        allBytes += static_cast<char>(b);
        texts.push_back(std::string("%") + static_cast<char>(b) + "%");
    }
    texts.push_back(allBytes);
    for (const Scheme& s : schemes)
        for (const std::string& text : texts)
            EXPECT_EQ(s.unescape(s.escape(CString(text))).str(), text) << s.name;
}

}  // namespace
