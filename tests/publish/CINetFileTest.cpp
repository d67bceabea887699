// The HTTP client against a small server on a thread of the test (127.0.0.1 only).
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "publish/CINetFile.h"

namespace {

// Answers one connection per canned reply, in order; an empty reply holds the connection open
// without answering until the server ends.
class ReplyServer {
public:
    // The listener binds to the loopback address with port 0, so the system picks a free port,
    // which getsockname reads back. The thread starts only after m_port is known, and each test
    // passes that port to Request.
    explicit ReplyServer(std::vector<std::string> replies) : m_replies(std::move(replies))
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_listener, 4);
        socklen_t length = sizeof address;
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~ReplyServer()
    {
        // Shutting down the listening socket makes a blocked accept fail, so Serve returns even
        // when fewer requests came than replies. Joining before the close keeps the thread from
        // using the closed descriptor.
        shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        close(m_listener);
    }

    int Port() const { return m_port; }
    // The requests as read; complete once the client has its replies.
    const std::vector<std::string>& Requests() const { return m_requests; }

private:
    void Serve()
    {
        // Requests are recorded before any reply is sent. For an empty reply, the read loop runs
        // until the client closes or the connection fails, and nothing is sent back.
        for (const std::string& reply : m_replies) {
            int connection = accept(m_listener, nullptr, nullptr);
            if (connection < 0)
                return;
            std::string request = ReadRequest(connection);
            m_requests.push_back(request);
            if (reply.empty()) {
                char ignored;
                while (read(connection, &ignored, 1) > 0) {
                }
            }
            for (size_t sent = 0; sent < reply.size();) {
                // The loop is needed because send may write only part of the reply. MSG_NOSIGNAL
                // makes a client that has gone away end the loop instead of raising SIGPIPE.
                ssize_t put = send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (put <= 0)
                    break;
                sent += static_cast<size_t>(put);
            }
            close(connection);
        }
    }

    static std::string ReadRequest(int connection)
    {
        std::string request;
        char buffer[4096];
        size_t end;
        // Reads until the blank line that ends the headers; end keeps that line's position for the
        // body check below.
        while ((end = request.find("\r\n\r\n")) == std::string::npos) {
            ssize_t got = read(connection, buffer, sizeof buffer);
            if (got <= 0)
                return request;
            request.append(buffer, static_cast<size_t>(got));
        }
        size_t length = 0;
        // The header name must match exactly, with this case and one space, and 16 is the length
        // of "Content-Length: ". For the 14-byte form posted below, reading goes on until 14 bytes
        // follow the blank line. An early close returns what has arrived.
        size_t header = request.find("Content-Length: ");
        if (header != std::string::npos)
            length = std::strtoul(request.c_str() + header + 16, nullptr, 10);
        while (request.size() < end + 4 + length) {
            ssize_t got = read(connection, buffer, sizeof buffer);
            if (got <= 0)
                break;
            request.append(buffer, static_cast<size_t>(got));
        }
        return request;
    }

    std::vector<std::string> m_replies;
    std::vector<std::string> m_requests;
    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
};

// Every header string passed in must end with CRLF, since the fixed Content-Length and Connection
// headers are appended straight after it.
std::string Reply(const std::string& status, const std::string& headers, const std::string& body)
{
    return "HTTP/1.0 " + status + "\r\n" + headers + "Content-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

TEST(CINetFile, GetSendsAFreshRequestAndConvertsUtf8Replies)
{
    ReplyServer server({Reply("200 OK", "Content-Type: text/html; charset=UTF-8\r\nServer: TestHost/1.0\r\n",
                              "caf\xC3\xA9 \xE4\xB8\xAD")});
    CINetFile file;
    EXPECT_FALSE(file.IsOpen());
    // Before any request, the file is closed and ReadAll returns 0.
    EXPECT_EQ(file.ReadAll(), 0);
    ASSERT_TRUE(file.Request("127.0.0.1", "/test.php?x=1", "", server.Port()));
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.GetStatusCode(), 200);
    EXPECT_EQ(file.GetContentType().str(), "text/html; charset=UTF-8");
    EXPECT_EQ(file.GetServer().str(), std::string("TestHost/1.0"));
    EXPECT_EQ(file.GetLocation().str(), std::string(""));
    EXPECT_TRUE(file.IsUtf8());
    // ReadAll returns the 9 body bytes received. GetText converts them from UTF-8, so the two-byte
    // é becomes the single byte 0xE9 and the three-byte character, which has no single-byte form,
    // becomes '?'.
    EXPECT_EQ(file.ReadAll(), 9);
    EXPECT_EQ(file.GetText().str(), std::string("caf\xE9 ?"));

    const std::string& request = server.Requests().at(0);
    // rfind at position 0 checks that the request starts with the request line. The default agent
    // is a fixed browser string, and no-cache is always asked for.
    EXPECT_EQ(request.rfind("GET /test.php?x=1 HTTP/1.0\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; .NET CLR 1.0.3705; "
                           ".NET CLR 1.1.4322)\r\n"),
              std::string::npos);
    EXPECT_NE(request.find("Pragma: no-cache\r\n"), std::string::npos);
    EXPECT_EQ(request.find("Cookie"), std::string::npos);

    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetText().str(), std::string(""));
    EXPECT_EQ(file.GetStatusCode(), 200);  // the status survives Close
}

