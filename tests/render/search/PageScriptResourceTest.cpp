#include <gtest/gtest.h>

#include <string>

#include "app/StringTable.h"
#include "tests/support/TempFolder.h"

namespace {

// Every render/js/NAME.js is built in as the text resource NAME, byte for byte but for CR LF
// line ends (pages use them throughout).
TEST(PageScriptResourceTest, ScriptsAreBuiltInAsTheirTextResources) {
    for (const char* name : {"SYS_SEARCHRESULT", "SYS_ARCHIVE"}) {
        std::string source = ReadWholeFile(std::string(TARNWICK_SOURCE_DIR "/render/js/") + name + ".js");
        ASSERT_FALSE(source.empty()) << name;
        std::string expected;
        for (char ch : source) {
            if (ch == '\r') continue;
            if (ch == '\n') expected += '\r';
            expected += ch;
        }
        EXPECT_EQ(LoadTextResource(name).str(), expected) << name;
    }
}

TEST(PageScriptResourceTest, SearchRuntimeCarriesItsMarkersOnLinesOfTheirOwn) {
    const CString runtime = LoadTextResource("SYS_SEARCHRESULT");
    EXPECT_GE(runtime.Find("\r\n[SEARCHRESULT_DOCS]\r\n[SEARCHRESULT_WORDS]\r\n"), 0);
    EXPECT_EQ(LoadTextResource("NO_SUCH_SCRIPT"), "");
}

}  // namespace
