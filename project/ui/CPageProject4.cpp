// The Deployment page: where the site goes (an FTP server or a folder), how the FTP connection is
// protected, and the connection test.
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dirdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/utils.h>

#include "app/StringTable.h"
#include "app/ui/WxText.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "project/ConnectionTest.h"
#include "project/ui/CProjectPropertyPages.h"
#include "projectdb/CCDBProject.h"
#include "publish/TwkfProfiles.h"
#include "publish/ui/CDlgFtpPassword.h"

namespace {

// Fixed ids for the FTP labels and the target-directory label; the FTP labels are put into
// m_ftpControls so they grey out together with their fields.
constexpr int kLabelServer = 2279, kLabelPort = 2274, kLabelUser = 2281, kLabelPassword = 2272,
              kLabelRemoteDir = 2266, kLabelConnections = 2269, kLabelTargetDir = 2181;

// The order of the encryption choice's entries is the stored number's.
const char* const kEncryptionNames[] = {"TLS required (recommended)", "TLS when the server offers it",
                                        "Plain FTP (no encryption)"};

// Connects CConnectionTest to this page's dialogs. AskPassword returns false on cancel and then
// leaves password untouched; Message passes the message box's result back to the test.
class CDialogConnectionTestUi : public CConnectionTestUi {
public:
    explicit CDialogConnectionTestUi(wxWindow* parent) : m_parent(parent) {}
    bool AskPassword(const CString& prompt, CString& password) override {
        CDlgFtpPassword dialog(m_parent);
        dialog.m_prompt = prompt;
        if (dialog.DoModal() != wxID_OK) return false;
        password = dialog.m_password;
        return true;
    }
    int Message(const CString& text, unsigned type) override { return AppMessageBox(text, type); }

private:
    wxWindow* m_parent;
};

}  // namespace

CPageProject4::CPageProject4(CCDBProject* project) : CGrayPropertyPage(kPageId, 0), m_project(project) {
    SetCaption("Deployment");
}

