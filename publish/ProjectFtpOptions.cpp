/*
 * Keeps a project's FTP encryption mode and remember-password flag as DWORD values under a
 * per-project key of the current user's settings. It also finds the FTP password, trying the
 * project's memory first, then the session's secrets, then the keyring. An empty project id stores
 * nothing and reads as the default.
 */
#include "publish/ProjectFtpOptions.h"

#include "app/Settings.h"
#include "projectdb/CCDBProject.h"

namespace {

constexpr char kEncryptionValue[] = "FtpEncryption";
constexpr char kRememberValue[] = "RememberFtpPassword";

CString ProjectKey(const CString& projectId) { return GetRegistryKeyPath() + "\\Projects\\" + projectId; }

}  // namespace

FtpEncryption GetProjectFtpEncryption(const CString& projectId) {
    uint32_t value = 0;
    // A missing value, a failed read or an empty id gives TLS required, as does a stored number
    // that names no other mode, such as 7.
    if (projectId.IsEmpty() || !RegQueryDword(ProjectKey(projectId), kEncryptionValue, value, HKEY_CURRENT_USER))
        return FtpEncryption::kTlsRequired;
    switch (value) {
    case static_cast<uint32_t>(FtpEncryption::kTlsWhenOffered): return FtpEncryption::kTlsWhenOffered;
    case static_cast<uint32_t>(FtpEncryption::kPlain): return FtpEncryption::kPlain;
    default: return FtpEncryption::kTlsRequired;
    }
}

bool SetProjectFtpEncryption(const CString& projectId, FtpEncryption encryption) {
    if (projectId.IsEmpty()) return false;
    return RegSetDword(ProjectKey(projectId), kEncryptionValue, static_cast<uint32_t>(encryption), HKEY_CURRENT_USER);
}

bool GetProjectRemembersFtpPassword(const CString& projectId) {
    uint32_t value = 0;
    // Only a stored 1 counts as remembered; a missing value or any other number reads as false.
    return !projectId.IsEmpty() && RegQueryDword(ProjectKey(projectId), kRememberValue, value, HKEY_CURRENT_USER) &&
           value == 1;
}

bool SetProjectRemembersFtpPassword(const CString& projectId, bool remember) {
    if (projectId.IsEmpty()) return false;
    return RegSetDword(ProjectKey(projectId), kRememberValue, remember ? 1 : 0, HKEY_CURRENT_USER);
}

// Server and user are part of the key, so a password saved for one login is not found after either
// of them changes.
ProjectSecretKey FtpPasswordKey(const CCDBProject& project) {
    return {project.m_id, "ftp", project.m_settings.m_ftpServer, project.m_settings.m_ftpUser};
}

CString FindFtpPassword(const CCDBProject& project) {
    // A password in memory wins over any stored one. The keyring is read only while the project
    // remembers passwords, so an old keyring entry goes unused once remembering is off.
    if (!project.m_settings.m_ftpPassword.IsEmpty()) return project.m_settings.m_ftpPassword;
    const ProjectSecretKey key = FtpPasswordKey(project);
    CString password;
    if (FindSessionSecret(key, password)) return password;
    if (GetProjectRemembersFtpPassword(project.m_id) && LookupProjectSecret(key, password) == KeyringResult::kOk)
        return password;
    return CString();
}
