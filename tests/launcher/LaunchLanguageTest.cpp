/*
 * Tests the launcher's language choice. SetLanguageFromArg takes a two-letter code and sets a
 * process-wide index, which GetLanguageIndex reports and LoadLocalizedString uses to pick the
 * message text. CLaunchApp sets the same index from a -lang: switch in its arguments.
 * ShowLaunchError prints the message to standard error when no desktop is present.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "launcher/LaunchApp.h"
#include "launcher/LaunchLanguage.h"
#include "launcher/LaunchMessage.h"
#include "platform/Cp1252.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/TempFolder.h"

namespace {

class LaunchLanguageTest : public testing::Test {
protected:
    // The language is global, so it is reset to English after each test.
    ~LaunchLanguageTest() override { SetLanguageFromArg("en"); }

    std::string MessageText() {
        CString text = LoadLocalizedString(11000);
        // The localized text is in code page 1252. It is converted to UTF-8, with its length
        // passed explicitly, so it can be matched against the UTF-8 fragments below.
        return cp1252::ToUtf8(std::string_view(text.c_str(), static_cast<size_t>(text.GetLength())));
    }

    TempFolder m_settings;
    // The settings hives point into the temporary folder, so CLaunchApp here finds no program or
    // replacement.
    CTestSettingsHives m_hives{m_settings / "hives"};
};

}  // namespace

TEST_F(LaunchLanguageTest, OnlyTheFiveExactCodesAreTaken) {
    struct Case { const char* code; int index; };
    // An unknown, partial, upper-case, empty or longer code leaves the index as it was. After "it"
    // gives 3, each rejected code from "fr" on still reads 3.
    const Case cases[] = {{"sv", 1}, {"de", 2}, {"it", 3}, {"es", 4}, {"en", 0},
                          {"it", 3}, {"fr", 3}, {"d", 3}, {"DE", 3}, {"", 3}, {"ita", 3}};
    for (const Case& c : cases) {
        SetLanguageFromArg(c.code);
        EXPECT_EQ(GetLanguageIndex(), c.index) << c.code;
    }
}

TEST_F(LaunchLanguageTest, EveryLanguageHasItsOwnMessage) {
    struct Case { const char* code; const char* fragment; };
    const Case cases[] = {
        {"en", "A program update has been initiated, but your\nprivileges are insufficient"},
        {"sv", "men r\u00e4ttigheter saknas f\u00f6r att slutf\u00f6ra den.\nProgrammet"},
        {"de", "um den Vorgang abzuschlie\u00dfen. Das Programm"},
        {"it", "Un aggiornamento di programma \u00e8 stato avviato"},
        {"es", "Se ha iniciado una actualizaci\u00f3n del programa"},
    };
    for (const Case& c : cases) {
        SetLanguageFromArg(c.code);
        EXPECT_NE(MessageText().find(c.fragment), std::string::npos) << c.code << ": " << MessageText();
    }
}

// The switch is looked for in the whole argument text, in any case; the two characters after it count.
TEST_F(LaunchLanguageTest, SwitchIsFoundAnywhereInTheArguments) {
    struct Case { std::vector<std::string> arguments; int index; };
    const Case cases[] = {
        {{"/home/u/site.twk", "-LANG:DE"}, 2},
        {{"x-lang:itX"}, 3},
        {{"-Lang:Es"}, 4},
        {{"-lang:sv", "-lang:de"}, 1},
        {{"-lang:fr"}, 0},
        {{"-lang:d"}, 0},
        {{"-lang:", "de"}, 0},
        {{"-lang:\"de\""}, 0},
        {{}, 0},
    };
    for (const Case& c : cases) {
        // The reset comes first, so a rejected switch shows as 0 rather than the previous case's
        // index. Unlike SetLanguageFromArg, the switch accepts "Es" and "DE" in either case. The
        // first switch wins, and a code that sits in the next argument or behind a quote is not
        // taken.
        SetLanguageFromArg("en");
        CLaunchApp app(c.arguments);
        EXPECT_TRUE(app.InitInstance());  // nothing set up: nothing to install or start
        EXPECT_EQ(app.GetStartedProcess(), -1);
        EXPECT_EQ(GetLanguageIndex(), c.index) << (c.arguments.empty() ? "" : c.arguments[0]);
    }
}

// Without a desktop the message goes to standard error, converted for the terminal.
TEST_F(LaunchLanguageTest, MessageReachesStandardErrorAsUtf8) {
    CSavedEnvironment desktop{{"DISPLAY", "WAYLAND_DISPLAY"}};
    // With neither display variable set, ShowLaunchError treats the session as having no desktop.
    // CSavedEnvironment restores both afterwards.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    SetLanguageFromArg("de");
    testing::internal::CaptureStderr();
    ShowLaunchError(LoadLocalizedString(11000));
    std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_EQ(shown, MessageText() + "\n");
    EXPECT_NE(shown.find("abzuschlie\u00dfen"), std::string::npos);
}
