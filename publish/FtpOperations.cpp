/*
 * FTP tasks for publishing, in two kinds. The one-shot ones open a connection through
 * WithConnection (or directly, for the login test), enter the given folder through EnterFolder, do
 * one store, read, list, create, remove or rename, and let the connection go, turning a
 * CInternetException into false; the retry puts repeat that on new connections.
 * FtpChangeOrCreateDirectory, FtpUploadFile and FtpRemoveLeftoverUploads instead work on a
 * connection the upload worker holds, with FileReader sending a local file in blocks and stopping
 * on the shared abort flag. The last functions turn wide text into UTF-8 or ANSI bytes.
 */
#include "publish/FtpOperations.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <memory>

#include "app/FtpModeSetting.h"
#include "platform/Cp1252.h"
#include "platform/PathUtil.h"
#include "publish/CFtpConnection.h"
#include "publish/CInternetException.h"

namespace {

// The largest read FileReader makes per call, whatever room the connection offers.
constexpr size_t kBlockSize = 32768;
// Connections the retry puts try before they give up.
constexpr int kPutAttempts = 5;

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Opens a connection, runs `operation` on it and closes it; an internet error anywhere gives
// `onError`. The error's text is not kept: callers show their own messages.
template <class Operation>
bool WithConnection(const CString& server, int port, const CString& user, const CString& password,
                    FtpEncryption encryption, Operation operation, bool onError = false)
{
    // Both the connect and login in the constructor and any throw inside `operation` end in the
    // catch; the connection is destroyed as the scope is left.
    try {
        CFtpConnection connection(server, port, user, password, g_ftpPassiveMode, encryption);
        return operation(connection);
    } catch (const CInternetException&) {
        return onError;
    }
}

// Step into the operation's folder when one is given.
bool EnterFolder(CFtpConnection& connection, const CString& folder)
{
    // An empty folder leaves the connection where it logged in.
    return folder.IsEmpty() || connection.SetCurrentDirectory(folder);
}

CFtpConnection::Reader BytesReader(const std::vector<char>& bytes)
{
    // The offset is shared so every copy of the reader advances the same position; `bytes` is held
    // by reference and must outlive the Store, and the reader returns 0 once all bytes are handed
    // out.
    auto offset = std::make_shared<size_t>(0);
    return [&bytes, offset](char* buffer, size_t size) {
        size_t count = std::min(size, bytes.size() - *offset);
        std::copy_n(bytes.data() + *offset, count, buffer);
        *offset += count;
        return count;
    };
}

bool PutBytes(CFtpConnection& connection, const CString& name, const std::vector<char>& bytes)
{
    // `sent` is not looked at: only Store's answer counts.
    uint64_t sent = 0;
    return connection.Store(name, BytesReader(bytes), sent);
}

// Sends at most `size` bytes of `file` in blocks; stops early when a read gives nothing or the
// abort flag is raised.
CFtpConnection::Reader FileReader(FILE* file, uint64_t size, const std::atomic<bool>* abortFlag)
{
    // The count left is shared across copies and caps reading at the size given, so a file that
    // grows during the upload sends only what stat measured.
    auto remaining = std::make_shared<uint64_t>(size);
    return [file, remaining, abortFlag](char* buffer, size_t room) -> size_t {
        if (abortFlag && abortFlag->load())
            return CFtpConnection::kAbortRead;
        // A 100000-byte file with room for 65536 gives reads of 32768, 32768, 32768 and 1696, then
        // 0.
        size_t want = static_cast<size_t>(std::min<uint64_t>({room, kBlockSize, *remaining}));
        if (want == 0)
            return 0;
        size_t got = std::fread(buffer, 1, want, file);
        *remaining -= got;
        return got;
    };
}

// Enters the folder of an upload job, creating it when needed. The files of an upload come folder
// by folder, so a missing one most often lacks only its last level: that is created before
// walking the path from the top, which costs several commands more on each of the connections
// that arrive at a new folder together.
bool EnterUploadFolder(CFtpConnection& connection, const CString& folder)
{
    // A folder that already exists costs one command.
    if (connection.SetCurrentDirectory(folder))
        return true;
    // For an absolute path, one create of the full path makes its last level when only that is
    // missing.
    if (folder.view().starts_with("/")) {
        connection.CreateDirectory(folder);  // refused when another connection has just made it
        if (connection.SetCurrentDirectory(folder))
            return true;
    }
    return FtpChangeOrCreateDirectory(connection, folder);
}

}  // namespace

