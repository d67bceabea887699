/*
 * Checks that ApplyFtpActiveModeSetting sets active mode and clears passive mode only when the
 * machine setting FtpActiveMode is 1. With no value, 0 or 2, both flags keep their presets.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/FtpModeSetting.h"
#include "app/Settings.h"
#include "tests/support/SavedEnvironment.h"
#include "tests/support/TempFolder.h"

TEST(FtpModeSetting, OnlyTheValueOneSwitchesToActiveMode) {
    TempFolder folder;
    CTestSettingsHives hives(folder.Path());
    struct Case { int stored; bool active; };  // -1: no value
    // The no-value case comes first, because later cases overwrite the stored value but never
    // delete it.
    for (const Case c : {Case{-1, false}, Case{2, false}, Case{0, false}, Case{1, true}}) {
        if (c.stored >= 0) {
            ASSERT_TRUE(SetSettingDword("FtpActiveMode", static_cast<uint32_t>(c.stored), HKEY_LOCAL_MACHINE));
        }
        // The globals are preset before every call, so each result comes from the setting alone.
        g_ftpPassiveMode = true;
        g_defaultFtpActiveMode = false;
        ApplyFtpActiveModeSetting();
        EXPECT_EQ(g_defaultFtpActiveMode, c.active) << c.stored;
        EXPECT_EQ(g_ftpPassiveMode, !c.active) << c.stored;
    }
    // Restores the presets for the tests that follow.
    g_ftpPassiveMode = true;
    g_defaultFtpActiveMode = false;
}
