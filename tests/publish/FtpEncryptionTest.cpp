// Encrypted logins: TLS required, TLS when offered and plain FTP, against a pyftpdlib server that
// speaks TLS only (with a certificate of a CA that the server script makes for the test) and one
// that knows no TLS and refuses AUTH.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/FtpModeSetting.h"
#include "publish/CFtpConnection.h"
#include "publish/CFtpSyncEngine.h"
#include "publish/FtpOperations.h"
#include "tests/publish/FtpTestServer.h"
#include "tests/support/TempFolder.h"

namespace {

const CString kServer = "127.0.0.1";
const CString kUser = FtpTestServer::kUser;
const CString kPassword = FtpTestServer::kPassword;

class FtpEncryptionTest : public ::testing::Test {
protected:
    // After each test, TearDown passes an empty path, the same value the encryption cases use when
    // the server's CA must not be trusted.
    void TearDown() override { CFtpConnection::TrustCertificatesForTests(""); }

    // A server with TLS required for the login and the transfers, or one without TLS at all.
    static std::unique_ptr<FtpTestServer> StartServer(bool tls, const std::string& log, const std::string& caFile)
    {
        // The command log is where the server writes the commands it received. With TLS, --tls-ca
        // names the path where the server writes the CA the client is told to trust.
        std::vector<std::string> options{"--command-log", log};
        if (tls)
            options.insert(options.end(), {"--tls-ca", caFile});
        return std::make_unique<FtpTestServer>(options);
    }
    void StartServer(bool tls) { m_server = StartServer(tls, m_log, CaFile()); }
    std::string CaFile() const { return m_files / "ca.pem"; }
    static bool Received(const std::string& log, const std::string& command)
    {
        // A command counts only if a log entry equals it exactly, so "PASS" matches an entry
        // "PASS" and nothing longer.
        auto commands = FtpTestServer::ReadCommandLog(log);
        return std::find(commands.begin(), commands.end(), command) != commands.end();
    }
    bool Received(const std::string& command) const { return Received(m_log, command); }