bool FtpTestLogin(const CString& server, int port, const CString& user, const CString& password,
                  FtpEncryption encryption, CString* reason)
{
    try {
        // The constructor connects and logs in, so reaching here means the login worked; the error
        // text goes to `reason` only when it is asked for.
        CFtpConnection connection(server, port, user, password, g_ftpPassiveMode, encryption);
        return true;
    } catch (const CInternetException& error) {
        if (reason)
            *reason = error.what();
        return false;
    }
}

bool FtpTestConnection(const CString& server, int port, const CString& user, const CString& password,
                       FtpEncryption encryption)
{
    return FtpTestLogin(server, port, user, password, encryption);
}

bool FtpPutBuffer(const CString& server, int port, const CString& user, const CString& password,
                  const CString& folder, const CString& name, const std::vector<char>& bytes, FtpEncryption encryption)
{
    return WithConnection(server, port, user, password, encryption, [&](CFtpConnection& connection) {
        // False when the folder cannot be entered; the bytes go up as they are under `name`.
        return EnterFolder(connection, folder) && PutBytes(connection, name, bytes);
    });
}

bool FtpPutString(const CString& server, int port, const CString& user, const CString& password,
                  const CString& folder, const CString& name, const CString& text, FtpEncryption encryption)
{
    // The text's bytes go up unconverted.
    std::vector<char> bytes(text.view().begin(), text.view().end());
    return FtpPutBuffer(server, port, user, password, folder, name, bytes, encryption);
}

bool FtpGetBuffer(const CString& server, int port, const CString& user, const CString& password,
                  const CString& folder, const CString& name, std::vector<char>& bytes, FtpEncryption encryption)
{
    return WithConnection(server, port, user, password, encryption, [&](CFtpConnection& connection) {
        // Read into a local buffer and appended only on success, so `bytes` keeps what it held
        // before and is untouched when the read fails.
        std::vector<char> read;
        if (!EnterFolder(connection, folder) || !connection.Retrieve(name, read))
            return false;
        bytes.insert(bytes.end(), read.begin(), read.end());
        return true;
    });
}

bool FtpGetText(const CString& server, int port, const CString& user, const CString& password,
                const CString& folder, const CString& name, CString& text, int codePage, FtpEncryption encryption)
{
    std::vector<char> bytes;
    if (!FtpGetBuffer(server, port, user, password, folder, name, bytes, encryption))
        return false;
    std::string_view raw(bytes.data(), bytes.size());
    CString decoded;
    // Only UTF-8, ANSI and Windows-1252 are known; UTF-8 is converted to the program's code page,
    // the other two are taken as they are.
    if (codePage == kCodePageUtf8)
        decoded = cp1252::FromUtf8(raw);
    else if (codePage == kCodePageAnsi || codePage == kCodePageWindows1252)
        decoded = CString(raw);
    else
        return false;
    // An empty result, from an empty file or one that converts to nothing, counts as a failure.
    if (decoded.IsEmpty())
        return false;
    text = decoded;
    return true;
}

bool FtpChangeDirectory(const CString& server, int port, const CString& user, const CString& password,
                        const CString& folder, FtpEncryption encryption)
{
    return WithConnection(server, port, user, password, encryption,
                          [&](CFtpConnection& connection) { return EnterFolder(connection, folder); });
}

