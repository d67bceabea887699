/*
 * Checks a package against a detached Ed25519 signature using libsodium. ReadBounded reads a file
 * once through one descriptor with a size cap, DecodeHex turns the hexadecimal key and signature
 * into bytes, and VerifySignature runs the check. LoadSignedPackage chains them: the ".sig" file,
 * then the package, then the key from GetUpdatePublicKey, and it hands back only the bytes that
 * were verified.
 */
#include "project/PackageSignature.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/Settings.h"
#include "platform/PathUtil.h"

namespace {

// 1 GiB, the largest package read.
constexpr uint64_t kMaxSignedBytes = uint64_t(1) << 30;
// 128 hexadecimal digits with room for white space around them.
constexpr size_t kMaxSignatureFileBytes = 1024;

// Takes the text by value so Trim does not touch the caller's string. The trimmed text must be
// exactly two digits per byte: a 32-byte key needs 64 digits and a 64-byte signature 128. Any
// other length, or a character that is not a hexadecimal digit, fails.
bool DecodeHex(CString text, unsigned char* out, size_t size) {
    text.Trim();
    if (static_cast<size_t>(text.GetLength()) != size * 2) return false;
    size_t decoded = 0;
    return sodium_hex2bin(out, size, text.c_str(), size * 2, nullptr, &decoded, nullptr) == 0 && decoded == size;
}

// Closes the descriptor when it goes out of scope, so every early return in ReadBounded releases
// it; copying is deleted so that only one owner ever closes it.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// The whole regular file through one descriptor, refused above `limit` bytes. The size is taken
// from what is read, not from what the file claimed when it was opened.
bool ReadBounded(const CString& path, uint64_t limit, std::vector<unsigned char>& bytes) {
    bytes.clear();
    FileDescriptor fd(open(pathutil::ToFs(path).c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    // fstat on the open descriptor describes the very file being read, not whatever the path names
    // a moment later.
    if (fd.Get() < 0 || fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > limit) return false;
    // The size fstat reports is only the first buffer size; the loop below grows or shrinks it to
    // what read actually returns.
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            // Full at the limit: the file may only end here. A one-byte probe that reads something
            // means the file is larger than allowed and fails; end of file succeeds, and a read
            // error fails.
            if (bytes.size() >= limit) {
                unsigned char probe = 0;  // one byte more than allowed: the file grew
                const ssize_t extra = read(fd.Get(), &probe, 1);
                if (extra < 0 && errno == EINTR) continue;
                return extra == 0;
            }
            // Full below the limit: grow by 64 KiB, never past the limit. An empty file starts
            // with a buffer of min(limit, 65536).
            bytes.resize(std::min<uint64_t>(limit, bytes.size() + 65536));
        }
        const ssize_t got = read(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    // Cuts the buffer back to the bytes read, for a file that shrank after fstat.
    bytes.resize(done);
    return true;
}

}  // namespace

CString GetDefaultUpdatePublicKey() { return "bf5eca4a129eeae066c2ee5d01dc5fad948df96383ccab73d674119926675554"; }

// A key from the machine hive is used only if it decodes to exactly crypto_sign_PUBLICKEYBYTES;
// otherwise, or when the value is absent, the built-in key applies.
CString GetUpdatePublicKey() {
    CString key;
    unsigned char bytes[crypto_sign_PUBLICKEYBYTES];
    // The machine hive alone: the user's own hive must not choose whose packages are trusted.
    if (RegQueryString(GetRegistryKeyPath(), "UpdatePublicKey", key, HKEY_LOCAL_MACHINE) &&
        DecodeHex(key, bytes, sizeof bytes))
        return key.Trim();
    return GetDefaultUpdatePublicKey();
}

bool VerifySignature(const std::vector<unsigned char>& bytes, const CString& signatureHex, const CString& publicKeyHex) {
    // sodium_init must run before any other libsodium call; a failure makes every signature count
    // as invalid.
    if (sodium_init() < 0) return false;
    unsigned char key[crypto_sign_PUBLICKEYBYTES], signature[crypto_sign_BYTES];
    // A key or signature that does not decode fails before any verification.
    if (!DecodeHex(publicKeyHex, key, sizeof key) || !DecodeHex(signatureHex, signature, sizeof signature)) return false;
    return crypto_sign_verify_detached(signature, bytes.data(), bytes.size(), key) == 0;
}

bool VerifyFileSignature(const CString& path, const CString& signatureHex, const CString& publicKeyHex) {
    std::vector<unsigned char> bytes;
    return ReadBounded(path, kMaxSignedBytes, bytes) && VerifySignature(bytes, signatureHex, publicKeyHex);
}

bool LoadSignedPackage(const CString& path, std::vector<unsigned char>& bytes) {
    std::vector<unsigned char> signature, package;
    bytes.clear();
    // The signature file is read first and capped at 1 KiB, so an oversized ".sig" is refused
    // before the package is read at all.
    if (!ReadBounded(path + ".sig", kMaxSignatureFileBytes, signature)) return false;
    if (!ReadBounded(path, kMaxSignedBytes, package)) return false;
    // The raw bytes of the signature file become text; DecodeHex trims the surrounding white
    // space, such as a final newline.
    const CString signatureHex(std::string(signature.begin(), signature.end()));
    if (!VerifySignature(package, signatureHex, GetUpdatePublicKey())) return false;
    // The caller's vector is filled only on success; every failure leaves it empty.
    bytes = std::move(package);
    return true;
}

bool VerifyPackageSignature(const CString& path) {
    std::vector<unsigned char> bytes;
    return LoadSignedPackage(path, bytes);
}
