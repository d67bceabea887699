/*
 * A machine-wide setting of exactly 1 switches start-up FTP connections to active mode.
 */
#include "app/FtpModeSetting.h"

#include "app/Settings.h"

bool g_ftpPassiveMode = true;

void ApplyFtpActiveModeSetting() {
    uint32_t value = 0;
    if (GetSettingDword("FtpActiveMode", value, HKEY_LOCAL_MACHINE) && value == 1) {
        g_ftpPassiveMode = false;
        g_defaultFtpActiveMode = true;
    }
}
