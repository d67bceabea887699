/*
 * Checks the text form of CSettingsHive. SetValue puts values in by key path, name, registry type
 * and raw bytes, Serialise turns them into text, and Parse reads text back; Keys, FindValue,
 * HasKey and DeleteValue then show what the hive holds. Parse does not stop at a bad line: it
 * counts it, and GetProblemCount, GetFirstProblem and GetFirstProblemLine report the tally, the
 * first message and the line it was on. Each test builds its own hive. AwkwardBytes gives the
 * round trip and the damage test the same ordered list of hard strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/SettingsHive.h"

namespace {

using namespace std::string_literals;

// Byte strings that could break a line-based format, each as a key path part, name and value.
const std::vector<std::string>& AwkwardBytes() {
    // Built once on first use and returned by reference, so both loops of the round trip walk the
    // cases in the same order and the loop index picks the matching key. The s-suffixed literals
    // keep their embedded NUL bytes; a plain literal would be cut at the first one.
    static const std::vector<std::string> cases = {
        "",
        "plain",
        "with \"quotes\"",
        "\"",
        "a=b",
        "=",
        "]",
        "[x]",
        "\"]=[\"",
        "line\nbreak",
        "cr\rlf\r\n",
        "nul\0mid"s,
        "\0"s,
        "tab\there",
        "\x7F",
        "\x80\x81\x8D\x9F\xA0\xE9\xFF",
        "back\\slash",
        "\\",
        "\\\\",
        "\\x41",
        "\\x4",
        ";comment",
        "#hash",
        "  leading and trailing  ",
        "sz:\"x\"",
        "dword:00000001",
    };
    return cases;
}

// True only if every byte is 0x20 to 0x7E or a newline, so tab, carriage return, NUL and any byte
// of 0x80 or above make it false.
bool IsPrintableAsciiText(const std::string& text) {
    for (char ch : text) {
        // Converted so bytes of 0x80 and up compare as 128 to 255, not as negative values where
        // char is signed.
        const auto byte = static_cast<unsigned char>(ch);
        // Newline is the one control byte allowed, because it separates the lines of the format.
        if (ch != '\n' && (byte < 0x20 || byte >= 0x7F)) return false;
    }
    return true;
}

}  // namespace

// Each case gets its own key with three values: a REG_SZ ending in NUL, a REG_BINARY with the bare
// bytes and a four-byte REG_DWORD. The text must be printable ASCII and must read back to the same
// keys, names, types and bytes.
TEST(SettingsHiveText, AnyByteStringRoundTripsInKeyPathsNamesAndValues) {
    CSettingsHive hive;
    // The index is appended to each path and text-value name, so even the empty case gets a
    // distinct key: at index 0 the path is Software, an empty part and 0 joined by backslashes,
    // and the name is "0".
    int index = 0;
    for (const std::string& bytes : AwkwardBytes()) {
        // Distinct keys and names even where the bytes are empty.
        const CString key = CString("Software\\" + bytes + "\\" + std::to_string(index));
        // The appended NUL matters: a REG_SZ without a terminating NUL is written in the hex form,
        // so this covers the quoted sz form.
        hive.SetValue(key, CString(bytes + std::to_string(index)), REG_SZ, bytes + '\0');
        hive.SetValue(key, CString("bin" + bytes), REG_BINARY, bytes);
        // The same lower-case name in every key is enough because the keys differ; it is looked up
        // below as "DW".
        hive.SetValue(key, CString("dw"), REG_DWORD, "\x01\x00\xFF\x7F"s);
        ++index;
    }
    const std::string text = hive.Serialise();
    EXPECT_TRUE(IsPrintableAsciiText(text)) << text;

    CSettingsHive read;
    read.Parse(text);
    EXPECT_EQ(read.GetProblemCount(), 0) << read.GetFirstProblem() << "\n" << text;
    // One key per case shows Parse neither merged two paths nor dropped one. It is an ASSERT
    // because the loop below indexes Keys() by the case number.
    ASSERT_EQ(read.Keys().size(), AwkwardBytes().size());
    index = 0;
    for (const std::string& bytes : AwkwardBytes()) {
        const std::string key = "Software\\" + bytes + "\\" + std::to_string(index);
        const std::string name = bytes + std::to_string(index);
        // Keys() keeps the order in which keys were created, so the case number is also the key's
        // position.
        EXPECT_EQ(read.Keys()[index].path.str(), key);
        const CSettingsValue* text = read.FindValue(CString(key), CString(name));
        ASSERT_NE(text, nullptr) << index;
        EXPECT_EQ(text->name.str(), name);
        EXPECT_EQ(text->kind, REG_SZ);
        // The NUL written with the value comes back as part of the data.
        EXPECT_EQ(text->data, bytes + '\0');
        const CSettingsValue* binary = read.FindValue(CString(key), CString("bin" + bytes));
        ASSERT_NE(binary, nullptr) << index;
        EXPECT_EQ(binary->kind, REG_BINARY);
        EXPECT_EQ(binary->data, bytes);
        // Stored as "dw", so finding it as "DW" relies on names comparing without case.
        const CSettingsValue* number = read.FindValue(CString(key), "DW");
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->kind, REG_DWORD);
        EXPECT_EQ(number->data, "\x01\x00\xFF\x7F"s);
        ++index;
    }
    // Written again, the text is the same: the format has one spelling for each hive.
    EXPECT_EQ(read.Serialise(), text);
}

// Pins the exact output: a header comment, a blank line before each section, and doubled
// backslashes in paths. In quoted text, high bytes and '=', '"', ']' and newline appear as \xHH. A
// REG_SZ ending in one NUL becomes sz:"..." without that NUL. A four-byte REG_DWORD becomes eight
// upper-case hex digits. Anything else becomes hex(type):bytes.
TEST(SettingsHiveText, WritesAReadableTextForm) {
    CSettingsHive hive;
    hive.SetValue("Software\\Corvane\\Tarnwick\\2006", "SystemPath", REG_SZ, "/opt/t w/system\0"s);
    // Read little-endian, the bytes 0A 00 00 00 are 10, written as 0000000A.
    hive.SetValue("Software\\Corvane\\Tarnwick\\2006", "RecentMax", REG_DWORD, "\x0a\x00\x00\x00"s);
    hive.SetValue("Software\\Corvane\\Tarnwick\\2006", "Caf\xE9=\"x\"", REG_SZ, "a]b\n\0"s);
    // An unknown type keeps its number, written in hex: hex(1234):01,FF.
    hive.SetValue("Other", "Odd", 0x1234, "\x01\xff"s);
    // Empty data gives hex(0): with nothing after the colon.
    hive.SetValue("Other", "Empty", REG_NONE, "");
    // Without a terminating NUL this REG_SZ falls back to hex(1):61,62.
    hive.SetValue("Other", "Unterminated", REG_SZ, "ab");
    // Two bytes are not a DWORD, so it is written as hex(4):01,02.
    hive.SetValue("Other", "ShortDword", REG_DWORD, "\x01\x02"s);
    EXPECT_EQ(hive.Serialise(),
              "; Tarnwick settings. Text in Windows-1252; in [..] and \"..\", \\\\ is a backslash and \\xHH a byte.\n"
              "\n"
              "[Software\\\\Corvane\\\\Tarnwick\\\\2006]\n"
              "\"SystemPath\"=sz:\"/opt/t w/system\"\n"
              "\"RecentMax\"=dword:0000000A\n"
              "\"Caf\\xE9\\x3D\\x22x\\x22\"=sz:\"a\\x5Db\\x0A\"\n"
              "\n"
              "[Other]\n"
              "\"Odd\"=hex(1234):01,FF\n"
              "\"Empty\"=hex(0):\n"
              "\"Unterminated\"=hex(1):61,62\n"
              "\"ShortDword\"=hex(4):01,02\n");
}

// The reader accepts forms the writer never produces: a leading UTF-8 byte order mark, CRLF
// endings, '#' as well as ';' comments, spaces around a section and around '=', lower-case hex
// digits and raw high bytes inside quotes.
TEST(SettingsHiveText, ReadsHandWrittenVariants) {
    CSettingsHive hive;
    hive.Parse("\xEF\xBB\xBF# made by hand\r\n"
               "  [Software\\\\A]  \r\n"
               "\"x\" = dword:0000abcd\r\n"
               "\"y\"=sz:\"raw \xE9 and \\x41\"\n"
               "\n"
               "; a comment\n"
               "[software\\\\a]\n"
               "\"X\"=dword:00000001\n"
               "\"z\"=hex(3):\n");
    EXPECT_EQ(hive.GetProblemCount(), 0) << hive.GetFirstProblem();
    ASSERT_EQ(hive.Keys().size(), 1u);  // the two sections name one key
    EXPECT_EQ(hive.Keys()[0].path, "Software\\A");
    ASSERT_NE(hive.FindValue("SOFTWARE\\A", "x"), nullptr);
    // dword:00000001 is stored little-endian as 01 00 00 00 and replaces the earlier 0000abcd,
    // because both sections name one key.
    EXPECT_EQ(hive.FindValue("SOFTWARE\\A", "x")->data, "\x01\x00\x00\x00"s);  // the later line wins
    EXPECT_EQ(hive.FindValue("SOFTWARE\\A", "x")->name, "x");                 // the first spelling stays
    // The raw byte is kept, \x41 is decoded to A, and sz data gains its terminating NUL.
    EXPECT_EQ(hive.FindValue("Software\\A", "y")->data, "raw \xE9 and A\0"s);
    // hex(3): with no bytes is accepted and gives empty data.
    EXPECT_EQ(hive.FindValue("Software\\A", "z")->data, "");
}

TEST(SettingsHiveText, NamesAndPathsCompareWithTheWindows1252CaseTable) {
    CSettingsHive hive;
    hive.SetValue("Software\\Caf\xE9", "\xC9t\xE9\x9A", REG_DWORD, "\x01\x00\x00\x00"s);
    // Every letter of path and name is given here in its other case, and the lookup still succeeds
    // through the table.
    EXPECT_NE(hive.FindValue("SOFTWARE\\CAF\xC9", "\xE9T\xC9\x8A"), nullptr);
    // Only case folds: a plain 'e' in place of the 0xE9 byte names another key.
    EXPECT_EQ(hive.FindValue("Software\\Cafe", "\xC9t\xE9\x9A"), nullptr);
    // A name missing its last byte does not match, so there is no prefix matching.
    EXPECT_EQ(hive.FindValue("Software\\Caf\xE9", "\xC9t\xE9"), nullptr);
    // Outside the table nothing folds: 0xD7 and 0xF7 are signs, not letters.
    hive.SetValue("K", "\xD7", REG_SZ, "a\0"s);
    EXPECT_EQ(hive.FindValue("K", "\xF7"), nullptr);
    // A second write with another spelling changes the value and keeps the first spelling.
    hive.SetValue("software\\caf\xC9", "\xE9T\xC9\x8A", REG_DWORD, "\x02\x00\x00\x00"s);
    // The second spelling added neither a key nor a value.
    ASSERT_EQ(hive.Keys().size(), 2u);
    EXPECT_EQ(hive.Keys()[0].path, "Software\\Caf\xE9");
    ASSERT_EQ(hive.Keys()[0].values.size(), 1u);
    EXPECT_EQ(hive.Keys()[0].values[0].name, "\xC9t\xE9\x9A");
    EXPECT_EQ(hive.Keys()[0].values[0].data, "\x02\x00\x00\x00"s);
    // A third spelling still finds the value. The first delete returns true and the repeat returns
    // false because the value is gone.
    EXPECT_TRUE(hive.DeleteValue("SOFTWARE\\CAF\xC9", "\xC9T\xC9\x8A"));
    EXPECT_FALSE(hive.DeleteValue("SOFTWARE\\CAF\xC9", "\xC9T\xC9\x8A"));
    EXPECT_TRUE(hive.HasKey("software\\caf\xE9"));  // deleting a value keeps its key
}

TEST(SettingsHiveText, MalformedLinesAreCountedAndSkippedWhileTheOthersCount) {
    // Rows cover unclosed or badly escaped strings, trailing text, DWORDs not of exactly eight hex
    // digits, broken hex lists and type numbers, an unknown type word, a missing value or '=',
    // unclosed or unquoted names, a raw control byte, garbage and a NUL in the name.
    const std::string malformed[] = {
        "\"a\"=sz:\"unterminated",
        "\"a\"=sz:\"bad \\q escape\"",
        "\"a\"=sz:\"short \\x4\"",
        "\"a\"=sz:\"x\" trailing",
        "\"a\"=dword:1234",
        "\"a\"=dword:000000001",
        "\"a\"=dword:0000000g",
        "\"a\"=hex(3):0",
        "\"a\"=hex(3):01,",
        "\"a\"=hex(3):01,,02",
        "\"a\"=hex():01",
        "\"a\"=hex(3:01",
        "\"a\"=qword:1",
        "\"a\"",
        "\"a\"=",
        "\"a=sz:\"x\"",
        "\"a\"=sz:\"raw \x01 control\"",
        "name=sz:\"x\"",
        "garbage",
        "\"a\x00\"=sz:\"x\""s,
    };
    int row = 0;
    for (const std::string& line : malformed) {
        CSettingsHive hive;
        hive.Parse("[K]\n\"before\"=dword:00000001\n" + line + "\n\"after\"=dword:00000002\n");
        EXPECT_EQ(hive.GetProblemCount(), 1) << row << ": " << line;
        EXPECT_EQ(hive.GetFirstProblemLine(), 3) << row;
        EXPECT_NE(hive.FindValue("K", "before"), nullptr) << row;
        EXPECT_NE(hive.FindValue("K", "after"), nullptr) << row;
        EXPECT_EQ(hive.FindValue("K", "a"), nullptr) << row;
        ++row;
    }
}

// [B\x] holds a bad escape. The line is reported, yet a section still opens with the backslash
// kept, so "two" lands under B\x and not under A.
TEST(SettingsHiveText, ValuesAfterABrokenKeyLineDoNotLandInTheKeyBefore) {
    CSettingsHive hive;
    hive.Parse("[A]\n\"one\"=dword:00000001\n[B\\x]\n\"two\"=dword:00000002\n[C]\n\"three\"=dword:00000003\n");
    EXPECT_EQ(hive.GetProblemCount(), 1);  // the key line; its value is kept under it
    EXPECT_EQ(hive.GetFirstProblemLine(), 3);
    EXPECT_EQ(hive.FindValue("A", "two"), nullptr);
    EXPECT_NE(hive.FindValue("B\\x", "two"), nullptr);
    EXPECT_NE(hive.FindValue("A", "one"), nullptr);
    EXPECT_NE(hive.FindValue("C", "three"), nullptr);
}

// Each damaged key line gives exactly one problem. After Serialise and a second Parse, the text
// reads with no problems and its values still sit under the decoded path, not under Before.
TEST(SettingsHiveText, ValuesBelowADamagedKeyLineKeepTheirKeyThroughTheNextWrite) {
    const struct {
        const char* keyLine;
        const char* key;  // where its values are found
    } cases[] = {
        {"[Software\\Corvane\\2006]", "Software\\Corvane\\2006"},        // hand-written single backslashes
        {"[Software\\\\Corvane] junk", "Software\\Corvane"},              // something after the bracket
        {"[Software\\\\Corvane", "Software\\Corvane"},                   // no closing bracket
        {"[Soft\\x41ware\\q]", "SoftAware\\q"},                          // good escapes decoded, bad ones kept
        {"[Software\\\\Corvane\x01]", "Software\\Corvane\x01"},         // a control byte
    };
    for (const auto& c : cases) {
        CSettingsHive hive;
        hive.Parse(std::string("[Before]\n\"b\"=dword:00000001\n") + c.keyLine +
                   "\n\"one\"=dword:00000001\n\"two\"=sz:\"2\"\n[After]\n\"a\"=dword:00000003\n");
        EXPECT_EQ(hive.GetProblemCount(), 1) << c.keyLine;
        CSettingsHive rewritten;
        // Serialise writes the path with proper escaping, so the second read must report nothing.
        rewritten.Parse(hive.Serialise());
        EXPECT_EQ(rewritten.GetProblemCount(), 0) << c.keyLine;
        EXPECT_NE(rewritten.FindValue(c.key, "one"), nullptr) << c.keyLine;
        EXPECT_NE(rewritten.FindValue(c.key, "two"), nullptr) << c.keyLine;
        EXPECT_EQ(rewritten.FindValue("Before", "one"), nullptr) << c.keyLine;
        EXPECT_NE(rewritten.FindValue("After", "a"), nullptr) << c.keyLine;
    }
    // A damaged key line with nothing below it leaves no key behind.
    CSettingsHive cut;
    // The text ends inside a section name with no value under it, so Keys() holds only A.
    cut.Parse("[A]\n\"a\"=dword:00000001\n[Software\\\\Cor");
    EXPECT_EQ(cut.Keys().size(), 1u);
}

TEST(SettingsHiveText, AValueBeforeAnyKeyIsAProblem) {
    CSettingsHive hive;
    // The value before any section is counted and dropped, and the section after it is still read.
    hive.Parse("\"a\"=dword:00000001\n[K]\n");
    EXPECT_EQ(hive.GetProblemCount(), 1);
    EXPECT_TRUE(hive.HasKey("K"));
}

// Every prefix of a valid text is parsed, and any prefix that reports a problem must call it cut
// short. Then every byte is replaced by each of nine framing or odd bytes, and the result is
// parsed and written again; that part passes as long as both calls return.
TEST(SettingsHiveText, EveryCutAndEveryChangedByteParsesWithoutHarm) {
    CSettingsHive hive;
    // One section per case, with the case's bytes in its path, name and value.
    for (const std::string& bytes : AwkwardBytes()) hive.SetValue(CString("K" + bytes), CString(bytes), REG_SZ, bytes + '\0');
    hive.SetValue("K", "n", REG_DWORD, "\x01\x02\x03\x04"s);
    const std::string text = hive.Serialise();
    int cutsReported = 0;
    // Running up to and including text.size() makes the last run the whole text.
    for (size_t length = 0; length <= text.size(); ++length) {
        CSettingsHive cut;
        cut.Parse(std::string_view(text).substr(0, length));
        if (cut.GetProblemCount() > 0) {
            ++cutsReported;
            EXPECT_NE(cut.GetFirstProblem().find("cut short"), std::string::npos) << cut.GetFirstProblem();
        }
    }
    // More than half of the prefixes must be reported: for a 101-byte text, 101 / 2 is 50, so at
    // least 51 of the 102 prefixes.
    EXPECT_GT(cutsReported, static_cast<int>(text.size()) / 2);
    const char replacements[] = {'\0', '\n', '"', '[', ']', '\\', '=', 'x', '\xFF'};
    for (size_t at = 0; at < text.size(); ++at)
        for (char replacement : replacements) {
            // A fresh copy each time, so each parse sees exactly one changed byte.
            std::string changed = text;
            changed[at] = replacement;
            CSettingsHive parsed;
            parsed.Parse(changed);
            (void)parsed.Serialise();
        }
}
