#pragma once
// A small HTTP client: one GET or POST at a time, the reply held in memory, UTF-8 bodies handed
// out in the program's code page. It names itself like a desktop browser so that hosts that
// filter on the agent answer it like a visitor.
#include <map>
#include <vector>

#include "platform/CString.h"
#include "platform/CTime.h"

class CINetFile {
public:
    CINetFile();
    virtual ~CINetFile();
    CINetFile(const CINetFile&) = delete;
    CINetFile& operator=(const CINetFile&) = delete;

    // Sends a GET (empty `postData`) or a form POST of `postData` to `server` at `port` (0: the
    // default port) for `object`. True when the request was sent and answered, whatever the
    // status; then the status, the headers and the body are available.
    bool Request(const CString& server, const CString& object, const CString& postData, int port);
    void Close();
    bool IsOpen() const { return m_open; }
    // Takes the body of the open request; 0 when not open.
    int ReadAll();
    // The body, converted from UTF-8 when the reply says it is UTF-8; empty when there is no
    // body or it does not convert.
    CString GetText() const;

    int GetStatusCode() const { return m_statusCode; }
    CString GetContentType() const { return m_contentType; }
    CString GetServer() const { return GetHeader("server"); }
    CString GetLocation() const { return GetHeader("location"); }
    CString GetLastModified() const { return GetHeader("last-modified"); }
    // The Last-Modified header of the form "Sun, 06 Nov 1994 08:49:37 GMT".
    bool GetLastModifiedTime(CTime& time) const;

    CString GetAgent() const { return m_agent; }
    void SetAgent(const CString& agent) { m_agent = agent; }
    std::vector<char>& GetBuffer() { return m_body; }
    bool IsUtf8() const;

    // Connect, send and receive time-outs, 40 s by default.
    void SetTimeout(int milliseconds) { m_timeoutMilliseconds = milliseconds; }

private:
    CString GetHeader(const char* lowerName) const;

    CString m_agent;
    bool m_open = false;
    int m_statusCode = 0;
    CString m_contentType;
    std::vector<char> m_body;
    // The reply of the open request: its headers (names lower case) and the body not yet read.
    std::map<CString, CString> m_headers;
    std::vector<char> m_pending;
    int m_timeoutMilliseconds = 40000;
};
