#pragma once
// The FTP connection mode that start-up takes from the setting `FtpActiveMode`.

// Every FTP connection is opened in passive mode while this is set (initially true).
extern bool g_ftpPassiveMode;
// New projects' deployment settings start in active mode when this is set (initially false).
extern bool g_defaultFtpActiveMode;

// Reads the machine-wide setting; only the value 1 switches to active mode (clears the passive
// flag and sets the default). Any other value, or none, changes nothing.
void ApplyFtpActiveModeSetting();