void CPageProject4::CreateControls() {
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_toFtp = new wxRadioButton(this, kIdToFtp, "Deploy to &FTP-server", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    top->Add(m_toFtp, 0, wxLEFT | wxRIGHT | wxTOP, 10);

    auto* ftp = new wxFlexGridSizer(4, 6, 8);
    ftp->AddGrowableCol(1);
    ftp->AddGrowableCol(3);
    // Each label and edit made through these helpers is registered in m_ftpControls, so
    // UpdateDeploymentControls enables or disables the whole FTP block together.
    auto label = [&](int id, const char* text) {
        auto* control = new wxStaticText(this, id, text);
        m_ftpControls.push_back(control);
        ftp->Add(control, 0, wxALIGN_CENTER_VERTICAL);
    };
    auto edit = [&](int id, long style = 0) {
        auto* control = new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, style);
        m_ftpControls.push_back(control);
        ftp->Add(control, 1, wxEXPAND);
        return control;
    };
    label(kLabelServer, "FTP Server Address:");
    m_server = edit(kIdServer);
    label(kLabelPort, "Port:");
    auto* portSizer = new wxBoxSizer(wxHORIZONTAL);
    // The port and connections edits are only created here. OnInitDialog attaches m_port and
    // m_connections to them by id and adds them to m_ftpControls there.
    portSizer->Add(new wxTextCtrl(this, kIdPort, "21", wxDefaultPosition, ConvertDialogToPixels(wxSize(34, -1))));
    ftp->Add(portSizer, 0);
    label(kLabelUser, "Username:");
    m_user = edit(kIdUser);
    label(kLabelPassword, "Password (**):");
    m_password = edit(kIdPassword, wxTE_PASSWORD);
    label(kLabelRemoteDir, "Remote Directory:");
    m_remoteDir = edit(kIdRemoteDir);
    label(kLabelConnections, "Connections:");
    auto* connectionsSizer = new wxBoxSizer(wxHORIZONTAL);
    connectionsSizer->Add(new wxTextCtrl(this, kIdConnections, "1", wxDefaultPosition, ConvertDialogToPixels(wxSize(34, -1))));
    ftp->Add(connectionsSizer, 0);
    top->Add(ftp, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);

    auto* options = new wxBoxSizer(wxHORIZONTAL);
    m_remember = new wxCheckBox(this, kIdRemember, "Remember the password in the keyring");
    m_active = new wxCheckBox(this, kIdActive, "Use Active Mode");
    options->Add(m_remember, 0, wxRIGHT, 16);
    options->Add(m_active, 0);
    m_ftpControls.push_back(m_remember);
    m_ftpControls.push_back(m_active);
    top->Add(options, 0, wxLEFT | wxRIGHT | wxTOP, 10);

    auto* encryptionRow = new wxBoxSizer(wxHORIZONTAL);
    auto* encryptionLabel = new wxStaticText(this, wxID_ANY, "Encryption:");
    encryptionRow->Add(encryptionLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_encryption = new wxChoice(this, kIdEncryption);
    // Entries are appended in the order of kEncryptionNames, so a selection index cast to
    // FtpEncryption gives the stored value.
    for (const char* name : kEncryptionNames) m_encryption->Append(name);
    encryptionRow->Add(m_encryption, 0, wxRIGHT, 10);
    auto* test = new wxButton(this, kIdTest, "&Test Connection");
    encryptionRow->AddStretchSpacer();
    encryptionRow->Add(test, 0);
    // The encryption label, the choice and the test button also belong to the FTP block.
    m_ftpControls.insert(m_ftpControls.end(), {encryptionLabel, m_encryption, test});
    top->Add(encryptionRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    // The warning text is loaded from the string table, drawn in dark red and wrapped at 270
    // dialog units; UpdateDeploymentControls shows it only for plain FTP.
    m_encryptionWarning = new wxStaticText(this, kIdEncryptionWarning, ToWx(LoadStringById(13695)));
    m_encryptionWarning->SetForegroundColour(wxColour(160, 0, 0));
    m_encryptionWarning->Wrap(ConvertDialogToPixels(wxSize(270, -1)).x);
    top->Add(m_encryptionWarning, 0, wxLEFT | wxRIGHT | wxTOP, 10);

    m_toFolder = new wxRadioButton(this, kIdToFolder, "Deploy to &Directory");
    top->Add(m_toFolder, 0, wxLEFT | wxRIGHT | wxTOP, 10);
    auto* folderRow = new wxBoxSizer(wxHORIZONTAL);
    auto* targetLabel = new wxStaticText(this, kLabelTargetDir, "Target Directory:");
    folderRow->Add(targetLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    // Read-only: only OnBrowse fills the target directory.
    m_targetDir = new wxTextCtrl(this, kIdTargetDir, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    folderRow->Add(m_targetDir, 1, wxRIGHT, 6);
    folderRow->Add(new wxButton(this, kIdBrowse, "&Browse..."), 0);
    m_folderControls = {targetLabel, m_targetDir};
    top->Add(folderRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);

    auto* websiteRow = new wxBoxSizer(wxHORIZONTAL);
    websiteRow->Add(new wxStaticText(this, wxID_ANY, "Website URL (*):"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_website = new wxTextCtrl(this, kIdWebsite);
    websiteRow->Add(m_website, 1);
    auto* framework = new wxButton(this, kIdServerFramework, "Server Framework...");
    websiteRow->Add(framework, 0, wxLEFT, 6);
    top->Add(websiteRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);

    auto* notes = new wxStaticText(this, wxID_ANY,
                                   "(*) Enter the URL to reach your final website. F12 - starts a browser and navigates "
                                   "to the selected start page at this location.\n"
                                   "(**) Leave the password blank to get prompted for it when uploading.");
    notes->Wrap(ConvertDialogToPixels(wxSize(270, -1)).x);
    top->Add(notes, 0, wxALL, 10);
    SetSizer(top);

    m_toFtp->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateDeploymentControls(); });
    m_toFolder->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { UpdateDeploymentControls(); });
    m_encryption->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { UpdateDeploymentControls(); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); }, kIdBrowse);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnTestConnection(); }, kIdTest);
    // On focus loss, leading and trailing blanks are trimmed, so " ftp.host " becomes "ftp.host".
    // ChangeValue is called only when the text differs and raises no text event. Skip lets the
    // default focus handling run.
    for (wxTextCtrl* trimmed : {m_website, m_server, m_remoteDir, m_user})
        trimmed->Bind(wxEVT_KILL_FOCUS, [trimmed](wxFocusEvent& event) {
            CString text = FromWx(trimmed->GetValue());
            text.Trim();
            if (ToWx(text) != trimmed->GetValue()) trimmed->ChangeValue(ToWx(text));
            event.Skip();
        });
    // The framework's installer comes with the server framework's dialogs; until a profile and
    // the installer are there, the button is not offered.
    framework->Hide();
}

bool CPageProject4::OnInitDialog() {
    // The helpers attach to the edits created in CreateControls, so this must run after
    // CreateControls.
    m_port.Attach(kIdPort, this, 5, true, 0, kMaxFtpPort);
    m_connections.Attach(kIdConnections, this, 2, true, kMinUploadConnections, kMaxUploadConnections);
    m_ftpControls.push_back(m_port.GetEdit());
    m_ftpControls.push_back(m_connections.GetEdit());
    // Cleared here; only OnOK sets it again, from the write result.
    m_deploymentChanged = false;
    // Without a project, the controls keep their defaults; the enabled state is still set from the
    // radio buttons.
    if (m_project) WriteControls(ReadDeployment(*m_project));
    UpdateDeploymentControls();
    Layout();
    return true;
}

