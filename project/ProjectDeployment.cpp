/*
 * Carries the deployment settings between a project and a DeploymentRecord. ReadDeployment fills
 * the record from the settings and the per-project stores, TrimDeployment cleans the typed texts,
 * and WriteDeployment stores them back and moves the FTP password between session memory and the
 * keyring. SplitUrl breaks an address into its parts.
 */
#include "project/ProjectDeployment.h"

#include <algorithm>

#include "projectdb/CCDBProject.h"
#include "publish/ProjectFtpOptions.h"

DeploymentRecord ReadDeployment(const CCDBProject& project) {
    const CCDBProjectSettings& settings = project.m_settings;
    DeploymentRecord record;
    // Only the folder method reads as a local target; every other stored value reads as FTP.
    record.toFtp = settings.m_deployMethod != CCDBProjectSettings::kDeployFolder;
    record.server = settings.m_ftpServer;
    record.port = settings.m_ftpPort;
    record.activeMode = settings.m_ftpActiveMode;
    record.user = settings.m_ftpUser;
    record.password = FindFtpPassword(project);
    record.rememberPassword = GetProjectRemembersFtpPassword(project.m_id);
    record.remoteDirectory = settings.m_ftpFolder;
    record.connections = settings.m_uploadConnections;
    record.targetDirectory = settings.m_deployFolder;
    record.websiteUrl = settings.m_websiteAddress;
    record.encryption = GetProjectFtpEncryption(project.m_id);
    return record;
}

void TrimDeployment(DeploymentRecord& record) {
    for (CString* text : {&record.server, &record.user, &record.password, &record.remoteDirectory,
                          &record.targetDirectory, &record.websiteUrl})
        text->Trim();
}

DeploymentWriteResult WriteDeployment(const DeploymentRecord& record, CCDBProject& project) {
    CCDBProjectSettings& settings = project.m_settings;
    // The key is taken before the settings change, so it still names the old server and user whose
    // secrets may need clearing.
    const ProjectSecretKey oldKey = FtpPasswordKey(project);
    // The clamped port is also what targetChanged compares, so a port of 70000 is stored as 65535
    // and counts as a change only if 65535 differs from the stored port.
    const int port = std::clamp(record.port, 0, kMaxFtpPort);

    DeploymentWriteResult result;
    result.targetChanged = record.server != settings.m_ftpServer || port != settings.m_ftpPort ||
                           record.user != settings.m_ftpUser || record.remoteDirectory != settings.m_ftpFolder;

    settings.m_deployMethod = record.toFtp ? CCDBProjectSettings::kDeployFtp : CCDBProjectSettings::kDeployFolder;
    settings.m_ftpServer = record.server;
    settings.m_ftpPort = port;
    settings.m_ftpUser = record.user;
    settings.m_ftpPassword = record.password;  // memory only: the file never holds it
    settings.m_ftpFolder = record.remoteDirectory;
    settings.m_uploadConnections = std::clamp(record.connections, kMinUploadConnections, kMaxUploadConnections);
    settings.m_ftpActiveMode = record.activeMode;
    settings.m_deployFolder = record.targetDirectory;
    settings.m_websiteAddress = record.websiteUrl;
    SetProjectFtpEncryption(project.m_id, record.encryption);

    // The keyring holds the password only under the login it belongs to, and only when asked.
    const ProjectSecretKey newKey = FtpPasswordKey(project);
    // Compares only server and user; a change of port or remote directory keeps the same keyring
    // entry.
    const bool loginChanged = oldKey.server != newKey.server || oldKey.user != newKey.user;
    const bool wasRemembered = GetProjectRemembersFtpPassword(project.m_id);
    // The session always drops the old login's password; a non-empty password is then kept under
    // the new login.
    ForgetSessionSecret(oldKey);
    if (!record.password.IsEmpty()) KeepSessionSecret(newKey, record.password);
    if (record.rememberPassword && !record.password.IsEmpty()) {
        // When the login changed, the entry stored under the old one is removed before the new one
        // is written.
        if (wasRemembered && loginChanged) ClearProjectSecret(oldKey);
        const CString label = "Tarnwick FTP password for " + record.user + "@" + record.server;
        if (StoreProjectSecret(newKey, record.password, label) != KeyringResult::kOk)
            result.password = PasswordKeeping::kKeyringMissing;
    } else if (wasRemembered) {
        ClearProjectSecret(oldKey);
        if (loginChanged) ClearProjectSecret(newKey);
    }
    // Remembering counts as on only when it was asked for and the keyring accepted the password.
    SetProjectRemembersFtpPassword(project.m_id, record.rememberPassword && result.password == PasswordKeeping::kKept);
    return result;
}

// Splits an address in four steps: query, scheme, host, then folder and file. For "ftp" plus
// "://", host "h", path "/a/b.htm" and query "?q", the results are scheme "ftp", host "h", folder
// "/a/" and file "b.htm?q". Without a scheme or "//", the whole text is folder and file.
bool SplitUrl(const CString& url, CString& scheme, CString& host, CString& folder, CString& file) {
    scheme.Empty();
    host.Empty();
    folder.Empty();
    file.Empty();
    CString rest = url;
    CString query;
    // The query or fragment is cut off first, so a '/' or ':' inside it cannot move the other
    // splits; it is put back on the file.
    if (const int cut = rest.FindOneOf("?#"); cut >= 0) {
        query = rest.Mid(cut);
        rest = rest.Left(cut);
    }
    if (const int colon = rest.Find(':'); colon >= 0) {
        scheme = rest.Left(colon);
        rest = rest.Mid(colon + 1);
        // A scheme with nothing after its ':' is the only failure; the outputs are already empty
        // by then.
        if (rest.IsEmpty()) return false;
    }
    if (rest.Find("//") >= 0) {
        rest = rest.Mid(2);
        if (const int slash = rest.Find('/'); slash >= 0) {
            host = rest.Left(slash);
            rest = rest.Mid(slash);
        } else {
            host = rest;
            rest.Empty();
        }
    }
    if (const int slash = rest.ReverseFind('/'); slash >= 0) {
        folder = rest.Left(slash + 1);
        file = rest.Mid(slash + 1) + query;
    } else {
        file = rest + query;
    }
    return true;
}
