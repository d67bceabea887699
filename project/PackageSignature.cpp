#include "project/PackageSignature.h"

#include <fstream>
#include <iterator>
#include <sodium.h>
#include <vector>

#include "app/FileHelpers.h"
#include "app/Settings.h"
#include "platform/PathUtil.h"

namespace {

constexpr std::streamoff kMaxSignedBytes = std::streamoff(1) << 30;

bool DecodeHex(CString text, unsigned char* out, size_t size) {
    text.Trim();
    if (static_cast<size_t>(text.GetLength()) != size * 2) return false;
    size_t decoded = 0;
    return sodium_hex2bin(out, size, text.c_str(), size * 2, nullptr, &decoded, nullptr) == 0 && decoded == size;
}

}  // namespace

CString GetDefaultUpdatePublicKey() { return "bf5eca4a129eeae066c2ee5d01dc5fad948df96383ccab73d674119926675554"; }

CString GetUpdatePublicKey() {
    CString key;
    unsigned char bytes[crypto_sign_PUBLICKEYBYTES];
    if (GetSettingString("UpdatePublicKey", key, HKEY_LOCAL_MACHINE) && DecodeHex(key, bytes, sizeof bytes)) return key.Trim();
    return GetDefaultUpdatePublicKey();
}

bool VerifyFileSignature(const CString& path, const CString& signatureHex, const CString& publicKeyHex) {
    if (sodium_init() < 0) return false;
    unsigned char key[crypto_sign_PUBLICKEYBYTES], signature[crypto_sign_BYTES];
    if (!DecodeHex(publicKeyHex, key, sizeof key) || !DecodeHex(signatureHex, signature, sizeof signature)) return false;
    std::ifstream in(pathutil::ToFs(path), std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0 || size > kMaxSignedBytes) return false;
    in.seekg(0);
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return false;
    return crypto_sign_verify_detached(signature, bytes.data(), bytes.size(), key) == 0;
}

bool VerifyPackageSignature(const CString& path) {
    CString signature;
    if (!LoadFileToString(path + ".sig", signature) || signature.GetLength() > 1024) return false;
    return VerifyFileSignature(path, signature, GetUpdatePublicKey());
}