bool FtpListDirectories(const CString& server, int port, const CString& user, const CString& password,
                        const CString& folder, std::vector<CString>& names, FtpEncryption encryption)
{
    return WithConnection(server, port, user, password, encryption, [&](CFtpConnection& connection) {
        if (!EnterFolder(connection, folder))
            return false;
        auto entries = connection.List("*");
        for (const auto& entry : entries)
            if (entry.isDirectory)
                names.push_back(entry.name);
        // True only when the listing had entries, files included: an empty folder gives false, one
        // holding only files gives true with no names.
        return !entries.empty();
    });
}

bool FtpListDirectoryTree(const CString& server, int port, const CString& user, const CString& password,
                          const CString& folder, std::vector<CString>& paths, int depth, FtpEncryption encryption)
{
    return WithConnection(server, port, user, password, encryption, [&](CFtpConnection& connection) {
        CString start = connection.GetCurrentDirectory();
        // The start joins the login folder and `folder` with one slash: "/" and "/www" give
        // "/www", "/home/u" and "www" give "/home/u/www", and "/home/u" with "/www" also gives
        // "/home/u/www".
        if (start.view().ends_with("/") && folder.view().starts_with("/"))
            start += folder.Mid(1);
        else if (!start.view().ends_with("/") && !folder.IsEmpty() && !folder.view().starts_with("/"))
            start += "/" + folder;
        else
            start += folder;
        bool any = false;
        std::vector<std::pair<CString, int>> work{{start, 1}};
        // Breadth first over a growing list, read by index because push_back may move its
        // elements; the path is copied out for the same reason.
        for (size_t i = 0; i < work.size(); ++i) {
            CString path = work[i].first;
            int level = work[i].second;
            // A folder that cannot be entered has nothing to list (listing on would show the
            // previous folder again).
            if (!connection.SetCurrentDirectory(path))
                continue;
            auto entries = connection.List("*");
            any = any || !entries.empty();
            for (const auto& entry : entries) {
                if (!entry.isDirectory)
                    continue;
                CString child = path + (path.view().ends_with("/") ? "" : "/") + entry.name;
                paths.push_back(child);
                // The start is level 1: with depth 1 its subfolders are reported but not entered,
                // with depth 2 they are listed too.
                if (level < depth)
                    work.push_back({child, level + 1});
            }
        }
        // True when any listed folder had entries.
        return any;
    });
}

bool FtpListFiles(const CString& server, int port, const CString& user, const CString& password,
                  const CString& folder, std::vector<CString>& names, const CString& pattern, FtpEncryption encryption)
{
    return WithConnection(server, port, user, password, encryption, [&](CFtpConnection& connection) {
        if (!EnterFolder(connection, folder))
            return true;
        for (const auto& entry : connection.List(pattern))
            if (!entry.isDirectory)
                names.push_back(entry.name);
        return true;
    });
}

bool FtpCreateDirectory(const CString& server, int port, const CString& user, const CString& password,
                        const CString& folder, FtpEncryption encryption)
{
    // An empty folder is refused before connecting.
    if (folder.IsEmpty())
        return false;
    return WithConnection(server, port, user, password, encryption,
                          [&](CFtpConnection& connection) { return connection.CreateDirectory(folder); });
}

bool FtpRemoveDirectory(const CString& server, int port, const CString& user, const CString& password,
                        const CString& folder, FtpEncryption encryption)
{
    return WithConnection(server, port, user, password, encryption, [&](CFtpConnection& connection) {
        return !folder.IsEmpty() && connection.RemoveDirectory(folder);
    });
}

bool FtpDeleteFile(const CString& server, int port, const CString& user, const CString& password,
                   const CString& folder, const CString& name, FtpEncryption encryption)
{
    return WithConnection(server, port, user, password, encryption, [&](CFtpConnection& connection) {
        return EnterFolder(connection, folder) && connection.Remove(name);
    });
}

bool FtpRenameFile(const CString& server, int port, const CString& user, const CString& password,
                   const CString& folder, const CString& oldName, const CString& newName, FtpEncryption encryption)
{
    return WithConnection(server, port, user, password, encryption, [&](CFtpConnection& connection) {
        return EnterFolder(connection, folder) && connection.Rename(oldName, newName);
    });
}

