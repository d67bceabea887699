/*
 * Checks an FTP deployment record against the live server and website. Run logs in and notes which
 * encryption carried the login. It then uploads a page holding kTestMarker and fetches it over
 * HTTP to show that the remote folder is the one the website serves. When that fails and no folder
 * is set, it probes the server's top folders for one the user accepts. Finally it finds the page
 * name the web server serves by default and offers it for the start page, leaving the outcome in
 * m_passed, m_usedEncryption and m_startNameChanged.
 */
#include "project/ConnectionTest.h"

#include <atomic>
#include <chrono>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "app/FtpModeSetting.h"
#include "app/HttpFetch.h"
#include "app/StringTable.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "projectdb/CCDBProject.h"
#include "publish/FtpOperations.h"

namespace {

using namespace msgbox;

// Shared by every test in the process, so each probe file gets a name no earlier probe used.
std::atomic<int> g_testFileCounter{0};

CString WithTrailingSlash(CString path) {
    if (!path.IsEmpty() && path[path.GetLength() - 1] != '/') path += '/';
    return path;
}

// "__twktest_<0-9999>__", from a generator seeded with the time of day, so that two runs (or a
// folder left by a killed run) rarely meet.
CString TestFolderName() {
    // Seeded once, on the first call, and later calls continue the same sequence. A draw of 123456
    // gives "__twktest_3456__".
    static std::minstd_rand generator(static_cast<unsigned>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    return CString::Formatted("__twktest_%u__", static_cast<unsigned>(generator() % 10000));
}

// Host and path of the website address for the start-name test: the part after "//" when there
// is one; the host runs to the first '/', the path is the rest (ending with '/').
void SplitHostAndPath(const CString& url, CString& host, CString& path) {
    CString rest = url;
    if (const int slashes = rest.Find("//"); slashes >= 0) rest = rest.Mid(slashes + 2);
    const int slash = rest.Find('/');
    host = slash >= 0 ? rest.Left(slash) : rest;
    path = slash >= 0 ? rest.Mid(slash) : CString("/");
    path = WithTrailingSlash(path);
}

}  // namespace

const char* const CConnectionTest::kTestMarker = "TwkProbe7Q3xV9m";

CConnectionTest::CConnectionTest(CCDBProject& project, DeploymentRecord& record, CConnectionTestUi& ui)
    : m_project(project), m_record(record), m_ui(ui) {}

CString CConnectionTest::NextTestFileName() {
    return CString::Formatted("cv_testfile_tmp_%d.htm", ++g_testFileCounter);
}

bool CConnectionTest::Login(const CString& password) {
    const DeploymentRecord& r = m_record;
    // "When offered" tries TLS first, so that the report can say which one carried the login.
    if (r.encryption != FtpEncryption::kPlain &&
        FtpTestConnection(r.server, r.port, r.user, password, FtpEncryption::kTlsRequired)) {
        // A TLS login is recorded as required TLS, even for a record set to "when offered".
        m_usedEncryption = FtpEncryption::kTlsRequired;
        return true;
    }
    if (r.encryption == FtpEncryption::kTlsRequired) return false;
    if (!FtpTestConnection(r.server, r.port, r.user, password, FtpEncryption::kPlain)) return false;
    // A plain login after a failed TLS attempt is recorded as "when offered", so the report tells
    // it apart from a record set to plain.
    m_usedEncryption = r.encryption == FtpEncryption::kPlain ? FtpEncryption::kPlain : FtpEncryption::kTlsWhenOffered;
    return true;
}

CString CConnectionTest::EncryptionReport() const {
    switch (m_usedEncryption) {
    case FtpEncryption::kTlsRequired: return LoadStringById(13691);
    case FtpEncryption::kTlsWhenOffered: return LoadStringById(13692);
    case FtpEncryption::kPlain: return LoadStringById(13693);
    }
    return CString();
}

void CConnectionTest::Run() {
    // Reset first, so every early return below leaves the test failed.
    m_passed = false;
    TrimDeployment(m_record);
    CString password = m_record.password;
    if (password.IsEmpty()) {
        // The password asked for here is used only for this run. The record keeps its empty one.
        if (!m_ui.AskPassword(m_record.user + " @ " + m_record.server, password)) return;
        password.Trim();
    }

    // The mode is a global that the FTP functions read, so it must be set before the first
    // connection.
    g_ftpPassiveMode = !m_record.activeMode;
    if (!Login(password)) {
        m_ui.Message(LoadStringById(13660), MB_OK | MB_ICONERROR);
        return;
    }
    const CString question = LoadStringById(13664) + "\n\n" + EncryptionReport();
    if (m_ui.Message(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;

    CString url = m_record.websiteUrl;
    url.Trim();
    if (url.Left(4).CompareNoCase("http") != 0) url = "http://" + url;
    CString scheme, host, folder, file;
    SplitUrl(url, scheme, host, folder, file);
    if (host.IsEmpty()) {
        m_ui.Message(LoadStringById(13663), MB_OK | MB_ICONERROR);
        return;
    }

    const CString sitePath = folder + file;
    bool passed = ProbeRemoteDirectory(m_record.remoteDirectory, password, host, sitePath);
    if (!passed) {
        m_ui.Message(LoadStringById(13665), MB_OK | MB_ICONWARNING);
        // The search runs only when no remote folder was set. A set folder that fails stays
        // failed.
        if (m_record.remoteDirectory.IsEmpty()) {
            const CString before = m_record.remoteDirectory;
            SearchRemoteDirectory(password, host, sitePath);
            passed = m_record.remoteDirectory != before;
        }
    }

    m_passed = passed;
    // The start-name check runs even after a failure. Declining its offer turns a pass into a
    // failure.
    OfferStartFileName(password);
    if (m_passed) m_ui.Message(LoadStringById(13661) + "\n\n" + EncryptionReport(), MB_OK);
}

void CConnectionTest::SearchRemoteDirectory(const CString& password, const CString& host, const CString& sitePath) {
    const DeploymentRecord& r = m_record;
    std::vector<CString> folders;
    if (!FtpListDirectories(r.server, r.port, r.user, password, CString(), folders, r.encryption)) return;
    if (m_ui.Message(LoadStringById(13666), MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
        m_ui.Message(LoadStringById(13667), MB_OK | MB_ICONERROR);
        return;
    }
    bool accepted = false;
    // Every folder that serves the test page is offered, even after one was accepted, so the last
    // accepted folder is kept.
    for (const CString& candidate : folders) {
        if (!ProbeRemoteDirectory(candidate, password, host, sitePath)) continue;
        CString question;
        question.Format(LoadStringById(13668).c_str(), candidate.c_str());
        if (m_ui.Message(question, MB_OKCANCEL | MB_ICONQUESTION) == IDOK) {
            m_record.remoteDirectory = candidate;
            accepted = true;
        }
    }
    if (!accepted) m_ui.Message(LoadStringById(13669), MB_OK | MB_ICONERROR);
}

void CConnectionTest::OfferStartFileName(const CString& password) {
    CString name;
    if (!DetectStartFileName(password, name)) return;
    CCDBBase* start = m_project.FindStartPage();
    // No offer is made when the start page already has that name or another page of the project
    // uses it.
    if (!start || start->GetFilename() == name || !m_project.m_root.IsFilenameUnique(name, start)) return;
    const CString question = LoadStringById(13670) + name + LoadStringById(13671);
    if (m_ui.Message(question, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        start->SetFilename(name);
        m_startNameChanged = true;
    } else {
        m_passed = false;
    }
}

bool CConnectionTest::ProbeRemoteDirectory(const CString& remoteDirectory, const CString& password,
                                           const CString& host, const CString& sitePath) {
    const DeploymentRecord& r = m_record;
    const CString httpPath = WithTrailingSlash(sitePath);
    const CString fileName = NextTestFileName();
    const CString page = CString("<html><head></head><body>") + kTestMarker + "</body></html>";
    if (!FtpPutString(r.server, r.port, r.user, password, remoteDirectory, fileName, page, r.encryption)) return false;
    CString reply;
    // The page counts as found only when the reply holds the marker, so an error page from the
    // server does not pass.
    const bool found = HttpGetToString(host, httpPath + fileName, reply) && reply.Find(kTestMarker) >= 0;
    // The test file is deleted whatever the fetch gave, and a failed delete is not reported.
    FtpDeleteFile(r.server, r.port, r.user, password, remoteDirectory, fileName, r.encryption);
    return found;
}

bool CConnectionTest::DetectStartFileName(const CString& password, CString& name) {
    CCDBBase* start = m_project.FindStartPage();
    if (!start) return false;
    const DeploymentRecord& r = m_record;
    const CString serverType = m_serverTypeProbe ? m_serverTypeProbe(r, password) : CString();

    std::set<CString> candidates;
    if (serverType == "asp") candidates = {"default.asp", "index.asp"};
    if (serverType == "php") candidates = {"index.php"};
    // An empty or unknown type falls back to the HTML names. For "php", the candidates are
    // index.php plus the start page's own name: two files, or one if the start page is already
    // index.php.
    if (candidates.empty()) candidates = {"index.htm", "default.htm", "index.html"};
    candidates.insert(start->GetFilename());

    CString ftpFolder = r.remoteDirectory;
    ftpFolder.Replace('\\', '/');
    ftpFolder = WithTrailingSlash(ftpFolder);
    CString host, httpPath;
    SplitHostAndPath(r.websiteUrl, host, httpPath);
    const CString testFolder = TestFolderName();

    std::vector<CString> stored;
    bool allStored = true;
    // Each candidate is stored under its own name with its own name as content, so the body the
    // server returns for the folder names the file it chose. The first failed upload stops the
    // rest.
    for (const CString& candidate : candidates) {
        if (!FtpPutStringRetry(r.server, r.port, r.user, password, candidate, ftpFolder + testFolder, candidate,
                               r.encryption)) {
            allStored = false;
            break;
        }
        stored.push_back(candidate);
    }

    bool found = false;
    CString reply;
    // The folder itself: the web server answers with its default page.
    if (allStored && HttpGetToString(host, httpPath + testFolder, reply) && candidates.count(reply)) {
        name = reply;
        found = true;
    }

    // Whatever was stored goes again, also after a failed upload.
    for (const CString& candidate : stored)
        FtpDeleteFile(r.server, r.port, r.user, password, ftpFolder + testFolder, candidate, r.encryption);
    // Removal is tried up to 10 times, 100 ms apart, so it gives up silently after about one
    // second.
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (FtpRemoveDirectory(r.server, r.port, r.user, password, ftpFolder + testFolder, r.encryption)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return found;
}
