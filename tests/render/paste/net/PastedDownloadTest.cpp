// Pasted pictures and movies fetched from a small HTTP server on 127.0.0.1.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "projectdb/NameUtilities.h"
#include "tests/render/paste/PasteFixture.h"

namespace {

// Answers every request from a table of paths; anything else is a 404 whose body would pass
// for a picture, so that a saved error page would show.
class PictureServer {
public:
    // Binds to the loopback address with port zero from the value-initialised sockaddr_in, so the
    // system picks a free port, and getsockname reads that port back into m_port. The thread is
    // started last, after the socket listens and the port is known, so Serve never sees an unbound
    // socket and Url is right from the start.
    PictureServer()
    {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_listener, 8);
        socklen_t length = sizeof address;
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~PictureServer()
    {
        // Shutting down the listening socket makes the accept blocked in Serve return a negative
        // value, which is Serve's only way out of its loop. The descriptor is closed only after
        // join, so the thread never uses a closed or reused descriptor.
        shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        close(m_listener);
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    // Locked because Serve counts on its own thread. operator[] gives 0 for a path that was never
    // requested.
    int Hits(const std::string& path)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_hits[path];
    }

private:
    // Handles one connection at a time. It reads only the request head, answers, and closes, so
    // each fetch the client makes is exactly one hit.
    void Serve()
    {
        for (;;) {
            int connection = accept(m_listener, nullptr, nullptr);
            if (connection < 0)
                return;
            std::string request;
            char buffer[4096];
            // Stops at the blank line that ends the head, or when the peer closes or fails. Any
            // request body is never read.
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t got = read(connection, buffer, sizeof buffer);
                if (got <= 0)
                    break;
                request.append(buffer, static_cast<size_t>(got));
            }
            // The request target is the text between the first two spaces. For "GET
            // /pics/photo.JPG?x=1 HTTP/1.1", start is 4 and path is "/pics/photo.JPG?x=1". Hits
            // are keyed by this exact text, query included.
            size_t start = request.find(' ') + 1;
            std::string path = request.substr(start, request.find(' ', start) - start);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // The hit is counted before the reply is sent. So once the client has its answer,
                // Hits already includes the request.
                ++m_hits[path];
            }
            std::string status = "200 OK", body;
            // The query form serves the absolute address in the first test. The bare form serves
            // the addresses that the second test resolves against its base.
            if (path == "/pics/photo.JPG?x=1" || path == "/pics/photo.JPG")
                body = "PIC 40 30";
            else if (path == "/pics/movie.swf?a=1")
                body = "FWS";
            else
                status = "404 Not Found", body = "PIC 1 1";
            std::string reply = "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                                "\r\nConnection: close\r\n\r\n" + body;
            // MSG_NOSIGNAL keeps a client that has already gone from raising SIGPIPE and killing
            // the test process.
            send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
            close(connection);
        }
    }

    int m_listener = -1;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    // Request counts per request target. Shared between Serve's thread and Hits, so it is guarded
    // by m_mutex.
    std::map<std::string, int> m_hits;
};

// Two img elements with the same absolute address in one paste are fetched once and share one
// image record. Its file name comes from the address path with query and fragment dropped, and its
// size matches the numbers in the served body.
TEST(PastedDownload, FetchesOnceNamesUniquelyAndRefusesErrors)
{
    PictureServer server;
    PasteProject p;
    std::string photo = server.Url("/pics/photo.JPG?x=1#f");
    std::string out = p.Convert("<img src=\"" + photo + "\"><img src=\"" + photo + "\">");
    // Counted without "#f", so the fragment is not part of what is requested.
    EXPECT_EQ(server.Hits("/pics/photo.JPG?x=1"), 1);
    ASSERT_EQ(p.folder->GetCount(), 1);
    auto* image = dynamic_cast<CCDBResImage*>(p.folder->GetChild(0));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetFilename(), "photo.JPG");
    EXPECT_EQ(image->GetName(), "photo");
    EXPECT_EQ(image->GetFormat(), CCDBResImage::kJpeg);
    EXPECT_EQ(image->m_width, 40);
    EXPECT_EQ(image->m_height, 30);
    // The record's file holds the downloaded bytes unchanged, under the name from the address
    // path.
    EXPECT_EQ(ReadWholeFile(p.ResDir() + "/photo.JPG"), "PIC 40 30");
    // Both elements name the one record.
    std::string key = "src_ResID:" + EscapeName(image->GetId()).str() + ";";
    size_t first = out.find(key);
    ASSERT_NE(first, std::string::npos) << out;
    EXPECT_NE(out.find(key, first + 1), std::string::npos) << out;

    // Another paste is another run: fetched again, under the next free name.
    p.Convert("<img src=\"" + photo + "\">");
    // A second paste fetches again, and the record gets "photo1.JPG" because "photo.JPG" already
    // exists in the folder.
    EXPECT_EQ(server.Hits("/pics/photo.JPG?x=1"), 2);
    ASSERT_EQ(p.folder->GetCount(), 2);
    EXPECT_EQ(p.folder->GetChild(1)->GetFilename(), "photo1.JPG");

    // An error status is no picture: no record, no file.
    EXPECT_EQ(p.Convert("<p><img src=\"" + server.Url("/pics/missing.png") + "\">x</p>"), "<p>x</p>");
    EXPECT_EQ(server.Hits("/pics/missing.png"), 1);
    EXPECT_EQ(p.folder->GetCount(), 2);
    EXPECT_EQ(p.temp.ListEntries().find("missing"), std::string::npos) << p.temp.ListEntries();
}

TEST(PastedDownload, RelativeAddressesAndMovieVariables)
{
    PictureServer server;
    PasteProject p;
    CString base(server.Url("/site/page/"));
    // Resolved against ".../site/page/", "../../pics/photo.JPG" and "/pics/photo.JPG" both become
    // "/pics/photo.JPG". Two requests and two records follow because relative addresses are not
    // shared within the paste.
    p.Convert("<img src=\"../../pics/photo.JPG\"><img src=\"/pics/photo.JPG\">", base);
    EXPECT_EQ(server.Hits("/pics/photo.JPG"), 2);  // relative addresses are not cached
    EXPECT_EQ(p.folder->GetCount(), 2);

    std::string out = p.Convert("<object classid=\"clsid:D27CDB6E-AE6D-11CF-96B8-444553540000\">"
                                "<param name=movie value=\"../../pics/movie.swf?a=1\"></object>",
                                base);
    // The movie's query "a=1" reappears escaped as the flash variables key. The stored file keeps
    // only "movie.swf".
    EXPECT_NE(out.find("src_flash_flashvars:a%3D1;"), std::string::npos) << out;
    ASSERT_EQ(p.folder->GetCount(), 3);
    // Child 2 because the two pictures above take children 0 and 1.
    EXPECT_EQ(p.folder->GetChild(2)->GetFilename(), "movie.swf");
    EXPECT_EQ(p.folder->GetChild(2)->GetAuxInt(), 3);
}

}  // namespace
