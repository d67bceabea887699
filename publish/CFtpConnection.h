#pragma once
// One logged-in FTP control connection (libcurl, one easy handle). The connection keeps its own
// current folder as an absolute server path and names every file by its absolute path, so a
// control connection that the library had to reopen behaves the same.
//
// Server refusals (a folder that cannot be entered, a file that cannot be deleted) are false
// results; a connection, login or transfer that fails throws CInternetException.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/CString.h"
#include "publish/CInternetException.h"

class CFtpConnection {
public:
    struct Entry {
        CString name;
        bool isDirectory = false;
    };
    // Fills `buffer` with up to `size` bytes; 0 ends the data. Returning kAbortRead ends the
    // transfer as aborted.
    using Reader = std::function<size_t(char* buffer, size_t size)>;
    static constexpr size_t kAbortRead = static_cast<size_t>(-1);

    // Connects and logs in, in passive mode when `passive` is set. Port 0 means 21. TLS is used
    // whenever the server offers it, with its certificate checked.
    CFtpConnection(const CString& server, int port, const CString& user, const CString& password,
                   bool passive);
    ~CFtpConnection();
    CFtpConnection(const CFtpConnection&) = delete;
    CFtpConnection& operator=(const CFtpConnection&) = delete;

    // The current folder, absolute ("/" at the root).
    CString GetCurrentDirectory() const { return m_current; }
    // Enters `folder` (absolute, or relative to the current folder).
    bool SetCurrentDirectory(const CString& folder);
    bool CreateDirectory(const CString& folder);
    bool RemoveDirectory(const CString& folder);
    bool Remove(const CString& name);
    bool Rename(const CString& from, const CString& to);

    // The entries of the current folder whose names match `pattern` (`*` and `?`, letter case
    // as given), without "." and "..".
    std::vector<Entry> List(const CString& pattern);

    // Stores the data of `read` as `name`. It is sent under a temporary name beside the target
    // and renamed over the target only when the server holds all of it, so the old file stays
    // whole until then. False when the reader aborted (the temporary file is removed) or the
    // server refused the final rename; throws when the transfer failed. `sent` counts the bytes.
    // An `abortFlag` raised during the transfer ends it too: the temporary file is removed and the
    // result is false. Raised once the last bytes are out, the rename may still follow, leaving
    // the new file whole.
    bool Store(const CString& name, const Reader& read, uint64_t& sent,
               const std::atomic<bool>* abortFlag = nullptr);
    // Reads the file `name`; false when the server has no such file to give.
    bool Retrieve(const CString& name, std::vector<char>& bytes);

    // The temporary name under which `name` is sent.
    static CString TemporaryName(const CString& name);

private:
    // Joins a name to the current folder unless it is absolute.
    CString Resolve(const CString& name) const;
    CString UrlFor(const CString& absolutePath, bool folder) const;
    // Sends the raw commands; false when the server refused one (its reply lines are in
    // m_replies). Throws on connection failures.
    bool SendCommands(const std::vector<CString>& commands);
    // True when the last `count` replies of the server all accepted their commands.
    bool LastRepliesAccepted(size_t count) const;
    // The last reply line with the given three-digit code, or empty.
    CString LastReply(const char* code) const;
    // Clears the options of the last request and sets those of every request.
    void Reset();
    // Runs the request that the options describe.
    int Perform();
    // Frees the library's handles (the destructor, and a constructor that fails).
    void Release();
    CInternetException Failure(int code) const;
    // Deletes a file and ignores every failure (cleaning up after a failed transfer).
    void RemoveQuietly(const CString& absolutePath);

    void* m_curl = nullptr;
    void* m_multi = nullptr;  // owns the connection cache, so the login is kept between requests
    CString m_user;
    CString m_password;  // in memory only, handed to the library as an option, never in a URL
    bool m_passive = true;
    CString m_baseUrl;
    CString m_current = "/";
    std::vector<CString> m_replies;
    char m_error[256] = {};
};