TEST(CINetFile, BodyTextDependsOnTheCharacterSet)
{
    struct Case {
        const char* contentType;
        std::string body;
        const char* text;
    } cases[] = {
        {"text/plain; charset=utf-8", "\xC3\xA9", "\xE9"},
        {"text/plain; CHARSET=UTF-8", "\xC3\xA9", "\xE9"},
        {"text/plain; charset=iso-8859-1", "\xC3\xA9", "\xC3\xA9"},
        {"text/plain; charset=utf-8", "a\xF0\x9F\x98\x80", ""},  // beyond 16 bits: does not convert
        {"text/plain; charset=utf-8", "", ""},
    };
    for (const Case& c : cases) {
        ReplyServer server({Reply("200 OK", std::string("Content-Type: ") + c.contentType + "\r\n", c.body)});
        CINetFile file;
        ASSERT_TRUE(file.Request("127.0.0.1", "/", "", server.Port()));
        file.ReadAll();
        EXPECT_EQ(file.GetText().str(), std::string(c.text)) << c.contentType << " " << c.body;
    }
}

TEST(CINetFile, PostSendsAFormAndDoesNotFollowRedirects)
{
    ReplyServer server({Reply("302 Found", "Location: http://127.0.0.1:1/elsewhere\r\n", "")});
    CINetFile file;
    file.SetAgent("Agent/2");
    // Form data makes the request a POST, and a path without a leading slash gets one. The status
    // 302 is returned as is, and the Location header is only reported, not followed.
    ASSERT_TRUE(file.Request("127.0.0.1", "service.php", "cmd=init&x=%20", server.Port()));
    EXPECT_EQ(file.GetStatusCode(), 302);
    EXPECT_EQ(file.GetLocation().str(), std::string("http://127.0.0.1:1/elsewhere"));
    const std::string& request = server.Requests().at(0);
    EXPECT_EQ(request.rfind("POST /service.php HTTP/1.0\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("Content-type: application/x-www-form-urlencoded\r\n"), std::string::npos) << request;
    EXPECT_NE(request.find("User-Agent: Agent/2\r\n"), std::string::npos);
    EXPECT_EQ(request.substr(request.size() - 14), "cmd=init&x=%20");
}

TEST(CINetFile, FailuresAreReported)
{
    ReplyServer server({Reply("404 Not Found", "", "gone"), ""});
    CINetFile file;
    // A 404 is an answer: the request worked, the status says the page is missing.
    ASSERT_TRUE(file.Request("127.0.0.1", "/missing", "", server.Port()));
    EXPECT_EQ(file.GetStatusCode(), 404);

    // The second reply is empty, so the server holds this connection open without answering. With
    // the timeout set, the request must fail well within 20 seconds and reset the status to -1 and
    // the server header to empty.
    file.SetTimeout(1000);
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(file.Request("127.0.0.1", "/silent", "", server.Port()));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(file.GetStatusCode(), -1);
    EXPECT_EQ(file.GetServer().str(), std::string(""));

    EXPECT_FALSE(file.Request("127.0.0.1", "/", "", 1));  // nothing listens there
    // A host that contains a slash, or a path that contains CR LF, makes Request return false.
    EXPECT_FALSE(file.Request("127.0.0.1/evil", "/", "", server.Port()));
    EXPECT_FALSE(file.Request("127.0.0.1", "/a\r\nX-Injected: 1", "", server.Port()));
}

TEST(CINetFile, ASecondRequestReplacesTheFirst)
{
    ReplyServer server({Reply("200 OK", "Server: First\r\n", "one"), Reply("200 OK", "", "two")});
    CINetFile file;
    ASSERT_TRUE(file.Request("127.0.0.1", "/1", "", server.Port()));
    EXPECT_EQ(file.GetServer().str(), std::string("First"));
    ASSERT_TRUE(file.Request("127.0.0.1", "/2", "", server.Port()));
    // Headers of the first reply do not carry over: the second reply has no Server header, so the
    // value is empty.
    EXPECT_EQ(file.GetServer().str(), std::string(""));
    EXPECT_EQ(file.ReadAll(), 3);
    EXPECT_EQ(file.GetText().str(), std::string("two"));
    // ReadAll hands out the body once, so a second call finds nothing left.
    EXPECT_EQ(file.ReadAll(), 0);  // the body was taken
}

TEST(CINetFile, LastModifiedIsReadAsGmt)
{
    struct Case {
        const char* header;
        bool parses;
        int64_t seconds;
    } cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", true, 784111777},
        {"Thu, 01 Jan 70 00:00:10 GMT", true, 10},        // two-digit year: 1900 added
        {"Sunday, 06-Nov-94 08:49:37 GMT", false, 0},     // RFC 850 form
        {"Sun Nov  6 08:49:37 1994", false, 0},           // asctime form
        {"Sun, 06 Nov 1994 08:49:37", false, 0},          // no GMT
        {"Sun, 06 Foo 1994 08:49:37 GMT", false, 0},
        {"Sun, 32 Nov 1994 08:49:37 GMT", false, 0},
        {"Sun, 06 Nov 1960 08:49:37 GMT", false, 0},
    };
    // The header text is kept as received. Only the form "day, DD Mon YYYY HH:MM:SS GMT" parses,
    // read as UTC; a two-digit year gets 1900 added, so "70" gives 10 seconds after the epoch. Day
    // 32, an unknown month or a year before 1970 fails.
    for (const Case& c : cases) {
        ReplyServer server({Reply("200 OK", std::string("Last-Modified: ") + c.header + "\r\n", "")});
        CINetFile file;
        ASSERT_TRUE(file.Request("127.0.0.1", "/", "", server.Port()));
        EXPECT_EQ(file.GetLastModified().str(), std::string(c.header));
        CTime time(-1);
        EXPECT_EQ(file.GetLastModifiedTime(time), c.parses) << c.header;
        if (c.parses) {
            EXPECT_EQ(time.GetTime(), c.seconds) << c.header;
        }
    }
    CINetFile closed;
    CTime time;
    // A file that made no request has no header to parse and reports false.
    EXPECT_FALSE(closed.GetLastModifiedTime(time));
}

}  // namespace
