#pragma once
// Packages that the program downloads and installs carry a detached Ed25519 signature: the file
// of the package's path + ".sig" holding the 64 signature bytes as 128 hexadecimal digits. The
// public key is the machine-wide setting `UpdatePublicKey` (64 hexadecimal digits), with a
// built-in default.
#include <string>

#include "platform/CString.h"

CString GetDefaultUpdatePublicKey();
// The setting when it holds a well-formed key, else the built-in default.
CString GetUpdatePublicKey();

// True when `signatureHex` is a valid signature of the whole file by `publicKeyHex`. Files above
// 1 GiB are refused.
bool VerifyFileSignature(const CString& path, const CString& signatureHex, const CString& publicKeyHex);
// VerifyFileSignature with the signature of path + ".sig" and GetUpdatePublicKey().
bool VerifyPackageSignature(const CString& path);