    TempFolder m_files;
    // m_log is declared after m_files because its initializer uses the folder path.
    std::string m_log = m_files / "commands.log";
    std::unique_ptr<FtpTestServer> m_server;
};

TEST_F(FtpEncryptionTest, TheModeDecidesWhetherTheLoginIsSent)
{
    struct Case {
        const char* what;
        bool tlsServer;
        bool trustTheServersCa;
        FtpEncryption mode;
        bool loggedIn;
        bool passwordSent;
        const char* reason;  // a part of the failure's text
    } cases[] = {
        {"TLS server, required", true, true, FtpEncryption::kTlsRequired, true, true, ""},
        {"TLS server, when offered", true, true, FtpEncryption::kTlsWhenOffered, true, true, ""},
        {"TLS server, plain", true, true, FtpEncryption::kPlain, false, false, ""},
        {"TLS server of an unknown CA", true, false, FtpEncryption::kTlsRequired, false, false, "certificate"},
        {"no TLS, required", false, true, FtpEncryption::kTlsRequired, false, false, "AUTH TLS"},
        {"no TLS, when offered", false, true, FtpEncryption::kTlsWhenOffered, true, true, ""},
        {"no TLS, plain", false, true, FtpEncryption::kPlain, true, true, ""},
    };
    // The logs and servers are indexed by the tlsServer flag: 0 for the server without TLS, 1 for
    // the TLS one. Both servers are shared by every case.
    const std::string logs[] = {m_files / "plain.log", m_files / "tls.log"};
    const std::unique_ptr<FtpTestServer> servers[] = {StartServer(false, logs[0], ""),
                                                      StartServer(true, logs[1], CaFile())};
    for (const Case& c : cases) {
        const std::string& log = logs[c.tlsServer];
        std::ofstream(log, std::ios::trunc);  // the server appends: this case's commands only
        // Trust is set before each login, so the unknown-CA case can reject the certificate that
        // the other TLS cases accept.
        CFtpConnection::TrustCertificatesForTests(c.trustTheServersCa ? CaFile() : "");
        CString reason;
        EXPECT_EQ(FtpTestLogin(kServer, servers[c.tlsServer]->Port(), kUser, kPassword, c.mode, &reason), c.loggedIn)
            << c.what;
        EXPECT_EQ(Received(log, "PASS"), c.passwordSent) << c.what;
        EXPECT_NE(reason.Find(c.reason), -1) << c.what << ": " << reason.str();
        // A required-TLS login that fails must stop before USER, so neither the user name nor the
        // password went out unencrypted.
        if (c.mode == FtpEncryption::kTlsRequired && !c.loggedIn) {
            EXPECT_FALSE(Received(log, "USER")) << c.what;
        }
        // Plain mode never asks for TLS, so the TLS-only server refuses it and no password is
        // sent.
        if (c.mode == FtpEncryption::kPlain) {
            EXPECT_FALSE(Received(log, "AUTH")) << c.what;
        }
    }
}

TEST_F(FtpEncryptionTest, OperationsAndUploadsWorkOverTls)
{
    StartServer(true);
    CFtpConnection::TrustCertificatesForTests(CaFile());
    const int port = m_server->Port();
    // The server refuses transfers that are not encrypted, so every one of these went over TLS.
    EXPECT_TRUE(FtpCreateDirectory(kServer, port, kUser, kPassword, "site"));
    EXPECT_TRUE(FtpPutString(kServer, port, kUser, kPassword, "site", "page.htm", "caf\xE9"));
    std::vector<char> bytes;
    EXPECT_TRUE(FtpGetBuffer(kServer, port, kUser, kPassword, "site", "page.htm", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "caf\xE9");
    std::vector<CString> names;
    EXPECT_TRUE(FtpListFiles(kServer, port, kUser, kPassword, "site", names, "*"));
    EXPECT_EQ(names, (std::vector<CString>{"page.htm"}));

    TempFolder site;
    std::vector<CString> entries;
    for (int i = 0; i < 6; ++i) {
        // Odd entries go under img/, so the upload must also create a subdirectory on the server.
        std::string name = (i % 2 ? "img/f" : "f") + std::to_string(i) + ".htm";
        site.Write(name, "page " + std::to_string(i));
        entries.push_back(CString(name));
    }
    TempFolder project;
    CFtpSyncEngine engine(kServer, port, kUser, kPassword, "site", CString(site.Path()), 2);
    // The engine defaults to kTlsRequired, which the next test relies on to refuse a server
    // without TLS.
    EXPECT_EQ(engine.GetEncryption(), FtpEncryption::kTlsRequired);
    ASSERT_EQ(engine.Run(entries, CString(project / "ftpsync.dat"), true, nullptr), CFtpSyncEngine::kResultDone);
    // Every uploaded file on the server must match its source byte for byte.
    for (const CString& entry : entries)
        EXPECT_EQ(ReadWholeFile(m_server->Root() / ("site/" + entry.str())), ReadWholeFile(site / entry.str()));
}

TEST_F(FtpEncryptionTest, AnUploadToAServerWithoutTlsStopsAtTheLoginAndSaysWhy)
{
    StartServer(false);
    TempFolder site;
    site.Write("index.htm", "home");
    TempFolder project;
    CFtpSyncEngine engine(kServer, m_server->Port(), kUser, kPassword, "", CString(site.Path()), 3);
    // The run ends with kResultLoginFailed instead of uploading. The failure text names AUTH TLS
    // and the password, and the log shows no PASS and no uploaded file.
    EXPECT_EQ(engine.Run({"index.htm"}, CString(project / "ftpsync.dat"), true, nullptr),
              CFtpSyncEngine::kResultLoginFailed);
    EXPECT_NE(engine.GetLoginFailure().Find("AUTH TLS"), -1) << engine.GetLoginFailure().str();
    EXPECT_NE(engine.GetLoginFailure().Find("password"), -1);
    EXPECT_FALSE(Received("PASS"));
    EXPECT_FALSE(m_server->Exists("index.htm"));
}

}  // namespace
