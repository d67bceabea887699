#include "publish/CFtpConnection.h"

#include <curl/curl.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

constexpr long kConnectTimeoutSeconds = 30;
constexpr long kResponseTimeoutSeconds = 60;
constexpr long kStalledSeconds = 60;
// The longest the connection lets the library wait without asking it again (see Perform).
constexpr int kWaitCapMilliseconds = 10;

CURL* Handle(void* curl) { return static_cast<CURL*>(curl); }

// Command text may not carry a line end or NUL: such a name could add commands of its own.
bool IsSafeCommandText(const CString& text)
{
    return text.view().find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool IsSafeHost(const CString& host)
{
    if (host.IsEmpty())
        return false;
    for (unsigned char ch : host.view()) {
        bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                  ch == '.' || ch == '-' || ch == '_';
        if (!ok)
            return false;
    }
    return true;
}

CString EncodeSegment(std::string_view segment)
{
    static const char hex[] = "0123456789ABCDEF";
    CString out;
    for (unsigned char ch : segment) {
        bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                     ch == '-' || ch == '.' || ch == '_' || ch == '~';
        if (plain) {
            out.AppendChar(static_cast<char>(ch));
        } else {
            out.AppendChar('%');
            out.AppendChar(hex[ch >> 4]);
            out.AppendChar(hex[ch & 15]);
        }
    }
    return out;
}

size_t CollectReply(char* data, size_t size, size_t count, void* user)
{
    auto* replies = static_cast<std::vector<CString>*>(user);
    CString line(std::string_view(data, size * count));
    line.TrimRight("\r\n");
    replies->push_back(line);
    return size * count;
}

size_t CollectBytes(char* data, size_t size, size_t count, void* user)
{
    auto* bytes = static_cast<std::vector<char>*>(user);
    bytes->insert(bytes->end(), data, data + size * count);
    return size * count;
}

struct Upload {
    const CFtpConnection::Reader* read;
    const std::atomic<bool>* abortFlag;
    uint64_t sent = 0;
};

size_t FeedUpload(char* buffer, size_t size, size_t count, void* user)
{
    auto* upload = static_cast<Upload*>(user);
    size_t got = (*upload->read)(buffer, size * count);
    if (got == CFtpConnection::kAbortRead)
        return CURL_READFUNC_ABORT;
    upload->sent += got;
    return got;
}

// Asked all through the transfer, also while the socket is too full to take more data and the
// reader is not asked.
int CheckUploadAbort(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* upload = static_cast<const Upload*>(user);
    return upload->abortFlag && upload->abortFlag->load() ? 1 : 0;
}

struct CommandListFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CommandList = std::unique_ptr<curl_slist, CommandListFree>;

CommandList MakeCommandList(const std::vector<CString>& commands)
{
    CommandList list;
    for (const CString& command : commands)
        list.reset(curl_slist_append(list.release(), command.c_str()));
    return list;
}

// "250 text" ends a reply; the lines before the last of a multi-line reply read "250-text".
bool IsFinalReplyLine(std::string_view line)
{
    auto digit = [&](size_t i) { return std::isdigit(static_cast<unsigned char>(line[i])) != 0; };
    return line.size() >= 3 && digit(0) && digit(1) && digit(2) && (line.size() == 3 || line[3] == ' ');
}

// Glob match with '*' and '?', byte for byte.
bool MatchesPattern(std::string_view name, std::string_view pattern)
{
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

// A line of a machine listing: "type=dir;size=0;modify=...; name".
bool ParseMachineLine(const CString& line, CFtpConnection::Entry& entry)
{
    int blank = line.Find(' ');
    if (blank < 0)
        return false;
    CString facts = line.Left(blank);
    facts.MakeLower();
    entry.name = line.Mid(blank + 1);
    int type = facts.Find("type=");
    if (type < 0)
        return false;
    CString value = facts.Mid(type + 5).SpanExcluding(";");
    if (value == "cdir" || value == "pdir")
        return false;
    entry.isDirectory = value == "dir";
    return true;
}

// A line of a plain listing, in the Unix form ("drwxr-xr-x 2 user group 0 Jan 1 10:00 name")
// or the DOS form ("01-01-24 10:00AM <DIR> name").
bool ParsePlainLine(const CString& line, CFtpConnection::Entry& entry)
{
    std::vector<std::pair<int, int>> fields;  // start, end
    int length = line.GetLength();
    for (int i = 0; i < length && fields.size() < 9;) {
        while (i < length && line[i] == ' ')
            ++i;
        int start = i;
        while (i < length && line[i] != ' ')
            ++i;
        if (i > start)
            fields.push_back({start, i});
    }
    if (fields.size() >= 4 && line.Mid(fields[2].first, 5) == "<DIR>") {
        entry.isDirectory = true;
        entry.name = line.Mid(fields[3].first);
        return true;
    }
    if (fields.size() >= 4 && line[0] >= '0' && line[0] <= '9') {
        entry.isDirectory = false;
        entry.name = line.Mid(fields[3].first);
        return true;
    }
    if (fields.size() < 9 || line[0] == 't')  // "total 12"
        return false;
    entry.isDirectory = line[0] == 'd';
    entry.name = line.Mid(fields[8].first);
    if (line[0] == 'l') {
        int arrow = entry.name.Find(" -> ");
        if (arrow >= 0)
            entry.name = entry.name.Left(arrow);
    }
    return true;
}

std::vector<CString> SplitLines(const std::vector<char>& bytes)
{
    std::vector<CString> lines;
    CString line;
    for (char ch : bytes) {
        if (ch == '\n') {
            line.TrimRight('\r');
            if (!line.IsEmpty())
                lines.push_back(line);
            line.Empty();
        } else {
            line.AppendChar(ch);
        }
    }
    line.TrimRight('\r');
    if (!line.IsEmpty())
        lines.push_back(line);
    return lines;
}

// The path of a "257" reply: the text between the first quote and its closing quote, with
// doubled quotes standing for one.
CString ParseQuotedPath(const CString& reply)
{
    int open = reply.Find('"');
    if (open < 0)
        return CString();
    CString path;
    for (int i = open + 1; i < reply.GetLength(); ++i) {
        if (reply[i] == '"') {
            if (i + 1 < reply.GetLength() && reply[i + 1] == '"') {
                path.AppendChar('"');
                ++i;
                continue;
            }
            break;
        }
        path.AppendChar(reply[i]);
    }
    return path;
}

// Results that mean the server answered and said no, rather than that the connection failed.
bool IsRefusal(CURLcode code)
{
    switch (code) {
    case CURLE_QUOTE_ERROR:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_REMOTE_FILE_NOT_FOUND:
        return true;
    default:
        return false;
    }
}

}  // namespace

CFtpConnection::CFtpConnection(const CString& server, int port, const CString& user,
                               const CString& password, bool passive)
    : m_user(user), m_password(password), m_passive(passive)
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (!IsSafeHost(server))
        throw CInternetException(CURLE_URL_MALFORMAT, "The server name is not valid.");
    if (!IsSafeCommandText(user) || !IsSafeCommandText(password))
        throw CInternetException(CURLE_LOGIN_DENIED, "The user name or password holds a line break.");
    m_curl = curl_easy_init();
    m_multi = curl_multi_init();
    if (!m_curl || !m_multi) {
        Release();
        throw CInternetException(CURLE_FAILED_INIT, "The internet library could not start.");
    }
    m_baseUrl.Format("ftp://%s:%d/", server.c_str(), (port > 0 && port <= 65535) ? port : 21);
    Reset();
    curl_easy_setopt(Handle(m_curl), CURLOPT_URL, m_baseUrl.c_str());
    curl_easy_setopt(Handle(m_curl), CURLOPT_NOBODY, 1L);
    CURLcode result = static_cast<CURLcode>(Perform());
    if (result != CURLE_OK) {
        CInternetException failure = Failure(result);
        Release();
        throw failure;
    }
    char* entry = nullptr;
    if (curl_easy_getinfo(Handle(m_curl), CURLINFO_FTP_ENTRY_PATH, &entry) == CURLE_OK && entry && *entry == '/')
        m_current = entry;
}

