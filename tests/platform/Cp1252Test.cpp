#include <gtest/gtest.h>

#include "platform/Cp1252.h"

TEST(Cp1252, EveryByteRoundTripsThroughUtf8) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
    EXPECT_EQ(cp1252::FromUtf8(cp1252::ToUtf8(all)).str(), all);
}

TEST(Cp1252, ConvertsTheSpecialRangeAndReplacesWhatItCannotHold) {
    struct Case { const char* utf8; const char* bytes; };
    const Case cases[] = {
        {"\xE2\x82\xAC", "\x80"},         // euro sign
        {"\xC5\xA0", "\x8A"},             // S with caron
        {"\xC3\xBC", "\xFC"},             // u with diaeresis
        {"\xE4\xB8\xAD", "?"},            // a character outside the code page
        {"\xF0\x9F\x98\x80", "?"},        // outside the basic plane
        {"a\xC3", "a?"},                  // cut sequence
        {"\xC0\xAF", "??"},               // overlong form
        {"\xED\xA0\x80", "???"},          // surrogate
        {"\xFF", "?"},
    };
    for (const Case& c : cases) EXPECT_EQ(cp1252::FromUtf8(c.utf8), c.bytes) << c.utf8;
    EXPECT_EQ(cp1252::ToUtf8("\x80\x81"), "\xE2\x82\xAC\xC2\x81");
}

TEST(Cp1252, MarkupFormKeepsWhatTheCodePageCannotHoldAsReferences) {
    struct Case { const char* utf8; const char* bytes; };
    const Case cases[] = {
        {"a\xE2\x82\xAC\xC3\xBC", "a\x80\xFC"},           // in the code page: bytes
        {"\xE4\xB8\xAD\xE6\x96\x87", "&#20013;&#25991;"},  // outside: decimal references
        {"\xF0\x9F\x98\x80!", "&#128512;!"},              // outside the basic plane
        {"a\xC3", "a?"},                                  // malformed input is still replaced
    };
    for (const Case& c : cases) EXPECT_EQ(cp1252::FromUtf8WithReferences(c.utf8), c.bytes) << c.utf8;
}

TEST(Cp1252, ClassifiesLettersDigitsAndSpace) {
    EXPECT_TRUE(cp1252::IsAlpha('\xDF'));
    EXPECT_TRUE(cp1252::IsAlpha('\x8A'));
    EXPECT_FALSE(cp1252::IsAlpha('\xD7'));
    EXPECT_FALSE(cp1252::IsAlpha('1'));
    EXPECT_TRUE(cp1252::IsDigit('7'));
    EXPECT_FALSE(cp1252::IsDigit('\xB2'));  // superscript two is no digit here
    EXPECT_TRUE(cp1252::IsSpace('\v'));
    EXPECT_FALSE(cp1252::IsSpace('\xA0'));
}
