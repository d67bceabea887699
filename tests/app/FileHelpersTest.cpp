/*
 * Tests the byte-exact file save and load helpers, the redirect page that opens a web address
 * through the shell, and the lenient integer exchange between a control's text and a variable. The
 * redirect tests install a recording opener in place of the shell, so nothing is launched and the
 * opened targets can be checked. Data exchange goes through a fake control that keeps one text and
 * counts its writes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/DataExchange.h"
#include "app/FileHelpers.h"
#include "platform/PathUtil.h"
#include "platform/ShellOpen.h"
#include "tests/support/TempFolder.h"

namespace {

// Joins `name` to the temporary folder and converts the result to the CString form the helpers
// take.
CString In(const TempFolder& folder, const char* name) { return pathutil::FromFs(folder / name); }

class RecordingOpener : public testing::Test {
protected:
    void SetUp() override {
        // Every shell open in these tests is recorded and reported as successful instead of
        // opening anything.
        shell_open::SetOpenerForTesting([this](const CString& target) {
            m_opened.push_back(target);
            return true;
        });
    }
    // The lambda captures this fixture, so it is removed before the fixture is destroyed.
    void TearDown() override { shell_open::SetOpenerForTesting(nullptr); }
    std::vector<CString> m_opened;
    TempFolder m_folder;
};

}  // namespace

TEST(FileHelpers, SaveAndLoadKeepEveryByte) {
    TempFolder folder;
    // The explicit length 6 keeps the embedded NUL and the bytes after it. The CR LF and 0xFF show
    // that the bytes are saved and loaded unchanged.
    CString bytes("a\0b\r\n\xFF", 6);
    ASSERT_TRUE(SaveStringToFile(In(folder, "x.bin"), bytes));
    // A stale value shows that loading replaces the output rather than appending to it.
    CString back("stale");
    ASSERT_TRUE(LoadFileToString(In(folder, "x.bin"), back));
    EXPECT_EQ(back, bytes);

    ASSERT_TRUE(SaveStringToFile(In(folder, "empty"), ""));
    back = "stale";
    EXPECT_TRUE(LoadFileToString(In(folder, "empty"), back));
    EXPECT_TRUE(back.IsEmpty());

    back = "stale";
    // A missing file fails and still empties the output.
    EXPECT_FALSE(LoadFileToString(In(folder, "missing"), back));
    EXPECT_TRUE(back.IsEmpty());
    // Saving does not create missing folders.
    EXPECT_FALSE(SaveStringToFile(In(folder, "no/such/folder/x"), "x"));
}

TEST(FileHelpers, ReportsAFullDisk) {
    // Writing to /dev/full succeeds at open but fails on write, which checks that write errors
    // reach the return value. Systems without it skip the test.
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    EXPECT_FALSE(SaveStringToFile("/dev/full", CString('x', 100000)));
}

TEST_F(RecordingOpener, RedirectPageForwardsToTheAddressAndOpensTheBrowser) {
    CString page = In(m_folder, "support.htm");
    ASSERT_TRUE(OpenRedirectPage("Support", "https://example.com/help?a=1", page));
    // The whole page is pinned, including the saved-from-url comment and the CR LF after the html
    // tag.
    EXPECT_EQ(ReadWholeFile(m_folder / "support.htm"),
              "<html>\r\n<!-- saved from url=(0014)about:internet -->\r\n<head><title>Support</title></head>"
              "<body onload='location.href=\"https://example.com/help?a=1\"'></body></html>");
    // Exactly one open happens, and it is of the local page file, not of the address.
    EXPECT_EQ(m_opened, std::vector<CString>{page});
}

TEST_F(RecordingOpener, RedirectPageValuesCannotBreakOutOfTheirContext) {
    CString page = In(m_folder, "r.htm");
    ASSERT_TRUE(OpenRedirectPage("</title><script>x()</script>", "http://h/?q='\"><b>&x\\", page));
    std::string html = ReadWholeFile(m_folder / "r.htm");
    // The title is HTML-escaped, so the closing title tag inside the text stays text.
    EXPECT_NE(html.find("<title>&lt;/title&gt;&lt;script&gt;x()&lt;/script&gt;</title>"), std::string::npos) << html;
    // In the script string, quotes, angle brackets, the ampersand and the backslash become \x
    // escapes, so the value can end neither the string, the attribute nor the tag.
    EXPECT_NE(html.find("location.href=\"http://h/?q=\\x27\\x22\\x3E\\x3Cb\\x3E\\x26x\\x5C\"'"), std::string::npos) << html;
}

TEST_F(RecordingOpener, RedirectPageRefusesAddressesThatAreNotWebPages) {
    // Script and file addresses, an empty string and a plain path are all refused.
    for (const char* url : {"javascript:alert(1)", "file:///etc/passwd", "", "/tmp/x"}) {
        EXPECT_FALSE(OpenRedirectPage("t", url, In(m_folder, "r.htm"))) << url;
    }
    // A refused address opens nothing and writes no page file.
    EXPECT_TRUE(m_opened.empty());
    EXPECT_EQ(m_folder.ListEntries(), "");
    // A valid address still fails when the page cannot be written.
    EXPECT_FALSE(OpenRedirectPage("t", "http://x", In(m_folder, "no/folder/r.htm")));
}

namespace {

class FakeControls : public CDataExchange {
public:
    // `save` sets the direction: true reads control text into variables, false writes variables
    // into controls.
    explicit FakeControls(bool save) : CDataExchange(save) {}
    CString GetControlText(int) override { return text; }
    void SetControlText(int, const CString& value) override {
        text = value;
        // Counting writes lets a test see whether an unchanged text is written again.
        ++sets;
    }
    CString text;
    int sets = 0;
};

}  // namespace

TEST(DataExchange, ReadsIntegersLeniently) {
    struct Case { const char* text; int want; };
    // Leading spaces and a sign are accepted, and reading stops at the first non-digit. Text
    // starting with a non-digit gives 0, and values beyond the int range clamp to 2147483647 and
    // -2147483648.
    const Case cases[] = {{"12abc", 12}, {"", 0}, {"  -7", -7}, {"+3", 3}, {"x1", 0},
                          {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}};
    for (const Case& c : cases) {
        FakeControls save(true);
        save.text = c.text;
        // The preset 42 shows that a result of 0 was actually written.
        int value = 42;
        DDX_IntText(&save, 1, value);
        EXPECT_EQ(value, c.want) << c.text;
    }
}

TEST(DataExchange, WritesTheControlOnlyWhenItsTextDiffers) {
    FakeControls load(false);
    int value = -5;
    // The first exchange writes "-5"; the second finds the same text and skips the write.
    DDX_IntText(&load, 1, value);
    DDX_IntText(&load, 1, value);
    EXPECT_EQ(load.text, "-5");
    EXPECT_EQ(load.sets, 1);
}
