/*
 * Performs GET requests with libcurl for plain fetches, the reachability test and XML documents.
 * It also finds the installed WebKitGTK version by loading the library at run time. Every fetch
 * goes through Get, which sets protocols, timeouts, no-cache headers and the reply cap, and
 * collects the body with Collect. HttpGetToString and LoadXmlFromUrl give each request a user
 * agent numbered from the shared counter.
 */
#include "app/HttpFetch.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <mutex>

#include "app/XmlLoaders.h"
#include "render/markup/XValidator.h"

const char* const kMakerWebHost = "www.tarnwick.com";

namespace {

constexpr long kConnectTimeoutSeconds = 10;
constexpr long kRequestTimeoutSeconds = 60;
constexpr size_t kMaxReplyBytes = 32u * 1024 * 1024;

// Starts at 1; every fetch counts first, so the first request of a process carries 2.
int g_requestCounter = 1;

struct Reply {
    CString* body = nullptr;  // null: the body is read and dropped
    size_t size = 0;
};

size_t Collect(char* data, size_t size, size_t count, void* user)
{
    Reply* reply = static_cast<Reply*>(user);
    size_t bytes = size * count;
    // The cap counts bytes across all calls of one transfer, whether or not the body is kept. The
    // call that crosses 32 MB returns fewer bytes than it was given, which makes libcurl abort.
    if (reply->size + bytes > kMaxReplyBytes)
        return 0;  // ends the transfer with a write error
    reply->size += bytes;
    if (reply->body)
        reply->body->Append(data, static_cast<int>(bytes));
    return bytes;
}

// One GET; false when no HTTP reply arrived.
bool Get(const CString& url, const CString& agent, CString* body)
{
    static std::once_flag once;
    // Global libcurl initialisation runs once per process, even when several threads fetch at
    // once.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* curl = curl_easy_init();
    if (!curl)
        return false;
    bool secure = url.view().starts_with("https://");
    // An https address allows only https, also for redirects; an http address may be redirected to
    // https but to no other scheme.
    const char* protocols = secure ? "https" : "http,https";
    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Cache-Control: no-cache");
    headers = curl_slist_append(headers, "Pragma: no-cache");
    Reply reply{body, 0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);  // https never falls back
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kRequestTimeoutSeconds);
    // Keeps libcurl from using signals for its timeouts, which a multi-threaded program needs.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    CURLcode result = curl_easy_perform(curl);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    // Only the transfer result counts, so a reply with an error status such as 404 still gives
    // true.
    return result == CURLE_OK;
}

}  // namespace

bool HttpGetToString(const CString& host, const CString& path, CString& text)
{
    CString agent;
    // The counter rises before use, so each request of the process carries a new number.
    agent.Format("%s_a_%d", "tyzbez", ++g_requestCounter);
    text.Empty();
    CString url = "http://" + host + (path.view().starts_with("/") ? "" : "/") + path;
    return Get(url, agent, &text);
}

bool IsInternetAvailable()
{
    // A null body makes Collect read and drop the reply; only its arrival counts.
    return Get(CString("http://") + kMakerWebHost + "/tour/twk2004Tour.asp", "Tarnwick", nullptr);
}

bool LoadXmlFromUrl(const CString& address, CXValidator& document)
{
    CString url = address;
    if (url.Find("://") < 0)
        url = "http://" + url;
    CString query;
    int question = url.Find('?');
    if (question >= 0) {
        query = url.Mid(question);
        // The query is split off and appended again unchanged, so the request uses the address as
        // given, with only the scheme default added.
        url = url.Left(question);
    }
    // The scheme and the port of the address are kept: an https address is never fetched in
    // the clear.
    CString agent;
    agent.Format("%s_a_%d", "tyzbez", ++g_requestCounter);
    CString text;
    if (!Get(url + query, agent, &text))
        return false;
    try {
        document.Validate(text);
    } catch (const CXError&) {
        // A parse error thrown by Validate becomes a false result.
        return false;
    }
    UnescapeXmlTree(&document.GetRoot());
    return true;
}

bool GetIEVersion(int& major, int& minor, CString& version)
{
    // Looked up at run time, so the core libraries need no browser engine to build or test.
    for (const char* library : {"libwebkit2gtk-4.1.so.0", "libwebkit2gtk-4.0.so.37", "libwebkitgtk-6.0.so.4"}) {
        void* handle = dlopen(library, RTLD_LAZY | RTLD_LOCAL);
        if (!handle)
            continue;
        using VersionPart = unsigned (*)();
        auto getMajor = reinterpret_cast<VersionPart>(dlsym(handle, "webkit_get_major_version"));
        auto getMinor = reinterpret_cast<VersionPart>(dlsym(handle, "webkit_get_minor_version"));
        auto getMicro = reinterpret_cast<VersionPart>(dlsym(handle, "webkit_get_micro_version"));
        bool found = getMajor && getMinor && getMicro;
        if (found) {
            major = static_cast<int>(getMajor());
            minor = static_cast<int>(getMinor());
            version.Format("%u.%u.%u", getMajor(), getMinor(), getMicro());
        }
        dlclose(handle);
        // The numbers are copied before dlclose, so nothing from the library is used after it is
        // closed.
        if (found)
            return true;
    }
    return false;
}

bool IsIE55OrLater()
{
    int major = 0, minor = 0;
    CString version;
    // When no engine is found, major stays 0 and the result is false.
    GetIEVersion(major, minor, version);
    return major >= 2;
}
