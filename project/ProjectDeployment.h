#pragma once
// The deployment settings as the Deployment page edits them, read from and written to the
// project without a window. The FTP password lives in memory and, when the user asks, in the
// desktop keyring; never in the project file.
#include "platform/CString.h"
#include "publish/FtpEncryption.h"

class CCDBProject;

struct DeploymentRecord {
    bool toFtp = true;  // false: to a local target directory
    CString server;
    int port = 21;
    bool activeMode = false;
    CString user;
    CString password;  // empty: asked for when needed
    bool rememberPassword = false;
    CString remoteDirectory;
    int connections = 1;
    CString targetDirectory;
    CString websiteUrl;
    FtpEncryption encryption = FtpEncryption::kTlsRequired;
};

constexpr int kMaxFtpPort = 65535;
constexpr int kMinUploadConnections = 1;
constexpr int kMaxUploadConnections = 32;

// The stored values; any kind other than 2 reads as FTP. The password is the one the project
// holds in memory, the session's or the keyring's.
DeploymentRecord ReadDeployment(const CCDBProject& project);
// Removes the blanks around server, user, password, remote and target directory and address.
void TrimDeployment(DeploymentRecord& record);

enum class PasswordKeeping {
    kKept,             // as asked: in the keyring, or in memory only
    kKeyringMissing,   // remembering was asked but no keyring answered: in memory only
};
struct DeploymentWriteResult {
    // Server, port, user or remote directory differ from the stored ones (exact comparison):
    // the upload state no longer describes the target.
    bool targetChanged = false;
    PasswordKeeping password = PasswordKeeping::kKept;
};
// Stores a trimmed record. The port and the number of connections are held in their ranges.
DeploymentWriteResult WriteDeployment(const DeploymentRecord& record, CCDBProject& project);

// Splits an address into scheme, host, folder (ending with '/') and file (with the query); false
// only when nothing follows the scheme's ':'.
bool SplitUrl(const CString& url, CString& scheme, CString& host, CString& folder, CString& file);
