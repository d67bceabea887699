/*
 * Tests the language layer: the built-in English string table, zip language packs that replace it,
 * the placeholder map built from entry 7000, and printf-style checks that put the English text
 * back in place of a translated one. All of this state is global, so the LanguageTest fixture
 * resets to English before and after each test. A test that loads a pack must rebuild the
 * placeholder map itself, because the map is built from whichever table is current. It also covers
 * the unescaping, relative-date and language-name helpers and the built-in texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/AppHelpers.h"
#include "app/FieldNames.h"
#include "app/PrintfArguments.h"
#include "app/StringTable.h"
#include "platform/Clock.h"
#include "tests/app/ZipWriter.h"
#include "tests/support/TempFolder.h"

namespace {

const char kGermanStrings[] =
    "# German\n"
    "3002\tde\n"
    "7000\t{Document Title}=Dokumenttitel|{Current Date}=Heutiges Datum|{Project Name}=\n"
    "8501\t\\n(Version %s ist installiert) \\\\ fertig\r\n"
    "3104\tGestern \xC3\xBC\n";

// Each test starts and ends with the built-in English table and its placeholder map.
class LanguageTest : public testing::Test {
protected:
    LanguageTest() { Reset(); }
    ~LanguageTest() override { Reset(); }
    // The pack is unloaded first, so that LoadFieldNameMap rebuilds the map from the English
    // table. The map is freed before it is loaded again.
    static void Reset() {
        UnloadLanguagePack();
        FreeFieldNameMap();
        LoadFieldNameMap();
    }
    // EXPECT rather than ASSERT, so a failed write shows up later as a failed load instead of
    // ending the helper early.
    std::string WritePack(const std::string& name, const std::vector<ZipEntry>& entries) {
        std::string path = m_folder / name;
        EXPECT_TRUE(WriteZip(path, entries));
        return path;
    }
    // Holds a bare "images/" folder entry and a binary image built with an explicit length of 6,
    // so the embedded NUL byte is kept.
    std::string GermanPack() {
        return WritePack("TarnwickResDe.twkres", {{"strings.txt", kGermanStrings},
                                                  {"text/SYS_ARCHIVE", "function SYS_Archive() {}"},
                                                  {"images/", ""},
                                                  {"images/Logo.png", std::string("\x89PNG\0\1", 6)}});
    }
    TempFolder m_folder;
};

}  // namespace

// An unknown id, text resource or image gives an empty string, not an error.
TEST_F(LanguageTest, TheBuiltInEnglishTable) {
    EXPECT_EQ(LoadStringById(3002), "en");
    EXPECT_EQ(LoadStringById(999999), "");
    EXPECT_EQ(LoadStringById(8501), "\n(Currently version %s is installed)");
    EXPECT_EQ(GetLanguageFolderName(), "en/");
    EXPECT_EQ(GetLanguageSuffix(), "_en");
    EXPECT_EQ(LoadTextResource("NO_SUCH_TEXT"), "");
    EXPECT_EQ(LoadImageResource("Logo.png"), "");
    // The English placeholder table maps every name to itself.
    const CString text = "{Document Title} on {Current Date Short} by {Project Company Short}";
    EXPECT_EQ(LocalizeFieldNames(text), text);
    EXPECT_EQ(DelocalizeFieldNames(text), text);
    EXPECT_EQ(GetFieldDisplayName("{Project Custom4}"), "{Project Custom4}");
}

// Only two-letter codes are known, in any letter case; shorter or unknown codes give an empty
// name.
TEST_F(LanguageTest, LanguageNamesFromTheCodeInAnyCase) {
    const struct { const char* code; const char* name; } cases[] = {
        {"EN", "English"}, {"de", "German"}, {"Nl", "Dutch"}, {"e", ""}, {"xx", ""}, {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(GetLanguageName(c.code), c.name) << c.code;
}

// The file name capitalises the first letter of the code and lowercases the second: "SV" gives
// "Sv".
TEST_F(LanguageTest, PackFileNamesHaveOneSpelling) {
    EXPECT_EQ(GetLanguagePackFileName("de"), "TarnwickResDe.twkres");
    EXPECT_EQ(GetLanguagePackFileName("SV"), "TarnwickResSv.twkres");
}

// Once a pack is loaded, an id missing from it comes back empty. Resource names match in any case:
// "sys_archive" finds text/SYS_ARCHIVE, and "LOGO.PNG" finds images/Logo.png.
TEST_F(LanguageTest, APackReplacesEveryText) {
    ASSERT_TRUE(LoadLanguagePack(GermanPack().c_str()));
    EXPECT_TRUE(IsLanguagePackLoaded());
    EXPECT_EQ(GetLanguageCode(), "de");
    EXPECT_EQ(LoadStringById(999999), "");
    EXPECT_EQ(LoadStringById(3103), "") << "no fallback to the English table";
    EXPECT_EQ(LoadStringById(8501), "\n(Version %s ist installiert) \\ fertig");
    EXPECT_EQ(LoadStringById(3104), "Gestern \xFC") << "UTF-8 on disk, code page in the program";
    EXPECT_EQ(LoadTextResource("sys_archive"), "function SYS_Archive() {}");
    EXPECT_EQ(LoadImageResource("LOGO.PNG"), std::string("\x89PNG\0\1", 6));

    // Loading the pack alone does not change the placeholders; the map must be rebuilt from the
    // new table.
    FreeFieldNameMap();
    LoadFieldNameMap();
    EXPECT_EQ(LocalizeFieldNames("T: {Document Title}"), "T: Dokumenttitel");
    EXPECT_EQ(DelocalizeFieldNames("T: Dokumenttitel"), "T: {Document Title}");
    EXPECT_EQ(GetFieldDisplayName("{Project Name}"), "") << "an entry may give an empty display name";
    EXPECT_EQ(DelocalizeFieldNames("abc"), "abc") << "an empty display name matches nothing";
    EXPECT_EQ(GetFieldDisplayName("{Unknown}"), "{Unknown}");

    UnloadLanguagePack();
    EXPECT_EQ(GetLanguageCode(), "en");
}

// A pack text is dropped for the English one when its printf arguments differ. Here that means 32
// %s against one, %d against %s, or %n. An id with no English text gives an empty string. The bad
// ids are reported on stderr in ascending order, and the language code stays "de" because the swap
// is per text, not per pack.
TEST_F(LanguageTest, APackTextAskingForOtherValuesGivesWayToTheEnglishOne) {
    std::string many;
    for (int i = 0; i < 32; ++i) many += "%s ";
    const std::string pack = WritePack("p.twkres", {{"strings.txt", "3002\tde\n"
                                                                   "14419\t" + many + "\n"
                                                                   "8501\t(Version %d)\n"
                                                                   "14418\tFehler %n\n"
                                                                   "14420\t100 %% sicher\n"
                                                                   "999999\tnicht englisch %s\n"}});
    testing::internal::CaptureStderr();
    ASSERT_TRUE(LoadLanguagePack(pack.c_str()));
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(LoadStringById(14419), "Project %s loaded successfully.");
    EXPECT_EQ(CString::Formatted(LoadStringById(14419).c_str(), "Home"), "Project Home loaded successfully.");
    EXPECT_EQ(LoadStringById(8501), "\n(Currently version %s is installed)");
    EXPECT_EQ(LoadStringById(14418), "Failed to load project!");
    // The %% in this text is kept as written; it is not turned into a single %.
    EXPECT_EQ(LoadStringById(14420), "100 %% sicher") << "no values asked for, as in English";
    EXPECT_EQ(LoadStringById(999999), "") << "English has no text to stand in";
    EXPECT_EQ(GetLanguageCode(), "de");
    EXPECT_NE(told.find("8501, 14418, 14419, 999999"), std::string::npos) << told;

    // Loading the same pack a second time writes nothing.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(LoadLanguagePack(pack.c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "told once";
}

// The letters are i for int-sized, l for long-sized, d for double, D for long double, s and w for
// narrow and wide strings, W for a wide char and p for a pointer. %m and %% take no value.
// Positional arguments are ordered by their number, so "%2$s before %1$d" gives "is", and a *
// width adds an int. A trailing "!" marks a format that is refused, after whatever was read up to
// that point. Mixing positional and plain conversions, or leaving a gap such as a lone %2$, ends
// in "!".
TEST(PrintfArguments, CountAndKindsOfTheArguments) {
    const struct {
        const char* format;
        const char* arguments;
    } cases[] = {
        {"plain text", ""},
        {"100%% of %s", "s"},
        {"%d %i %u %x %X %o %c %hd %hhu", "iiiiiiiii"},
        {"%ld %lld %zu %jd %td %llx", "llllll"},
        {"%f %.2e %g %Lf %lf", "dddDd"},
        {"%-10s|%+5d|%#x|% d|%05.1f", "siiid"},
        {"%*d %.*s", "iiis"},
        {"%ls %lc %p %m", "wWp"},
        {"%2$s before %1$d", "is"},
        {"%1$*2$d", "ii"},
        {"%n", "!"},
        {"%s %1$s", "s!"},
        {"%2$s", "s!"},
        {"%hs", "!"},
        {"%y", "!"},
        {"ends in %", "!"},
        {"%l", "!"},
    };
    for (const auto& c : cases) EXPECT_EQ(DescribePrintfArguments(c.format), c.arguments) << c.format;
    // HaveSamePrintfArguments compares these descriptions, so "%2$s / %1$d" matches "%d / %s"
    // ("is" both), while "%1$s / %2$d" gives "si".
    EXPECT_TRUE(HaveSamePrintfArguments("Projekt %s geladen", "Project %s loaded"));
    EXPECT_TRUE(HaveSamePrintfArguments("%2$s / %1$d", "%d / %s")) << "a translation may reorder";
    EXPECT_FALSE(HaveSamePrintfArguments("%1$s / %2$d", "%d / %s"));
    EXPECT_FALSE(HaveSamePrintfArguments("%s %s", "%s"));
    EXPECT_FALSE(HaveSamePrintfArguments("%d", "%s"));
}

// "{A}=x}=y" splits at its first "}=", so {A} shows as "x}=y". A pair with no separator adds
// nothing, and a lookup of an unknown name returns the name itself.
TEST_F(LanguageTest, PlaceholderTableSplitsAtTheFirstBraceEquals) {
    WritePack("p.twkres", {{"strings.txt", "7000\t{A}=x}=y|no separator|{B}=1|{B}=2|{C}={A}\n"}});
    ASSERT_TRUE(LoadLanguagePack((m_folder / "p.twkres").c_str()));
    FreeFieldNameMap();
    LoadFieldNameMap();
    EXPECT_EQ(GetFieldDisplayName("{A}"), "x}=y");
    EXPECT_EQ(GetFieldDisplayName("{B}"), "2") << "a later entry replaces an earlier one";
    EXPECT_EQ(GetFieldDisplayName("no separator"), "no separator");
    // One whole-text pass per entry in byte order: {A} first, then {C} (whose result is not
    // looked at again by {A}).
    EXPECT_EQ(LocalizeFieldNames("{C} {A}"), "{A} x}=y");
}

// The broken packs are a truncated archive, a missing file, an empty file, an archive without
// strings.txt, a line with no tab, an unknown \q escape and an id too large. Each one fails to
// load and leaves English in place. After a good load, a failed one keeps German.
TEST_F(LanguageTest, ABrokenPackLeavesTheCurrentTable) {
    const std::string good = GermanPack();
    const std::string bytes = ReadWholeFile(good);
    const std::string truncated = m_folder.Write("truncated.twkres", bytes.substr(0, bytes.size() / 2));
    const std::string cases[] = {
        truncated,
        m_folder / "missing.twkres",
        m_folder.Write("empty.twkres", ""),
        WritePack("nostrings.twkres", {{"text/SYS_ARCHIVE", "x"}}),
        WritePack("badline.twkres", {{"strings.txt", "3002\tde\nnot a line\n"}}),
        WritePack("badescape.twkres", {{"strings.txt", "3002\tde\\q\n"}}),
        WritePack("hugeid.twkres", {{"strings.txt", "99999999999\tx\n"}}),
    };
    for (const std::string& path : cases) {
        EXPECT_FALSE(LoadLanguagePack(path.c_str())) << path;
        EXPECT_FALSE(IsLanguagePackLoaded());
        EXPECT_EQ(GetLanguageCode(), "en") << path;
    }
    ASSERT_TRUE(LoadLanguagePack(good.c_str()));
    EXPECT_FALSE(LoadLanguagePack(truncated.c_str()));
    EXPECT_EQ(GetLanguageCode(), "de") << "a failed load changes nothing";
}

TEST(TextHelpers, UnescapeText) {
    const struct { const char* in; const char* out; } cases[] = {
        {"\\n&lt;", "\n<"},
        {"a\\r\\nb", "a\r\nb"},
        {"&quot;x&quot; &#39;y&#39; &gt;", "\"x\" 'y' >"},
        {"&amp;lt;", "&amp;lt;"},
        {"\\t\\\\", "\\t\\\\"},
    };
    for (const auto& c : cases) EXPECT_EQ(UnescapeText(c.in), c.out) << c.in;
}

// The clock is pinned to noon on March 31, 2024, and whole calendar days are compared, not 24-hour
// spans. A time later in the day, or on a later day, still reads Today. withTime adds " (HH:MM)",
// and older days use the format given. The clock is restored at the end; EXPECT failures do not
// leave the test early.
TEST(TextHelpers, FormatRelativeDateComparesCalendarDays) {
    const CTime now(2024, 3, 31, 12, 0, 0);
    platform_clock::SetClockForTesting([&] { return now.GetTime(); });
    const struct { CTime time; bool withTime; const char* text; } cases[] = {
        {CTime(2024, 3, 31, 0, 0, 1), false, "Today"},
        {CTime(2024, 4, 1, 9, 0, 0), false, "Today"},
        {CTime(2024, 3, 30, 23, 59, 0), false, "Yesterday"},
        {CTime(2024, 3, 30, 0, 0, 0), true, "Yesterday (00:00)"},
        {CTime(2024, 3, 29, 23, 59, 0), false, "2024-03-29"},
        {CTime(2023, 3, 31, 12, 0, 0), true, "2023-03-31 (12:00)"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatRelativeDate(c.time, c.withTime, "%Y-%m-%d"), c.text) << c.text;
    platform_clock::SetClockForTesting(nullptr);
}

namespace {

// Matches the {id, text} rows of resources/StringsEn.inc.
struct BuiltInEntry {
    unsigned id;
    const char* text;
};
const BuiltInEntry kBuiltInEntries[] = {
#include "resources/StringsEn.inc"
};

}  // namespace

// Counts the double quotes in each built-in text, and any odd count fails with that text's id.
TEST(BuiltInTexts, QuotesComeInPairs) {
    // A stray quote is a typing slip the user reads; every quotation is closed.
    for (const BuiltInEntry& entry : kBuiltInEntries) {
        const std::string text = entry.text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '"') % 2, 0) << entry.id << ": " << text;
    }
}
