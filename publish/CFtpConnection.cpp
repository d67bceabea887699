#include "publish/CFtpConnection.h"

#include <curl/curl.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/Cp1252.h"
#include "platform/PathUtil.h"
#include "publish/TransferLimits.h"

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

// Collects a reply's data up to kMaxInMemoryReplyBytes; beyond that the transfer ends.
struct Download {
    std::vector<char>* bytes;
    bool tooLarge = false;
};

size_t CollectBytes(char* data, size_t size, size_t count, void* user)
{
    auto* download = static_cast<Download*>(user);
    size_t length = size * count;
    if (download->bytes->size() + length > kMaxInMemoryReplyBytes) {
        download->tooLarge = true;
        return 0;
    }
    download->bytes->insert(download->bytes->end(), data, data + length);
    return length;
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

// The command word of a command line ("RNTO" of "RNTO /a/b.htm").
CString CommandWord(const CString& command)
{
    CString word = command.SpanExcluding(" ");
    return word.view().starts_with("*") ? word.Mid(1) : word;
}

// The step of a request that a failure points at, for telling one repeated refusal from another.
const char* FailedStep(CURLcode code)
{
    switch (code) {
    case CURLE_UPLOAD_FAILED:
        return "STOR";
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
        return "RETR";
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
        return "PASV";
    case CURLE_FTP_PORT_FAILED:
        return "PORT";
    case CURLE_REMOTE_ACCESS_DENIED:
        return "access";
    case CURLE_LOGIN_DENIED:
        return "login";
    default:
        return "request";
    }
}

const char* const kAuthRefused =
    "The server refused to encrypt the connection (AUTH TLS), so the user name and password were not sent: "
    "they would have crossed the network readable.";
const char* const kTransfersNotEncrypted =
    "The server refused to encrypt the transfers (PROT P), so nothing was sent.";

std::mutex g_trustLock;
std::string g_trustedCertificates;  // tests only

}  // namespace

CFtpConnection::CFtpConnection(const CString& server, int port, const CString& user,
                               const CString& password, bool passive, FtpEncryption encryption)
    : m_user(user), m_password(password), m_passive(passive), m_encryption(encryption)
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (!IsSafeHost(server))
        throw CInternetException(CURLE_URL_MALFORMAT, "The server name is not valid.");
    if (!IsSafeCommandText(user) || !IsSafeCommandText(password))
        throw CInternetException(CURLE_LOGIN_DENIED, "The user name or password holds a line break.");
    {
        std::lock_guard lock(g_trustLock);
        m_trustedCertificates = g_trustedCertificates;
    }
    m_curl = curl_easy_init();
    m_multi = curl_multi_init();
    if (!m_curl || !m_multi) {
        Release();
        throw CInternetException(CURLE_FAILED_INIT, "The internet library could not start.");
    }
    m_baseUrl.Format("ftp://%s:%d/", server.c_str(), (port > 0 && port <= 65535) ? port : 21);
    try {
        // The features ride on the login: which names the server reads and whether it tells sizes.
        Reset();
        CommandList features = MakeCommandList({"*FEAT"});
        curl_easy_setopt(Handle(m_curl), CURLOPT_URL, m_baseUrl.c_str());
        curl_easy_setopt(Handle(m_curl), CURLOPT_NOBODY, 1L);
        curl_easy_setopt(Handle(m_curl), CURLOPT_QUOTE, features.get());
        CURLcode result = static_cast<CURLcode>(Perform());
        curl_easy_setopt(Handle(m_curl), CURLOPT_QUOTE, nullptr);
        if (result != CURLE_OK)
            throw Failure(result);
        ReadFeatures();
        char* entry = nullptr;
        if (curl_easy_getinfo(Handle(m_curl), CURLINFO_FTP_ENTRY_PATH, &entry) == CURLE_OK && entry && *entry == '/')
            m_current = FromWire(entry);
        // Servers that announce UTF8 read names as UTF-8 anyway; some want it switched on.
        if (m_utf8Names)
            SendCommands({"OPTS UTF8 ON"});
    } catch (...) {
        Release();
        throw;
    }
}

CFtpConnection::~CFtpConnection()
{
    Release();
}