CFtpConnection::~CFtpConnection()
{
    Release();
}

void CFtpConnection::Release()
{
    if (m_curl)
        curl_easy_cleanup(Handle(m_curl));
    m_curl = nullptr;
    // The multi handle holds the open control connection: closing it logs out.
    if (m_multi)
        curl_multi_cleanup(static_cast<CURLM*>(m_multi));
    m_multi = nullptr;
}

void CFtpConnection::Reset()
{
    CURL* curl = Handle(m_curl);
    curl_easy_reset(curl);
    m_error[0] = '\0';
    m_replies.clear();
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, m_error);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_USERNAME, m_user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, m_password.c_str());
    // Use TLS whenever the server offers it, so the password does not cross in the clear there.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
    if (!m_passive)
        curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, kResponseTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStalledSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, CollectReply);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &m_replies);
}

int CFtpConnection::Perform()
{
    // Driven through the connection's own multi handle, which keeps the control connection
    // between requests, and woken at least every few milliseconds: after a passive-mode reply
    // the library at times waits on no socket at all for a whole second before it opens the
    // data connection, which made every twentieth small file take a second.
    CURLM* multi = static_cast<CURLM*>(m_multi);
    if (curl_multi_add_handle(multi, Handle(m_curl)) != CURLM_OK)
        return CURLE_FAILED_INIT;
    CURLcode result = CURLE_OK;
    int running = 1;
    while (running) {
        CURLMcode step = curl_multi_perform(multi, &running);
        if (step == CURLM_OK && running)
            step = curl_multi_poll(multi, nullptr, 0, kWaitCapMilliseconds, nullptr);
        if (step != CURLM_OK) {
            result = step == CURLM_OUT_OF_MEMORY ? CURLE_OUT_OF_MEMORY : CURLE_FAILED_INIT;
            break;
        }
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == Handle(m_curl) && result == CURLE_OK)
            result = message->data.result;
    curl_multi_remove_handle(multi, Handle(m_curl));
    return result;
}

