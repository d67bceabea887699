#pragma once
// Packages that the program downloads and installs carry a detached Ed25519 signature: the file
// of the package's path + ".sig" holding the 64 signature bytes as 128 hexadecimal digits. The
// public key is the setting `UpdatePublicKey` (64 hexadecimal digits) of the machine hive only, never
// the user's, with a built-in default.
#include <string>
#include <vector>

#include "platform/CString.h"

CString GetDefaultUpdatePublicKey();
// The machine hive's setting when it holds a well-formed key, else the built-in default.
CString GetUpdatePublicKey();

// True when `signatureHex` is a valid signature of the bytes by `publicKeyHex`.
bool VerifySignature(const std::vector<unsigned char>& bytes, const CString& signatureHex, const CString& publicKeyHex);
// VerifySignature over the whole file. Files above 1 GiB are refused.
bool VerifyFileSignature(const CString& path, const CString& signatureHex, const CString& publicKeyHex);
// Reads the package once and checks those very bytes against the signature of path + ".sig"
// (read up to 1 KiB) and GetUpdatePublicKey(). True, with the bytes, only when they are signed:
// the caller unpacks what was checked, not whatever the path holds a moment later.
bool LoadSignedPackage(const CString& path, std::vector<unsigned char>& bytes);
// LoadSignedPackage without keeping the bytes.
bool VerifyPackageSignature(const CString& path);