void CPageProject4::WriteControls(const DeploymentRecord& record) {
    m_toFtp->SetValue(record.toFtp);
    // Both radios are set explicitly, so exactly one is on whatever their state was before.
    m_toFolder->SetValue(!record.toFtp);
    m_server->ChangeValue(ToWx(record.server));
    m_port.SetValue(record.port);
    m_active->SetValue(record.activeMode);
    m_user->ChangeValue(ToWx(record.user));
    m_password->ChangeValue(ToWx(record.password));
    m_remember->SetValue(record.rememberPassword);
    m_remoteDir->ChangeValue(ToWx(record.remoteDirectory));
    m_connections.SetValue(record.connections);
    // The stored encryption number is used directly as the choice index.
    m_encryption->SetSelection(static_cast<int>(record.encryption));
    m_targetDir->ChangeValue(ToWx(record.targetDirectory));
    m_website->ChangeValue(ToWx(record.websiteUrl));
}

DeploymentRecord CPageProject4::ReadControls() const {
    DeploymentRecord record;
    record.toFtp = m_toFtp->GetValue();
    record.server = FromWx(m_server->GetValue());
    record.port = m_port.GetValue();
    record.activeMode = m_active->GetValue();
    record.user = FromWx(m_user->GetValue());
    record.password = FromWx(m_password->GetValue());
    record.rememberPassword = m_remember->GetValue();
    record.remoteDirectory = FromWx(m_remoteDir->GetValue());
    record.connections = m_connections.GetValue();
    const int encryption = m_encryption->GetSelection();
    // With no selection, the record falls back to kTlsRequired.
    record.encryption = encryption == wxNOT_FOUND ? FtpEncryption::kTlsRequired : static_cast<FtpEncryption>(encryption);
    record.targetDirectory = FromWx(m_targetDir->GetValue());
    record.websiteUrl = FromWx(m_website->GetValue());
    return record;
}

// The fields take a round trip through a record, so TrimDeployment's rules apply to every field
// before the controls are refreshed.
void CPageProject4::TrimFields() {
    DeploymentRecord record = ReadControls();
    TrimDeployment(record);
    WriteControls(record);
}

void CPageProject4::UpdateDeploymentControls() {
    const bool toFtp = m_toFtp->GetValue();
    // The port and connections helpers are enabled as well, in addition to their edits in the
    // list.
    for (wxWindow* control : m_ftpControls) control->Enable(toFtp);
    m_port.Enable(toFtp);
    m_connections.Enable(toFtp);
    for (wxWindow* control : m_folderControls) control->Enable(!toFtp);
    const bool plain = m_encryption->GetSelection() == static_cast<int>(FtpEncryption::kPlain);
    // Layout runs only when the warning's visibility actually changes.
    if (m_encryptionWarning->IsShown() != plain) {
        m_encryptionWarning->Show(plain);
        Layout();
    }
}

void CPageProject4::OnBrowse() {
    wxDirDialog dialog(this, ToWx(LoadStringById(13662)), m_targetDir->GetValue(), wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    // A cancelled dialog or an empty path leaves the target directory unchanged.
    if (dialog.ShowModal() != wxID_OK || dialog.GetPath().empty()) return;
    CString path = FromWx(dialog.GetPath());
    // Backslashes become slashes and a trailing slash is added, so C:\Sites\Out becomes
    // C:/Sites/Out/. The path is known to be non-empty, so the last index is valid.
    path.Replace('\\', '/');
    if (path[path.GetLength() - 1] != '/') path += '/';
    m_targetDir->ChangeValue(ToWx(path));
}

void CPageProject4::OnTestConnection() {
    if (!m_project) return;
    // Trimming first means the test uses the same field values that OnOK would store.
    TrimFields();
    DeploymentRecord record = ReadControls();
    CDialogConnectionTestUi ui(this);
    CConnectionTest test(*m_project, record, ui);
    {
        // The busy cursor lasts only for the block and is restored before the results are read.
        wxBusyCursor wait;
        test.Run();
    }
    // The search may have found the remote directory; the password typed for the test stays out.
    m_remoteDir->ChangeValue(ToWx(record.remoteDirectory));
    // The flag is only ever set here, never cleared, so one test that renames the start page keeps
    // it on.
    if (test.StartNameChanged()) m_startNameChanged = true;
}

void CPageProject4::OnOK() {
    if (!m_project) return;
    TrimFields();
    // The flag records whether the target changed with this write; a missing keyring means the
    // password could not be kept there, which the user is told.
    const DeploymentWriteResult result = WriteDeployment(ReadControls(), *m_project);
    m_deploymentChanged = result.targetChanged;
    if (result.password == PasswordKeeping::kKeyringMissing)
        AppMessageBox(13694, msgbox::MB_OK | msgbox::MB_ICONINFORMATION);
}
