/*
 * A blocking HTTP client on libcurl: Request checks the host and path, builds the URL, runs one
 * GET or form POST, and its callbacks fill the pending body and a lower-cased header map through a
 * Reply. ReadAll then moves the pending body into the readable one; GetText and the header getters
 * answer only while the request is open, and Close or the next Request drops the headers and the
 * unread body.
 */
#include "publish/CINetFile.h"

#include <curl/curl.h>

#include <cstdlib>
#include <ctime>
#include <mutex>

#include "platform/Cp1252.h"
#include "publish/TransferLimits.h"

namespace {

// Where the callbacks of one request write: the pending body and the header map of the CINetFile
// that runs it.
struct Reply {
    std::vector<char>* body;
    std::map<CString, CString>* headers;
};

size_t CollectBody(char* data, size_t size, size_t count, void* user)
{
    auto* reply = static_cast<Reply*>(user);
    size_t bytes = size * count;
    // A reply that would pass kMaxInMemoryReplyBytes is refused: returning fewer bytes than
    // offered makes libcurl stop the transfer with an error, so Request returns false.
    if (reply->body->size() + bytes > kMaxInMemoryReplyBytes)
        return 0;
    reply->body->insert(reply->body->end(), data, data + bytes);
    return bytes;
}

size_t CollectHeader(char* data, size_t size, size_t count, void* user)
{
    auto* reply = static_cast<Reply*>(user);
    CString line(std::string_view(data, size * count));
    line.TrimRight("\r\n");
    if (line.view().starts_with("HTTP/")) {
        reply->headers->clear();  // a new reply after a redirect or a "100 Continue"
    } else {
        // Lines without a colon, or starting with one, are skipped; names are trimmed and
        // lower-cased so GetHeader finds them, and a repeated name keeps its last value.
        int colon = line.Find(':');
        if (colon > 0) {
            CString name = line.Left(colon);
            name.Trim();
            name.MakeLower();
            CString value = line.Mid(colon + 1);
            value.Trim();
            (*reply->headers)[name] = value;
        }
    }
    return size * count;
}

// Rejects controls, space and DEL everywhere; for the host also '/', '@', '?', '#', ':' and '\\',
// so the server text cannot carry a user, port, path or query ("host:8080" fails; the port comes
// through the port argument).
bool IsSafeUrlPart(const CString& text, bool host)
{
    for (unsigned char ch : text.view()) {
        if (ch <= ' ' || ch == 0x7F)
            return false;
        if (host && (ch == '/' || ch == '@' || ch == '?' || ch == '#' || ch == ':' || ch == '\\'))
            return false;
    }
    return true;
}

// Cuts `text` up to and including the first `separator`; false when there is none.
bool CutThrough(CString& text, char separator)
{
    int at = text.Find(separator);
    if (at < 0)
        return false;
    text = text.Mid(at + 1);
    return true;
}

}  // namespace

CINetFile::CINetFile()
    : m_agent("Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; .NET CLR 1.0.3705; .NET CLR 1.1.4322)")
{
}

CINetFile::~CINetFile()
{
    Close();
}

void CINetFile::Close()
{
    // Only the reply's headers and unread body are dropped; the body taken by ReadAll stays in
    // GetBuffer, but GetText and GetHeader answer empty until the next successful Request.
    m_open = false;
    m_headers.clear();
    m_pending.clear();
}

