/*
 * Pins the text form the AppendArchive functions write and how JsEscapeString escapes text for a
 * JavaScript string literal.
 */
#include <gtest/gtest.h>

#include <climits>

#include "render/components/ClientArchive.h"

namespace {

// A value's decimal text is preceded by its length. Up to 9 characters the length is one digit:
// 123456789 gives "9". From 10 characters it is itself written as a field: 1234567890 gives "010"
// + text.
TEST(ClientArchive, IntFieldsCarryTheirLengthInOneOrThreeCharacters) {
    const struct {
        int32_t value;
        const char* field;
    } cases[] = {
        {0, "10"},
        {5, "15"},
        {-5, "2-5"},
        {123456789, "9123456789"},
        {1234567890, "0101234567890"},
        {-123456789, "010-123456789"},
        {INT32_MAX, "0102147483647"},
        {INT32_MIN, "011-2147483648"},
    };
    for (const auto& c : cases) {
        CString out("x");
        AppendArchiveInt(out, c.value);
        EXPECT_EQ(out.str(), std::string("x") + c.field) << c.value;
    }
}

TEST(ClientArchive, StringsFloatsAndBoolsAppendInOrder) {
    CString out;
    AppendArchiveString(out, "abc");
    AppendArchiveString(out, "");
    AppendArchiveFloat(out, 1.5f);
    AppendArchiveFloat(out, 0.1f);
    AppendArchiveFloat(out, -2.0f);
    AppendArchiveBool(out, true);
    AppendArchiveBool(out, false);
    // A string is its byte count as an int field followed by the bytes: "abc" gives "13abc" and ""
    // gives "10". Floats have four decimals, so 1.5 gives "16" + "1.5000". Bools are a single "1"
    // or "0".
    EXPECT_EQ(out.str(), "13abc10161.5000160.100017-2.000010");

    // The length counts bytes of the 8-bit text, whatever they are.
    CString bytes;
    // Four bytes give "14", and the bytes follow unescaped.
    AppendArchiveString(bytes, CString("\xE9\n\"\\"));
    EXPECT_EQ(bytes.str(), "14\xE9\n\"\\");
}

// Backslash and double quote get a backslash. Bytes below 0x20, bytes from 0x80 up, and '<' become
// \x with two uppercase hex digits, so "</script>" cannot end an enclosing script block. The space
// character 0x20 passes unchanged.
TEST(JsEscapeString, EscapesEachCharacterThatCouldEndTheLiteralOrTheBlock) {
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"plain text 123", "plain text 123"},
        {"a\"b", "a\\\"b"},
        {"a\\b", "a\\\\b"},
        {"\\\"", "\\\\\\\""},
        {"line\nfeed\r\t", "line\\x0Afeed\\x0D\\x09"},
        {"\x01\x1F\x20", "\\x01\\x1F "},
        {"caf\xE9 \x80\xFF", "caf\\xE9 \\x80\\xFF"},
        {"</script>", "\\x3C/script>"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(JsEscapeString(c.text).str(), c.escaped) << c.text;
}

}  // namespace