bool FtpDeleteFilesExcept(const CString& server, int port, const CString& user, const CString& password,
                          const CString& folder, const CString& prefix, const CString& suffix,
                          const std::vector<CString>& keep, FtpEncryption encryption)
{
    return WithConnection(server, port, user, password, encryption, [&](CFtpConnection& connection) {
        // An empty folder is the login folder, where the connection already stands.
        if (!EnterFolder(connection, folder))
            return true;
        std::vector<CString> stale;
        // Every name matching prefix*suffix goes unless it equals a `keep` name, case aside.
        for (const auto& entry : connection.List(prefix + "*" + suffix)) {
            bool kept = false;
            for (const CString& name : keep)
                kept = kept || entry.name.CompareNoCase(name) == 0;
            if (!kept)
                stale.push_back(entry.name);
        }
        // A file that will not go is passed over so the others still go; the answer is true
        // whenever the connection was made.
        for (const CString& name : stale) {
            try {
                connection.Remove(name);
            } catch (const CInternetException&) {
            }
        }
        return true;
    });
}

bool FtpPutFileRetry(const CString& server, int port, const CString& user, const CString& password,
                     const CString& localPath, const CString& folder, const CString& name, FtpEncryption encryption)
{
    // The file is opened once for all attempts; its size comes from fstat on the open handle.
    FilePtr file(std::fopen(pathutil::ToFs(localPath).c_str(), "rb"));
    struct stat status {};
    if (!file || fstat(fileno(file.get()), &status) != 0)
        return false;
    for (int attempt = 0; attempt < kPutAttempts; ++attempt) {
        // Each attempt starts again from the file's first byte on a new connection, up to
        // kPutAttempts.
        std::rewind(file.get());
        bool stored = WithConnection(server, port, user, password, encryption, [&](CFtpConnection& connection) {
            FtpChangeOrCreateDirectory(connection, folder);
            uint64_t sent = 0;
            if (!connection.Store(name, FileReader(file.get(), static_cast<uint64_t>(status.st_size), nullptr), sent))
                throw CInternetException(0, "The file was not stored.");
            return true;
        });
        if (stored)
            return true;
    }
    return false;
}

bool FtpPutStringRetry(const CString& server, int port, const CString& user, const CString& password,
                       const CString& text, const CString& folder, const CString& name, FtpEncryption encryption)
{
    // Same course as FtpPutFileRetry with the bytes of `text`, unconverted; PutBytes answers false
    // itself, so nothing is thrown.
    std::vector<char> bytes(text.view().begin(), text.view().end());
    for (int attempt = 0; attempt < kPutAttempts; ++attempt) {
        bool stored = WithConnection(server, port, user, password, encryption, [&](CFtpConnection& connection) {
            FtpChangeOrCreateDirectory(connection, folder);
            return PutBytes(connection, name, bytes);
        });
        if (stored)
            return true;
    }
    return false;
}

bool FtpChangeOrCreateDirectory(CFtpConnection& connection, const CString& path)
{
    CString p = path;
    // Backslashes become slashes and one trailing slash goes, except for "/" itself.
    p.Replace('\\', '/');
    if (p.GetLength() >= 2 && p.view().ends_with("/"))
        p.Truncate(p.GetLength() - 1);
    CString remaining = p;
    // For an absolute path the longest prefix that can be entered is found by dropping levels from
    // the end: for "/www/a/b" with only "/www" present, "/www/a/b" and "/www/a" fail, "/www"
    // enters and "a/b" remains to create.
    if (p.GetLength() > 1 && p[0] == '/') {
        CString tried = p;
        while (true) {
            if (connection.SetCurrentDirectory(tried)) {
                if (tried == p)
                    return true;
                remaining = p.Mid(tried.GetLength() + 1);
                break;
            }
            int slash = tried.ReverseFind('/');
            if (slash <= 0)
                break;
            tried = tried.Left(slash);
        }
    }
    // An empty path leaves the connection where it is and succeeds.
    while (!remaining.IsEmpty()) {
        int slash = remaining.Find('/');
        CString level = slash < 0 ? remaining : remaining.Left(slash);
        // A leading slash, left when no prefix could be entered, steps to the root first.
        if (slash == 0) {
            if (!connection.SetCurrentDirectory("/"))
                return false;
        } else if (!connection.SetCurrentDirectory(level)) {
            // Another connection of the same upload may create the folder at the same moment;
            // a refused create then still leaves a folder to enter.
            connection.CreateDirectory(level);
            if (!connection.SetCurrentDirectory(level))
                return false;
        }
        if (slash < 0)
            break;
        remaining = remaining.Mid(slash + 1);
    }
    return true;
}