bool CINetFile::Request(const CString& server, const CString& object, const CString& postData, int port)
{
    if (m_open)
        Close();
    m_statusCode = -1;
    m_open = true;
    if (server.IsEmpty() || !IsSafeUrlPart(server, true) || !IsSafeUrlPart(object, false) || port < 0 || port > 65535) {
        Close();
        return false;
    }
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (!curl) {
        Close();
        return false;
    }
    CString url = "http://" + server;
    if (port != 0)
        url.AppendFormat(":%d", port);
    url += object.view().starts_with("/") ? object : "/" + object;

    bool post = !postData.IsEmpty();
    Reply reply{&m_pending, &m_headers};
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Cache-Control: no-cache");  // always from the server
    headers = curl_slist_append(headers, "Pragma: no-cache");
    if (post)
        headers = curl_slist_append(headers, "Content-type: application/x-www-form-urlencoded");
    // The stall limit in whole seconds, rounded up and at least 1: 40000 ms gives 40, 1500 gives
    // 2, 0 gives 1.
    long stalledSeconds = std::max(1, (m_timeoutMilliseconds + 999) / 1000);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // The request itself may only be plain HTTP; the redirects it follows may also lead to HTTPS.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(curl, CURLOPT_USERAGENT, m_agent.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_timeoutMilliseconds));
    // Sending or receiving nothing for the time-out ends the request.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, stalledSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, CollectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &reply);
    if (post) {
        // The size is set before COPYPOSTFIELDS so libcurl copies exactly that many bytes of
        // postData.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(postData.GetLength()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, postData.c_str());
    } else {
        // Only a GET follows redirects, up to 10; a POST hands back the redirect status and its
        // Location header.
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    }
    CURLcode result = curl_easy_perform(curl);
    long status = 0;
    // Read before cleanup; a failed transfer still drops the body and headers through Close and
    // keeps the status at -1.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    char* contentType = nullptr;
    curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &contentType);
    CString type = contentType ? CString(contentType) : CString();  // owned by the handle
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (result != CURLE_OK) {
        Close();
        return false;
    }
    m_statusCode = static_cast<int>(status);
    m_contentType = type;
    return true;
}

int CINetFile::ReadAll()
{
    if (!m_open)
        return 0;
    // The pending body becomes the readable one; a second ReadAll without a new request moves in
    // the emptied pending buffer and returns 0.
    m_body = std::move(m_pending);
    m_pending.clear();
    return static_cast<int>(m_body.size());
}

bool CINetFile::IsUtf8() const
{
    CString type = m_contentType;
    type.MakeLower();
    return type.Find("utf-8") >= 0;
}

CString CINetFile::GetText() const
{
    if (!m_open || m_body.empty())
        return CString();
    std::string_view bytes(m_body.data(), m_body.size());
    if (!IsUtf8())
        return CString(bytes);
    // A character beyond the 16-bit range takes two units on the way and one byte at the end:
    // such a body does not convert.
    for (unsigned char ch : bytes)
        if (ch >= 0xF0 && ch <= 0xF4)
            return CString();
    return cp1252::FromUtf8(bytes);
}

CString CINetFile::GetHeader(const char* lowerName) const
{
    if (!m_open)
        return CString();
    auto it = m_headers.find(CString(lowerName));
    return it == m_headers.end() ? CString() : it->second;
}

bool CINetFile::GetLastModifiedTime(CTime& time) const
{
    // For "Sun, 06 Nov 1994 08:49:37 GMT": lower-cased and cut after the comma it is "06 nov 1994
    // 08:49:37 gmt", giving day 6, month 11 from "nov", year 1994, then hour 8, minute 49 and
    // second 37 through the cuts at ' ' and ':'.
    CString text = GetLastModified();
    if (text.IsEmpty())
        return false;
    text.MakeLower();
    text.Trim();
    if (!CutThrough(text, ',') && !CutThrough(text, ' '))
        return false;
    text.Trim();
    // A date that does not say GMT is refused rather than read in an unknown zone.
    if (text.Find("gmt") < 0)
        return false;
    int day = std::atoi(text.c_str());
    char separator = text.Find(' ') >= 0 ? ' ' : '-';
    if (!CutThrough(text, separator))
        return false;
    separator = text.Find(' ') >= 0 ? ' ' : '-';
    int end = text.Find(separator);
    if (end < 0)
        return false;
    static const char* const months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                         "jul", "aug", "sep", "oct", "nov", "dec"};
    CString name = text.Left(end);
    int month = 0;
    for (int i = 0; i < 12 && month == 0; ++i)
        if (name == months[i])
            month = i + 1;
    if (month == 0)
        return false;
    text = text.Mid(end + 1);
    int year = std::atoi(text.c_str());
    if (year == 0)
        return false;
    if (year < 100)
        year += 1900;
    if (!CutThrough(text, ' '))
        return false;
    int hour = std::atoi(text.c_str());
    if (!CutThrough(text, ':'))
        return false;
    int minute = std::atoi(text.c_str());
    if (!CutThrough(text, ':'))
        return false;
    int second = std::atoi(text.c_str());
    if (year < 1970 || year > 3000 || day < 1 || day > 31)
        return false;
    // The header's time is GMT: it names one instant, whatever the local zone.
    time = CTime::FromUtcFields(year, month, day, hour, minute, second);
    return true;
}
