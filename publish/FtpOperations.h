#pragma once
// One FTP task per call against the deployment server. Each call that takes the connection
// arguments (server, port, user, password) opens a connection of its own and closes it before
// it returns, so callers on any thread share none; every internet error is caught inside and
// becomes the false result. Nothing here shows a message or logs.
//
// A folder argument is a server path, absolute or relative to the login folder; empty means the
// login folder. Connections are passive while g_ftpPassiveMode is set, and encrypted as the last
// argument says (TLS required unless the caller chooses otherwise).
#include <atomic>
#include <string_view>
#include <vector>

#include "platform/CString.h"
#include "publish/FtpEncryption.h"

class CFtpConnection;

// Code pages of FtpGetText and WideToBytes.
constexpr int kCodePageAnsi = 0;  // the program's code page, Windows-1252
constexpr int kCodePageWindows1252 = 1252;
constexpr int kCodePageUtf8 = 65001;

// True when the login succeeded. `reason`, when given, receives why it failed (a refused login, a
// server that would not encrypt the connection, a certificate that cannot be trusted).
bool FtpTestLogin(const CString& server, int port, const CString& user, const CString& password,
                  FtpEncryption encryption = FtpEncryption::kTlsRequired, CString* reason = nullptr);
bool FtpTestConnection(const CString& server, int port, const CString& user, const CString& password,
                       FtpEncryption encryption = FtpEncryption::kTlsRequired);

bool FtpPutBuffer(const CString& server, int port, const CString& user, const CString& password,
                  const CString& folder, const CString& name, const std::vector<char>& bytes,
                  FtpEncryption encryption = FtpEncryption::kTlsRequired);
// The text's bytes as they stand (program code page, no terminator).
bool FtpPutString(const CString& server, int port, const CString& user, const CString& password,
                  const CString& folder, const CString& name, const CString& text,
                  FtpEncryption encryption = FtpEncryption::kTlsRequired);
bool FtpGetBuffer(const CString& server, int port, const CString& user, const CString& password,
                  const CString& folder, const CString& name, std::vector<char>& bytes,
                  FtpEncryption encryption = FtpEncryption::kTlsRequired);
// Decodes the file from `codePage` into the program code page; false when it cannot be read or
// holds no characters (an empty file too).
bool FtpGetText(const CString& server, int port, const CString& user, const CString& password,
                const CString& folder, const CString& name, CString& text, int codePage,
                FtpEncryption encryption = FtpEncryption::kTlsRequired);

// True when `folder` is empty or could be entered.
bool FtpChangeDirectory(const CString& server, int port, const CString& user, const CString& password,
                        const CString& folder, FtpEncryption encryption = FtpEncryption::kTlsRequired);
// Appends the names of the folders in `folder`; true when the listing held any entry.
bool FtpListDirectories(const CString& server, int port, const CString& user, const CString& password,
                        const CString& folder, std::vector<CString>& names,
                        FtpEncryption encryption = FtpEncryption::kTlsRequired);
// Appends the paths of the folders below `folder`, breadth first, down to `depth` levels;
// true when any listing held an entry.
bool FtpListDirectoryTree(const CString& server, int port, const CString& user, const CString& password,
                          const CString& folder, std::vector<CString>& paths, int depth,
                          FtpEncryption encryption = FtpEncryption::kTlsRequired);
// Appends the names of the files in `folder` that match `pattern`; false only after an internet
// error (a folder that cannot be entered gives true and no names).
bool FtpListFiles(const CString& server, int port, const CString& user, const CString& password,
                  const CString& folder, std::vector<CString>& names, const CString& pattern,
                  FtpEncryption encryption = FtpEncryption::kTlsRequired);
bool FtpCreateDirectory(const CString& server, int port, const CString& user, const CString& password,
                        const CString& folder, FtpEncryption encryption = FtpEncryption::kTlsRequired);
bool FtpRemoveDirectory(const CString& server, int port, const CString& user, const CString& password,
                        const CString& folder, FtpEncryption encryption = FtpEncryption::kTlsRequired);
bool FtpDeleteFile(const CString& server, int port, const CString& user, const CString& password,
                   const CString& folder, const CString& name,
                   FtpEncryption encryption = FtpEncryption::kTlsRequired);
bool FtpRenameFile(const CString& server, int port, const CString& user, const CString& password,
                   const CString& folder, const CString& oldName, const CString& newName,
                   FtpEncryption encryption = FtpEncryption::kTlsRequired);
// Deletes the files prefix*suffix of `folder` whose names equal no entry of `keep` (letter
// case aside). True when the connection opened, whatever was deleted.
bool FtpDeleteFilesExcept(const CString& server, int port, const CString& user, const CString& password,
                          const CString& folder, const CString& prefix, const CString& suffix,
                          const std::vector<CString>& keep,
                          FtpEncryption encryption = FtpEncryption::kTlsRequired);

// Up to 5 attempts, each on a new connection, entering or creating `folder` first (the file
// lands in the deepest folder that could be entered). A local file that cannot be opened gives
// false at once.
bool FtpPutFileRetry(const CString& server, int port, const CString& user, const CString& password,
                     const CString& localPath, const CString& folder, const CString& name,
                     FtpEncryption encryption = FtpEncryption::kTlsRequired);
bool FtpPutStringRetry(const CString& server, int port, const CString& user, const CString& password,
                       const CString& text, const CString& folder, const CString& name,
                       FtpEncryption encryption = FtpEncryption::kTlsRequired);

// On an open connection: enters `path` ("\" counts as "/"), creating every missing level.
// True when the path is the current folder at the end.
bool FtpChangeOrCreateDirectory(CFtpConnection& connection, const CString& path);
// The per-file transfer of an upload worker, on the worker's open connection. Enters `folder`
// first (creating it when needed) when `changeFolder` is set, then sends the local file while
// `abortFlag` stays clear. `transferContext` names the worker (its index). False when the
// folder or the local file is not available or the transfer was aborted (nothing of it is left
// on the server); transfer errors are thrown as CInternetException.
bool FtpUploadFile(const std::atomic<bool>& abortFlag, int transferContext, CFtpConnection& connection,
                   const CString& folder, const CString& name, const CString& localPath, bool changeFolder);
// On an open connection: deletes the temporary files that interrupted uploads left in the current
// folder (see CFtpConnection::IsLeftoverName), except those of the files named in `namesInUse`,
// which an upload under way may be writing.
void FtpRemoveLeftoverUploads(CFtpConnection& connection, const std::vector<CString>& namesInUse);

// Wide text (Unicode code points) to bytes in `codePage` (kCodePageAnsi, kCodePageWindows1252 or
// kCodePageUtf8); characters the code page lacks become '?'. An empty text gives no bytes and
// true; false when the conversion yields nothing or the code page is not known.
bool WideToBytes(std::vector<char>& bytes, const wchar_t* text, int length, int codePage);
bool WideToUtf8Bytes(std::vector<char>& bytes, const wchar_t* text, int length);
bool WideToAnsiBytes(std::vector<char>& bytes, const wchar_t* text, int length);
