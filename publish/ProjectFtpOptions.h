#pragma once
// The FTP options of a project that its file has no place for, kept in the user's settings under
// the project's GUID: how the connection is encrypted and whether the password is remembered in
// the desktop keyring. And where the FTP password of a project is found: the settings object
// holds it only in memory, never in the file.
#include "app/ProjectKeyring.h"
#include "platform/CString.h"
#include "publish/FtpEncryption.h"

class CCDBProject;

// TLS required when nothing is stored (or a value that names no mode).
FtpEncryption GetProjectFtpEncryption(const CString& projectId);
bool SetProjectFtpEncryption(const CString& projectId, FtpEncryption encryption);
bool GetProjectRemembersFtpPassword(const CString& projectId);
bool SetProjectRemembersFtpPassword(const CString& projectId, bool remember);

// The keyring entry of the project's FTP login (its current server and user).
ProjectSecretKey FtpPasswordKey(const CCDBProject& project);
// The password to log in with: the one the project holds in memory, else the session's, else
// the keyring's when the project remembers it; empty when none is known (the caller asks).
CString FindFtpPassword(const CCDBProject& project);