CInternetException CFtpConnection::Failure(int code) const
{
    CString message = m_error[0] ? CString(m_error) : CString(curl_easy_strerror(static_cast<CURLcode>(code)));
    return CInternetException(code, message);
}

CString CFtpConnection::Resolve(const CString& name) const
{
    if (name.view().starts_with("/"))
        return name;
    CString path = m_current;
    if (!path.view().ends_with("/"))
        path += '/';
    return path + name;
}

CString CFtpConnection::UrlFor(const CString& absolutePath, bool folder) const
{
    // "%2F" keeps the path absolute; each segment is encoded on its own.
    CString url = m_baseUrl + "%2F";
    std::string_view rest = absolutePath.view();
    while (!rest.empty() && rest.front() == '/')
        rest.remove_prefix(1);
    bool first = true;
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view segment = rest.substr(0, slash);
        if (!segment.empty()) {
            if (!first)
                url += '/';
            url += EncodeSegment(segment);
            first = false;
        }
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    if (folder)
        url += '/';
    return url;
}

bool CFtpConnection::SendCommands(const std::vector<CString>& commands)
{
    for (const CString& command : commands)
        if (!IsSafeCommandText(command))
            return false;
    Reset();
    // A refused command makes the library drop the connection, and the next request logs in
    // again: a folder that does not exist yet cost a whole login. Marked with '*', a refusal
    // lets it carry on, and the replies tell what the server refused.
    std::vector<CString> tolerant;
    for (const CString& command : commands)
        tolerant.push_back("*" + command);
    CommandList list = MakeCommandList(tolerant);
    curl_easy_setopt(Handle(m_curl), CURLOPT_URL, m_baseUrl.c_str());
    curl_easy_setopt(Handle(m_curl), CURLOPT_NOBODY, 1L);
    curl_easy_setopt(Handle(m_curl), CURLOPT_QUOTE, list.get());
    CURLcode result = static_cast<CURLcode>(Perform());
    curl_easy_setopt(Handle(m_curl), CURLOPT_QUOTE, nullptr);
    if (result == CURLE_OK)
        return LastRepliesAccepted(commands.size());
    if (result == CURLE_QUOTE_ERROR)
        return false;
    throw Failure(result);
}

