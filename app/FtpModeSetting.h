#pragma once
// The FTP connection mode that start-up takes from the setting `FtpActiveMode`.

#include "projectdb/CCDBProjectSettings.h"  // g_defaultFtpActiveMode

// Every FTP connection is opened in passive mode while this is set (initially true).
extern bool g_ftpPassiveMode;

// Reads the machine-wide setting; only the value 1 switches to active mode (clears the passive
// flag and sets the default). Any other value, or none, changes nothing.
void ApplyFtpActiveModeSetting();
