#pragma once
// One logged-in FTP control connection (libcurl, one easy handle). The connection keeps its own
// current folder as an absolute server path and names every file by its absolute path, so a
// control connection that the library had to reopen behaves the same.
//
// Server refusals (a folder that cannot be entered, a file that cannot be deleted) are false
// results; a connection, login or transfer that fails throws CInternetException.
//
// Names are program text (Windows-1252). A server that announces UTF8 gets them, and gives them
// back, as UTF-8; any other server gets their bytes as they stand.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "publish/CInternetException.h"
#include "publish/FtpEncryption.h"
#include "publish/FtpListingParser.h"

class CFtpConnection {
public:
    using Entry = FtpListEntry;
    // Fills `buffer` with up to `size` bytes; 0 ends the data. Returning kAbortRead ends the
    // transfer as aborted.
    using Reader = std::function<size_t(char* buffer, size_t size)>;
    static constexpr size_t kAbortRead = static_cast<size_t>(-1);

    // Connects and logs in, in passive mode when `passive` is set. Port 0 means 21. With TLS the
    // server's certificate is checked against the system's authorities; when TLS is required and
    // the server refuses it, the connection ends before the user name and password are sent.
    CFtpConnection(const CString& server, int port, const CString& user, const CString& password,
                   bool passive, FtpEncryption encryption = FtpEncryption::kTlsRequired);
    ~CFtpConnection();
    CFtpConnection(const CFtpConnection&) = delete;
    CFtpConnection& operator=(const CFtpConnection&) = delete;

    // Tests only: certificates of these authorities (a PEM file) are trusted instead of the
    // system's, for connections made from now on. Empty goes back to the system's.
    static void TrustCertificatesForTests(const std::string& pemFile);

    // The current folder, absolute ("/" at the root).
    CString GetCurrentDirectory() const { return m_current; }
    // Enters `folder` (absolute, or relative to the current folder).
    bool SetCurrentDirectory(const CString& folder);
    bool CreateDirectory(const CString& folder);
    bool RemoveDirectory(const CString& folder);
    bool Remove(const CString& name);
    bool Rename(const CString& from, const CString& to);

    // The entries of the current folder whose names match `pattern` (`*` and `?`, letter case
    // as given). Only names that are one safe path segment are listed: never "." or "..", a
    // separator, or a name that cannot be written in program text. A listing larger than
    // kMaxInMemoryReplyBytes throws. With `hiddenToo`, a server without the machine listing is
    // asked for "LIST -a" first, since some leave names that begin with "." out of a plain LIST.
    std::vector<Entry> List(const CString& pattern, bool hiddenToo = false);

    // Stores the data of `read` as `name`. It is sent under a temporary name beside the target,
    // its size is checked where the server can tell it, and only then does it take the target's
    // place, so the old file stays whole until then. A server that will not rename over a file
    // gets the old copy moved aside first, deleted only once the new one stands in its place
    // and moved back when it cannot: the name never stays empty.
    // False when the reader aborted, the server holds a shorter copy or refused the final rename
    // (the temporary file is removed in each case); throws when the transfer failed. `sent`
    // counts the bytes. An `abortFlag` raised during the transfer ends it too. Raised once the
    // last bytes are out, the rename may still follow, leaving the new file whole.
    bool Store(const CString& name, const Reader& read, uint64_t& sent,
               const std::atomic<bool>* abortFlag = nullptr);
    // Reads the file `name`; false when the server has no such file to give. A file larger than
    // kMaxInMemoryReplyBytes throws.
    bool Retrieve(const CString& name, std::vector<char>& bytes);

    // What made the last operation fail when trying again would most likely fail the same way:
    // the command and the server's permanent (5xx) reply ("STOR 550"), or a short copy ("SIZE
    // 1000 of 5000"). Empty after a success or a passing failure (a 4xx reply, a dropped
    // connection).
    const CString& GetRepeatableFailure() const { return m_repeatableFailure; }
    // The server announced UTF8: names travel as UTF-8.
    bool UsesUtf8Names() const { return m_utf8Names; }

    // The temporary name under which `name` is sent.
    static CString TemporaryName(const CString& name);
    // The name under which the old copy of `name` waits while the new one takes its place.
    static CString SetAsideName(const CString& name);
    // True when `name` is a temporary or set-aside name of this connection's making; `target`
    // receives the name it stands for.
    static bool IsLeftoverName(const CString& name, CString& target);

private:
    // Joins a name to the current folder unless it is absolute.
    CString Resolve(const CString& name) const;
    // A path as the server reads it, and a name as the server sent it in program text.
    CString ToWire(const CString& path) const;
    CString FromWire(std::string_view text) const;
    CString UrlFor(const CString& absolutePath, bool folder) const;
    // Sends the raw commands (names already in wire form); false when the server refused one
    // (its reply lines are in m_replies). Throws on connection failures.
    bool SendCommands(const std::vector<CString>& commands);
    // True when the last replies of the server accepted all of `commands`; notes the first
    // permanent refusal otherwise.
    bool CheckReplies(const std::vector<CString>& commands);
    // The last reply line with the given three-digit code, or empty.
    CString LastReply(const char* code) const;
    // Reads what the server announced in its FEAT reply (UTF8, SIZE).
    void ReadFeatures();
    // After a transfer: whether the size that the server reported differs from what was sent.
    bool ReportsShortCopy(uint64_t sent);
    // Puts the upload `temporary` in the place of the existing `target` on a server that will
    // not rename over a file, by way of `aside`.
    bool ReplaceThroughAside(const CString& temporary, const CString& target, const CString& aside);
    // Reads what the request for `url` gives (`command` in place of RETR when given) into
    // `bytes`, up to kMaxInMemoryReplyBytes: beyond that it throws with `tooLargeText`. Returns
    // the library's result; `bytes` is empty unless it is success.
    int ReadIntoMemory(const CString& url, const char* command, std::vector<char>& bytes, const char* tooLargeText);
    // Reads a listing (MLSD or LIST) into `bytes`; false when the server refused the command.
    bool ReadListing(const char* command, std::vector<char>& bytes);
    // Clears the options of the last request and sets those of every request.
    void Reset();
    // Runs the request that the options describe.
    int Perform();
    // Frees the library's handles (the destructor, and a constructor that fails).
    void Release();
    // The error of a failed request; notes a permanent refusal among its replies.
    CInternetException Failure(int code);
    // Deletes a file and ignores every failure (cleaning up after a failed transfer); keeps the
    // failure noted before.
    void RemoveQuietly(const CString& absolutePath);

    void* m_curl = nullptr;
    void* m_multi = nullptr;  // owns the connection cache, so the login is kept between requests
    CString m_user;
    CString m_password;  // in memory only, handed to the library as an option, never in a URL
    bool m_passive = true;
    FtpEncryption m_encryption = FtpEncryption::kTlsRequired;
    std::string m_trustedCertificates;  // empty: the system's authorities
    bool m_utf8Names = false;
    bool m_sizeCommand = false;
    CString m_baseUrl;
    CString m_current = "/";
    CString m_repeatableFailure;
    std::vector<CString> m_replies;
    char m_error[256] = {};
};