bool CFtpConnection::LastRepliesAccepted(size_t count) const
{
    // The commands are the last the library sends, so theirs are the last final reply lines.
    for (auto it = m_replies.rbegin(); it != m_replies.rend() && count > 0; ++it) {
        if (!IsFinalReplyLine(it->view()))
            continue;
        if ((*it)[0] >= '4')
            return false;
        --count;
    }
    return count == 0;
}

CString CFtpConnection::LastReply(const char* code) const
{
    for (auto it = m_replies.rbegin(); it != m_replies.rend(); ++it)
        if (it->view().starts_with(code) && it->GetLength() > 3 && (*it)[3] == ' ')
            return *it;
    return CString();
}

bool CFtpConnection::SetCurrentDirectory(const CString& folder)
{
    if (folder.IsEmpty())
        return false;
    CString target = Resolve(folder);
    if (!SendCommands({"CWD " + target, "PWD"}))
        return false;
    CString path = ParseQuotedPath(LastReply("257"));
    m_current = path.view().starts_with("/") ? path : target;
    return true;
}

bool CFtpConnection::CreateDirectory(const CString& folder)
{
    return !folder.IsEmpty() && SendCommands({"MKD " + Resolve(folder)});
}

bool CFtpConnection::RemoveDirectory(const CString& folder)
{
    return !folder.IsEmpty() && SendCommands({"RMD " + Resolve(folder)});
}

bool CFtpConnection::Remove(const CString& name)
{
    return !name.IsEmpty() && SendCommands({"DELE " + Resolve(name)});
}

bool CFtpConnection::Rename(const CString& from, const CString& to)
{
    return !from.IsEmpty() && !to.IsEmpty() && SendCommands({"RNFR " + Resolve(from), "RNTO " + Resolve(to)});
}

void CFtpConnection::RemoveQuietly(const CString& absolutePath)
{
    try {
        Remove(absolutePath);
    } catch (const CInternetException&) {
    }
}

std::vector<CFtpConnection::Entry> CFtpConnection::List(const CString& pattern)
{
    std::vector<Entry> entries;
    CString url = UrlFor(m_current, true);
    // The machine listing first; servers without it get the plain one.
    for (const char* command : {"MLSD", "LIST"}) {
        Reset();
        std::vector<char> bytes;
        curl_easy_setopt(Handle(m_curl), CURLOPT_URL, url.c_str());
        curl_easy_setopt(Handle(m_curl), CURLOPT_CUSTOMREQUEST, command);
        curl_easy_setopt(Handle(m_curl), CURLOPT_WRITEFUNCTION, CollectBytes);
        curl_easy_setopt(Handle(m_curl), CURLOPT_WRITEDATA, &bytes);
        CURLcode result = static_cast<CURLcode>(Perform());
        if (result != CURLE_OK) {
            if (IsRefusal(result) || result == CURLE_FTP_WEIRD_SERVER_REPLY)
                continue;
            throw Failure(result);
        }
        bool machine = std::strcmp(command, "MLSD") == 0;
        for (const CString& line : SplitLines(bytes)) {
            Entry entry;
            if (!(machine ? ParseMachineLine(line, entry) : ParsePlainLine(line, entry)))
                continue;
            if (entry.name.IsEmpty() || entry.name == "." || entry.name == "..")
                continue;
            if (MatchesPattern(entry.name.view(), pattern.view()))
                entries.push_back(entry);
        }
        break;
    }
    return entries;
}

