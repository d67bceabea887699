#pragma once
// The Deployment page's connection test: logs in, checks that the remote directory is the folder
// the website address serves (a marked test page uploaded by FTP and fetched by HTTP), offers to
// search the account's folders for it when none is given, and finds the file name the web
// server serves as the default page, so that the start page can be given that name. Every file
// the test uploads is removed again, also when a later step fails.
#include <functional>

#include "platform/CString.h"
#include "project/ProjectDeployment.h"

class CCDBProject;

// What the test asks and tells the user.
class CConnectionTestUi {
public:
    virtual ~CConnectionTestUi() = default;
    // False when the user cancelled; `prompt` is "user @ server".
    virtual bool AskPassword(const CString& prompt, CString& password) = 0;
    // A message box (text, MB_ type flags); the answer IDOK, IDCANCEL, IDYES or IDNO.
    virtual int Message(const CString& text, unsigned type) = 0;
};

// Answers "php", "asp" or empty for the server behind the website address and FTP login.
using ServerTypeProbe = std::function<CString(const DeploymentRecord& record, const CString& password)>;

class CConnectionTest {
public:
    // `record` is the page's current values: the search may change its remote directory.
    CConnectionTest(CCDBProject& project, DeploymentRecord& record, CConnectionTestUi& ui);

    void Run();
    // The closing success message was shown (or would have been).
    bool Passed() const { return m_passed; }
    // The start page's file name was changed with the user's consent.
    bool StartNameChanged() const { return m_startNameChanged; }

    // Uploads a marked page into `remoteDirectory`, fetches it from `host` under `sitePath` and
    // deletes it again; true when the fetched page holds the mark.
    bool ProbeRemoteDirectory(const CString& remoteDirectory, const CString& password, const CString& host,
                              const CString& sitePath);
    // The name under which the web server serves the folder's default page, among the usual
    // names and the start page's own.
    bool DetectStartFileName(const CString& password, CString& name);

    // Without one the server type counts as unknown (plain pages).
    void SetServerTypeProbe(ServerTypeProbe probe) { m_serverTypeProbe = std::move(probe); }

    // The name of the next remote-directory test page ("cv_testfile_tmp_<n>.htm", counting
    // from 1 across the process).
    static CString NextTestFileName();
    static const char* const kTestMarker;

private:
    bool Login(const CString& password);
    void SearchRemoteDirectory(const CString& password, const CString& host, const CString& sitePath);
    void OfferStartFileName(const CString& password);
    CString EncryptionReport() const;

    CCDBProject& m_project;
    DeploymentRecord& m_record;
    CConnectionTestUi& m_ui;
    ServerTypeProbe m_serverTypeProbe;
    bool m_passed = false;
    bool m_startNameChanged = false;
    FtpEncryption m_usedEncryption = FtpEncryption::kTlsRequired;
};
