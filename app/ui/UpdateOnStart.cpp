/*
 * Reads and writes the flag as a DWORD under the machine-wide key; a missing or unreadable value
 * counts as off.
 */
#include "app/ui/UpdateOnStart.h"

#include "app/Settings.h"

bool GetUpdateOnStart() {
    uint32_t value = 0;
    return GetSettingDword("UpdateOnStart", value, HKEY_LOCAL_MACHINE) && value != 0;
}

void SetUpdateOnStart(bool enabled) { SetSettingDword("UpdateOnStart", enabled ? 1 : 0, HKEY_LOCAL_MACHINE); }