CString CFtpConnection::TemporaryName(const CString& name)
{
    int slash = name.ReverseFind('/');
    return name.Left(slash + 1) + "." + name.Mid(slash + 1) + ".upload";
}

bool CFtpConnection::Store(const CString& name, const Reader& read, uint64_t& sent, const std::atomic<bool>* abortFlag)
{
    sent = 0;
    if (name.IsEmpty() || !IsSafeCommandText(name))
        return false;
    CString target = Resolve(name);
    CString temporary = Resolve(TemporaryName(name));
    Reset();
    Upload upload{&read, abortFlag};
    // The rename rides on the transfer. The library sends it only when every byte the reader gave
    // went out, the data connection closed in order and the server answered 226, which says it
    // holds the whole file; a separate SIZE check proved no more and cost two round trips a file.
    // A refused transfer, an error or an abort skips the rename.
    CommandList rename = MakeCommandList({"RNFR " + temporary, "RNTO " + target});
    curl_easy_setopt(Handle(m_curl), CURLOPT_URL, UrlFor(temporary, false).c_str());
    curl_easy_setopt(Handle(m_curl), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(Handle(m_curl), CURLOPT_READFUNCTION, FeedUpload);
    curl_easy_setopt(Handle(m_curl), CURLOPT_READDATA, &upload);
    curl_easy_setopt(Handle(m_curl), CURLOPT_POSTQUOTE, rename.get());
    curl_easy_setopt(Handle(m_curl), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(Handle(m_curl), CURLOPT_XFERINFOFUNCTION, CheckUploadAbort);
    curl_easy_setopt(Handle(m_curl), CURLOPT_XFERINFODATA, &upload);
    CURLcode result = static_cast<CURLcode>(Perform());
    curl_easy_setopt(Handle(m_curl), CURLOPT_POSTQUOTE, nullptr);
    sent = upload.sent;
    if (result == CURLE_OK)
        return true;
    if (result == CURLE_ABORTED_BY_CALLBACK) {
        RemoveQuietly(temporary);
        return false;
    }
    if (result != CURLE_QUOTE_ERROR) {
        CInternetException failure = Failure(result);
        RemoveQuietly(temporary);
        throw failure;
    }
    // The whole file arrived but the rename was refused. When the server took RNFR of the
    // temporary file (350) and refused only RNTO, it will not rename over an existing file: the
    // target goes first. A refused RNFR leaves the server's old file alone.
    const bool onlyTargetRefused = !LastReply("350").IsEmpty();
    if (onlyTargetRefused && !(abortFlag && abortFlag->load()) && SendCommands({"DELE " + target}) &&
        SendCommands({"RNFR " + temporary, "RNTO " + target}))
        return true;
    RemoveQuietly(temporary);
    return false;
}

bool CFtpConnection::Retrieve(const CString& name, std::vector<char>& bytes)
{
    bytes.clear();
    if (name.IsEmpty() || !IsSafeCommandText(name))
        return false;
    Reset();
    curl_easy_setopt(Handle(m_curl), CURLOPT_URL, UrlFor(Resolve(name), false).c_str());
    curl_easy_setopt(Handle(m_curl), CURLOPT_WRITEFUNCTION, CollectBytes);
    curl_easy_setopt(Handle(m_curl), CURLOPT_WRITEDATA, &bytes);
    CURLcode result = static_cast<CURLcode>(Perform());
    if (result == CURLE_OK)
        return true;
    bytes.clear();
    if (IsRefusal(result))
        return false;
    throw Failure(result);
}
