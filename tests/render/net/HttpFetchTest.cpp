// Fetches against a one-shot HTTP server on 127.0.0.1, run on a thread of the test.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "app/HttpFetch.h"
#include "render/markup/XValidator.h"

namespace {

// Accepts exactly one connection on a loopback port the system picks, reads the request head,
// sends the fixed reply and closes. All of this runs on the thread the constructor starts.
class OneShotServer {
public:
    explicit OneShotServer(std::string reply) : m_reply(std::move(reply))
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 in the zeroed address lets bind choose a free port; getsockname then reports
        // which one was given.
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_listener, 1);
        socklen_t length = sizeof address;
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~OneShotServer()
    {
        // Shutting down the listener makes an accept that is still waiting fail, so Serve returns
        // and join cannot hang when no client ever connected.
        shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        close(m_listener);
    }

    int Port() const { return m_port; }
    // The request as the server read it; complete once the client has its reply.
    const std::string& Request() const { return m_request; }

private:
    void Serve()
    {
        int connection = accept(m_listener, nullptr, nullptr);
        if (connection < 0)
            return;
        char buffer[4096];
        // Only the head up to the blank line is read. The request is complete before the reply
        // goes out, which is why Request is final once the client has its answer.
        while (m_request.find("\r\n\r\n") == std::string::npos) {
            ssize_t got = read(connection, buffer, sizeof buffer);
            if (got <= 0)
                break;
            m_request.append(buffer, static_cast<size_t>(got));
        }
        for (size_t sent = 0; sent < m_reply.size();) {
            // With MSG_NOSIGNAL, a client that has hung up causes a failed send rather than a
            // signal that would end the test process.
            ssize_t put = send(connection, m_reply.data() + sent, m_reply.size() - sent, MSG_NOSIGNAL);
            if (put <= 0)
                break;
            sent += static_cast<size_t>(put);
        }
        // Closing the connection marks the end of a reply without Content-Length, which the flood
        // reply below relies on.
        close(connection);
    }

    std::string m_reply;
    std::string m_request;
    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
};

std::string Reply(const std::string& status, const std::string& body)
{
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

TEST(HttpFetch, LoadXmlFromUrlFetchesParsesAndDecodes)
{
    // The attribute carries one extra level of escaping, so after a single decode it reads 'a &lt;
    // b'; the text content decodes fully to '<x>'.
    OneShotServer server(Reply("200 OK", "<Cat Name='a &amp;lt; b'>&lt;x&gt;</Cat>"));
    CXValidator document;
    CString address;
    // The address has no scheme, yet its path and query reach the server unchanged in the request
    // line.
    address.Format("127.0.0.1:%d/cat.xml?a=1", server.Port());
    ASSERT_TRUE(LoadXmlFromUrl(address, document));
    EXPECT_EQ(server.Request().substr(0, server.Request().find("\r\n")), "GET /cat.xml?a=1 HTTP/1.1");
    EXPECT_NE(server.Request().find("no-cache"), std::string::npos);
    // The tag and attribute are found by lower-case names, although the document wrote 'Cat' and
    // 'Name'.
    CXTag* cat = document.GetRoot().FindTag("cat");
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->GetAttribute("name").str(), "a &lt; b");
    EXPECT_EQ(static_cast<CXText*>(cat->GetChild(0))->GetText().str(), "<x>");
}

TEST(HttpFetch, AnyStatusIsAReplyAndBrokenXmlIsNot)
{
    OneShotServer missing(Reply("404 Not Found", "gone"));
    CString text = "old";
    // A 404 is still a reply: the call succeeds and the body replaces the earlier text.
    ASSERT_TRUE(HttpGetToString(CString::Formatted("127.0.0.1:%d", missing.Port()), "/x?y=1", text));
    EXPECT_EQ(text.str(), "gone");
    const std::string& request = missing.Request();
    size_t agent = request.find("User-Agent: tyzbez_a_");
    ASSERT_NE(agent, std::string::npos);
    // Adding 21 skips exactly the searched prefix, so stoi reads the number that follows it.
    EXPECT_GE(std::stoi(request.substr(agent + 21)), 2);

    OneShotServer empty(Reply("200 OK", ""));
    EXPECT_TRUE(HttpGetToString(CString::Formatted("127.0.0.1:%d", empty.Port()), "/", text));
    EXPECT_EQ(text.str(), "");

    OneShotServer broken(Reply("200 OK", "<r><a x.y></r>"));
    CXValidator document;
    EXPECT_FALSE(LoadXmlFromUrl(CString::Formatted("http://127.0.0.1:%d/r.xml", broken.Port()), document));
}

TEST(HttpFetch, FailuresAreQuickAndBounded)
{
    int closedPort;
    {
        OneShotServer gone("");  // take a free port, then close it again
        closedPort = gone.Port();
        CString ignored;
        // This call uses up the server's single accept, so its thread ends before the destructor
        // closes the port.
        HttpGetToString(CString::Formatted("127.0.0.1:%d", closedPort), "/", ignored);
    }
    auto start = std::chrono::steady_clock::now();
    CXValidator document;
    EXPECT_FALSE(LoadXmlFromUrl(CString::Formatted("127.0.0.1:%d/cat.xml", closedPort), document));
    // A refused connection must fail in under 11 seconds rather than wait out a long timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(11));

    // The reply carries 33 MiB of body and no Content-Length; the fetch reports failure instead of
    // returning text of this size.
    std::string huge = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(33u * 1024 * 1024, 'x');
    OneShotServer flood(huge);
    CString text;
    EXPECT_FALSE(HttpGetToString(CString::Formatted("127.0.0.1:%d", flood.Port()), "/", text));
}

}  // namespace