bool FtpUploadFile(const std::atomic<bool>& abortFlag, int /*transferContext*/, CFtpConnection& connection,
                   const CString& folder, const CString& name, const CString& localPath, bool changeFolder)
{
    // With changeFolder false the connection must already stand in `folder`.
    if (changeFolder && !EnterUploadFolder(connection, folder))
        return false;
    struct stat status {};
    // The size is taken before opening; the reader sends at most that many bytes.
    if (stat(pathutil::ToFs(localPath).c_str(), &status) != 0)
        return false;
    FilePtr file(std::fopen(pathutil::ToFs(localPath).c_str(), "rb"));
    if (!file)
        return false;
    uint64_t sent = 0;
    bool stored = connection.Store(name, FileReader(file.get(), static_cast<uint64_t>(status.st_size), &abortFlag), sent,
                                   &abortFlag);
    // An abort raised during the transfer makes the upload count as failed even when Store
    // reported it stored.
    return stored && !abortFlag.load();
}

void FtpRemoveLeftoverUploads(CFtpConnection& connection, const std::vector<CString>& namesInUse)
{
    std::vector<CString> leftovers;
    // Leftovers are collected first and removed after the listing; one whose target name is in
    // namesInUse is kept.
    for (const auto& entry : connection.List(".*", true)) {
        CString target;
        if (!entry.isDirectory && CFtpConnection::IsLeftoverName(entry.name, target) &&
            std::find(namesInUse.begin(), namesInUse.end(), target) == namesInUse.end())
            leftovers.push_back(entry.name);
    }
    for (const CString& name : leftovers)
        connection.Remove(name);
}

bool WideToBytes(std::vector<char>& bytes, const wchar_t* text, int length, int codePage)
{
    bytes.clear();
    // Only UTF-8, ANSI and Windows-1252 are accepted; `bytes` is emptied first in every case.
    if (codePage != kCodePageUtf8 && codePage != kCodePageAnsi && codePage != kCodePageWindows1252)
        return false;
    // A null text succeeds only when no characters are asked for.
    if (!text)
        return length == 0;
    // A negative length means the text runs to its terminator.
    size_t count = length < 0 ? std::wcslen(text) : static_cast<size_t>(length);
    if (count == 0)
        return true;
    std::string utf8;
    for (size_t i = 0; i < count; ++i)
        cp1252::AppendUtf8(utf8, static_cast<uint32_t>(text[i]) <= 0x10FFFF ? static_cast<uint32_t>(text[i]) : 0xFFFD);
    // The UTF-8 string is the result for UTF-8; otherwise it is converted to the program's code
    // page.
    std::string out = codePage == kCodePageUtf8 ? utf8 : cp1252::FromUtf8(utf8).str();
    bytes.assign(out.begin(), out.end());
    return !bytes.empty();
}

bool WideToUtf8Bytes(std::vector<char>& bytes, const wchar_t* text, int length)
{
    return WideToBytes(bytes, text, length, kCodePageUtf8);
}

bool WideToAnsiBytes(std::vector<char>& bytes, const wchar_t* text, int length)
{
    return WideToBytes(bytes, text, length, kCodePageAnsi);
}