void CFtpConnection::TrustCertificatesForTests(const std::string& pemFile)
{
    std::lock_guard lock(g_trustLock);
    g_trustedCertificates = pemFile;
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
    m_repeatableFailure.Empty();
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, m_error);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_USERNAME, m_user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, m_password.c_str());
    // Required TLS makes the library end the login when AUTH is refused, before USER and PASS.
    long tls = m_encryption == FtpEncryption::kTlsRequired      ? CURLUSESSL_ALL
               : m_encryption == FtpEncryption::kTlsWhenOffered ? CURLUSESSL_TRY
                                                                : CURLUSESSL_NONE;
    curl_easy_setopt(curl, CURLOPT_USE_SSL, tls);
    if (!m_trustedCertificates.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, m_trustedCertificates.c_str());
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

CInternetException CFtpConnection::Failure(int code)
{
    long reply = 0;
    curl_easy_getinfo(Handle(m_curl), CURLINFO_RESPONSE_CODE, &reply);
    m_repeatableFailure.Empty();
    if (reply >= 500 && reply <= 599)
        m_repeatableFailure.Format("%s %ld", FailedStep(static_cast<CURLcode>(code)), reply);
    CString message = m_error[0] ? CString(m_error) : CString(curl_easy_strerror(static_cast<CURLcode>(code)));
    if (code == CURLE_USE_SSL_FAILED)
        message = LastReply("230").IsEmpty() ? kAuthRefused : kTransfersNotEncrypted;
    else if (code == CURLE_PEER_FAILED_VERIFICATION)
        message = "The server's certificate could not be trusted, so nothing was sent: " + message;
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

CString CFtpConnection::ToWire(const CString& path) const
{
    return m_utf8Names ? CString(cp1252::ToUtf8(path.view())) : path;
}

CString CFtpConnection::FromWire(std::string_view text) const
{
    return m_utf8Names ? cp1252::FromUtf8(text) : CString(text);
}

CString CFtpConnection::UrlFor(const CString& absolutePath, bool folder) const
{
    // "%2F" keeps the path absolute; each segment is encoded on its own.
    CString url = m_baseUrl + "%2F";
    CString wire = ToWire(absolutePath);
    std::string_view rest = wire.view();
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

void CFtpConnection::ReadFeatures()
{
    // "211-Features:", one feature a line (" SIZE", " UTF8"), "211 End".
    bool inList = false;
    for (const CString& line : m_replies) {
        if (line.view().starts_with("211-")) {
            inList = true;
            continue;
        }
        if (!inList)
            continue;
        if (IsFinalReplyLine(line.view()))
            break;
        CString feature = line;
        feature.Trim();
        feature = feature.SpanExcluding(" ");
        feature.MakeUpper();
        if (feature == "UTF8")
            m_utf8Names = true;
        else if (feature == "SIZE")
            m_sizeCommand = true;
    }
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
        return CheckReplies(commands);
    if (result == CURLE_QUOTE_ERROR)
        return false;
    throw Failure(result);
}

bool CFtpConnection::CheckReplies(const std::vector<CString>& commands)
{
    // The commands are the last the library sends, so theirs are the last final reply lines.
    std::vector<const CString*> finals;
    for (auto it = m_replies.rbegin(); it != m_replies.rend() && finals.size() < commands.size(); ++it)
        if (IsFinalReplyLine(it->view()))
            finals.insert(finals.begin(), &*it);
    if (finals.size() < commands.size())
        return false;
    for (size_t i = 0; i < commands.size(); ++i) {
        const CString& reply = *finals[i];
        if (reply[0] < '4')
            continue;
        if (reply[0] == '5')
            m_repeatableFailure = CommandWord(commands[i]) + " " + reply.Left(3);
        return false;
    }
    return true;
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
    if (!SendCommands({"CWD " + ToWire(target), "PWD"}))
        return false;
    CString path = FromWire(ParseQuotedPath(LastReply("257")).view());
    m_current = path.view().starts_with("/") ? path : target;
    return true;
}

bool CFtpConnection::CreateDirectory(const CString& folder)
{
    return !folder.IsEmpty() && SendCommands({"MKD " + ToWire(Resolve(folder))});
}

bool CFtpConnection::RemoveDirectory(const CString& folder)
{
    return !folder.IsEmpty() && SendCommands({"RMD " + ToWire(Resolve(folder))});
}

bool CFtpConnection::Remove(const CString& name)
{
    return !name.IsEmpty() && SendCommands({"DELE " + ToWire(Resolve(name))});
}

bool CFtpConnection::Rename(const CString& from, const CString& to)
{
    return !from.IsEmpty() && !to.IsEmpty() &&
           SendCommands({"RNFR " + ToWire(Resolve(from)), "RNTO " + ToWire(Resolve(to))});
}

void CFtpConnection::RemoveQuietly(const CString& absolutePath)
{
    CString failure = m_repeatableFailure;
    try {
        Remove(absolutePath);
    } catch (const CInternetException&) {
    }
    m_repeatableFailure = failure;
}

int CFtpConnection::ReadIntoMemory(const CString& url, const char* command, std::vector<char>& bytes,
                                   const char* tooLargeText)
{
    Reset();
    Download download{&bytes};
    curl_easy_setopt(Handle(m_curl), CURLOPT_URL, url.c_str());
    if (command)
        curl_easy_setopt(Handle(m_curl), CURLOPT_CUSTOMREQUEST, command);
    curl_easy_setopt(Handle(m_curl), CURLOPT_WRITEFUNCTION, CollectBytes);
    curl_easy_setopt(Handle(m_curl), CURLOPT_WRITEDATA, &download);
    CURLcode result = static_cast<CURLcode>(Perform());
    if (result != CURLE_OK) {
        bytes.clear();
        bytes.shrink_to_fit();
        if (download.tooLarge)
            throw CInternetException(CURLE_FILESIZE_EXCEEDED, tooLargeText);
    }
    return result;
}

bool CFtpConnection::ReadListing(const char* command, std::vector<char>& bytes)
{
    const char* tooLarge = "The folder listing is larger than can be read into memory.";
    CURLcode result = static_cast<CURLcode>(ReadIntoMemory(UrlFor(m_current, true), command, bytes, tooLarge));
    if (result == CURLE_OK)
        return true;
    if (IsRefusal(result) || result == CURLE_FTP_WEIRD_SERVER_REPLY)
        return false;
    throw Failure(result);
}

std::vector<CFtpConnection::Entry> CFtpConnection::List(const CString& pattern, bool hiddenToo)
{
    std::vector<Entry> entries;
    // The machine listing first; servers without it get the plain one. "LIST -a" is asked only
    // for hidden names: some servers read "-a" as a name and give an empty listing.
    for (const char* command : {"MLSD", "LIST -a", "LIST"}) {
        if (!hiddenToo && std::strcmp(command, "LIST -a") == 0)
            continue;
        std::vector<char> bytes;
        if (!ReadListing(command, bytes))
            continue;
        bool machine = std::strcmp(command, "MLSD") == 0;
        for (Entry& entry : ParseFtpListing(std::string_view(bytes.data(), bytes.size()), machine)) {
            CString name = FromWire(entry.name.view());
            // A name that does not come back the same way would address another file; one that
            // is not a single segment would lead out of the folder.
            if (ToWire(name) != entry.name || !pathutil::IsSafePathSegment(name))
                continue;
            if (MatchesFtpPattern(name.view(), pattern.view()))
                entries.push_back({name, entry.isDirectory});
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

CString CFtpConnection::SetAsideName(const CString& name)
{
    int slash = name.ReverseFind('/');
    return name.Left(slash + 1) + "." + name.Mid(slash + 1) + ".previous";
}

bool CFtpConnection::IsLeftoverName(const CString& name, CString& target)
{
    std::string_view view = name.view();
    if (!view.starts_with("."))
        return false;
    for (std::string_view suffix : {std::string_view(".upload"), std::string_view(".previous")}) {
        if (view.size() > suffix.size() + 1 && view.ends_with(suffix)) {
            target = CString(view.substr(1, view.size() - suffix.size() - 1));
            return true;
        }
    }
    return false;
}

bool CFtpConnection::ReportsShortCopy(uint64_t sent)
{
    CString reply = LastReply("213");
    if (reply.IsEmpty()) {
        // Announced but refused: the server is treated as one that does not tell sizes, as
        // before the check, rather than refusing every file it holds whole.
        m_sizeCommand = false;
        return false;
    }
    const char* digits = reply.c_str() + 4;
    char* end = nullptr;
    unsigned long long stored = std::strtoull(digits, &end, 10);
    if (end != digits && stored == sent)
        return false;
    m_repeatableFailure.Format("SIZE %llu of %llu", stored, static_cast<unsigned long long>(sent));
    return true;
}

bool CFtpConnection::Store(const CString& name, const Reader& read, uint64_t& sent, const std::atomic<bool>* abortFlag)
{
    sent = 0;
    m_repeatableFailure.Empty();
    if (name.IsEmpty() || !IsSafeCommandText(name))
        return false;
    CString target = Resolve(name);
    CString temporary = Resolve(TemporaryName(name));
    Reset();
    Upload upload{&read, abortFlag};
    // The size check rides on the transfer: the library asks only when every byte the reader gave
    // went out and the server answered 226. A quota or a middlebox that cut the file short still
    // gets a 226; the size it then reports tells.
    std::vector<CString> check;
    if (m_sizeCommand)
        check.push_back("*SIZE " + ToWire(temporary));
    CommandList checkList = MakeCommandList(check);
    curl_easy_setopt(Handle(m_curl), CURLOPT_URL, UrlFor(temporary, false).c_str());
    curl_easy_setopt(Handle(m_curl), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(Handle(m_curl), CURLOPT_READFUNCTION, FeedUpload);
    curl_easy_setopt(Handle(m_curl), CURLOPT_READDATA, &upload);
    curl_easy_setopt(Handle(m_curl), CURLOPT_POSTQUOTE, checkList.get());
    curl_easy_setopt(Handle(m_curl), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(Handle(m_curl), CURLOPT_XFERINFOFUNCTION, CheckUploadAbort);
    curl_easy_setopt(Handle(m_curl), CURLOPT_XFERINFODATA, &upload);
    CURLcode result = static_cast<CURLcode>(Perform());
    curl_easy_setopt(Handle(m_curl), CURLOPT_POSTQUOTE, nullptr);
    sent = upload.sent;
    if (result == CURLE_ABORTED_BY_CALLBACK) {
        RemoveQuietly(temporary);
        return false;
    }
    if (result != CURLE_OK) {
        CInternetException failure = Failure(result);
        RemoveQuietly(temporary);
        throw failure;
    }
    if (m_sizeCommand && ReportsShortCopy(upload.sent)) {
        RemoveQuietly(temporary);
        return false;
    }
    if (SendCommands({"RNFR " + ToWire(temporary), "RNTO " + ToWire(target)}))
        return true;
    // The whole file arrived but the rename was refused. When the server took RNFR of the
    // temporary file (350) and refused only RNTO, it will not rename over an existing file.
    // A refused RNFR leaves the server's old file alone.
    CString refusal = m_repeatableFailure;
    const bool onlyTargetRefused = !LastReply("350").IsEmpty();
    if (onlyTargetRefused && !(abortFlag && abortFlag->load()) &&
        ReplaceThroughAside(temporary, target, Resolve(SetAsideName(name))))
        return true;
    RemoveQuietly(temporary);
    m_repeatableFailure = refusal;
    return false;
}

bool CFtpConnection::ReplaceThroughAside(const CString& temporary, const CString& target, const CString& aside)
{
    // A folder of the target's name is never moved away: only a file is replaced.
    if (SendCommands({"CWD " + ToWire(target)}))
        return false;
    auto move = [this](const CString& from, const CString& to) {
        return SendCommands({"RNFR " + ToWire(from), "RNTO " + ToWire(to)});
    };
    if (!move(target, aside)) {
        if (LastReply("350").IsEmpty())
            return false;  // there is no file to move aside
        RemoveQuietly(aside);  // the old copy of an interrupted run stands in the way
        if (!move(target, aside))
            return false;
    }
    if (move(temporary, target)) {
        RemoveQuietly(aside);
        return true;
    }
    move(aside, target);
    return false;
}

bool CFtpConnection::Retrieve(const CString& name, std::vector<char>& bytes)
{
    bytes.clear();
    if (name.IsEmpty() || !IsSafeCommandText(name))
        return false;
    CURLcode result = static_cast<CURLcode>(ReadIntoMemory(UrlFor(Resolve(name), false), nullptr, bytes,
                                                           "The file is larger than can be read into memory."));
    if (result == CURLE_OK)
        return true;
    if (IsRefusal(result))
        return false;
    throw Failure(result);
}
