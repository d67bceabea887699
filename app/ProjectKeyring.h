#pragma once
// Secrets of a project (the FTP password, the server framework's passwords) kept out of every
// file: in the desktop keyring (Secret Service, through libsecret) when the user asks to have one
// remembered, else only in this process's memory until the program ends. A secret is named by
// the project's GUID, what it is for ("ftp", ...), the server and the user.
#include "platform/CString.h"

struct ProjectSecretKey {
    CString projectId;
    CString purpose;
    CString server;
    CString user;
};

enum class KeyringResult {
    kOk,
    kNotFound,
    // No Secret Service on the session bus (none at all, or it refused): nothing was kept.
    kUnavailable,
};

// Stores or replaces the secret; `label` is what keyring managers show for it.
KeyringResult StoreProjectSecret(const ProjectSecretKey& key, const CString& secret, const CString& label);
KeyringResult LookupProjectSecret(const ProjectSecretKey& key, CString& secret);
// kOk also when there was nothing to remove.
KeyringResult ClearProjectSecret(const ProjectSecretKey& key);

// The session's memory: secrets typed without asking to remember them.
void KeepSessionSecret(const ProjectSecretKey& key, const CString& secret);
bool FindSessionSecret(const ProjectSecretKey& key, CString& secret);
void ForgetSessionSecret(const ProjectSecretKey& key);
