/*
 * Drives a file import from the user's side. ChooseImportFiles shows the open dialog, and
 * ImportChosenFiles checks the paths, asks for the import options and runs ImportFiles behind a
 * cancellable progress dialog. ImportFilesToFolder chains the two for one folder. The directory of
 * the first imported file is kept in a user setting and read back as the dialog's starting folder.
 * The filter text comes from the string table in a stored form that ToWildcard converts.
 */
#include "workspace/ui/ResourceImportUi.h"

#include <algorithm>

#include <wx/arrstr.h>
#include <wx/filedlg.h>
#include <wx/utils.h>

#include "app/Settings.h"
#include "app/StringTable.h"
#include "app/ui/CDlgProgress.h"
#include "app/ui/WxText.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "projectdb/CCDBResBase.h"
#include "workspace/ResourceImport.h"
#include "workspace/ui/CDlgImportOptions.h"

namespace {

// The stored filter ("text|patterns|...||") in the window kit's form: no closing "||", and
// patterns without the blanks after their separators.
wxString ToWildcard(CString filter) {
    while (filter.Right(1) == "|") filter = filter.Left(filter.GetLength() - 1);
    // An escape of '\0' turns escaping off, so backslashes in the text pass through unchanged.
    wxArrayString parts = wxSplit(ToWx(filter), '|', '\0');
    // Odd indices hold patterns and even ones descriptions; only patterns lose their blanks, so
    // "Pictures|*.png; *.jpg||" gives "Pictures|*.png;*.jpg".
    for (size_t i = 1; i < parts.size(); i += 2) parts[i].Replace("; ", ";");
    return wxJoin(parts, '|', '\0');
}

// The directory of a chosen path, "\" read as a separator.
CString DirectoryOf(const CString& path) {
    // ReverseFind gives -1 when a character is absent, so the larger value is the last separator
    // of either kind; "C:\pics\a.png" gives "C:\pics" and a bare name gives an empty string.
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return slash < 0 ? CString() : path.Left(slash);
}

}  // namespace

std::vector<CString> ChooseImportFiles(wxWindow* parent, int flags, int typeFilter) {
    CString lastPath;
    GetSettingString(kImportLastPathSetting, lastPath, HKEY_CURRENT_USER);
    // The dialog always allows several files; the loop below trims the result when
    // kImportSeveralFiles is absent.
    long style = wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE;
    wxFileDialog dialog(parent, wxFileSelectorPromptStr, ToWx(lastPath), wxString(),
                        ToWildcard(LoadStringById((flags & kImportImagesOnly) ? 12024 : 12023)), style);
    // Index 1 selects the second filter of the general list; with kImportImagesOnly the picture
    // list keeps its first filter.
    if (typeFilter == 3 && !(flags & kImportImagesOnly)) dialog.SetFilterIndex(1);
    std::vector<CString> paths;
    if (dialog.ShowModal() != wxID_OK) return paths;
    wxArrayString chosen;
    dialog.GetPaths(chosen);
    for (const wxString& path : chosen) {
        paths.push_back(FromWx(path));
        // Without kImportSeveralFiles only the first chosen path is kept.
        if (!(flags & kImportSeveralFiles)) break;
    }
    return paths;
}

int ImportChosenFiles(wxWindow* parent, CCDBProject& project, CCDBResFolder& folder, const std::vector<CString>& paths) {
    // An empty list returns at once, with no message and no setting saved.
    if (paths.empty()) return 0;
    // The length check runs before any dialog, so one overlong path stops the whole batch.
    if (FindTooLongImportPath(folder, paths) >= 0) {
        AppMessageBox(12001, msgbox::MB_OK | msgbox::MB_ICONWARNING);
        return 0;
    }
    CDlgImportOptions options(&project, nullptr);
    // Options are asked only when at least one image is among the paths; otherwise the dialog's
    // default m_options are used unseen.
    if (CountImageFiles(paths) > 0 && options.DoModal() != wxID_OK) return 0;
    // Saved only after the options are accepted, and from the first path only.
    SetSettingString(kImportLastPathSetting, DirectoryOf(paths.front()), HKEY_CURRENT_USER);

    wxBusyCursor wait;
    CDlgProgress progress(parent);
    progress.m_bCanCancel = true;
    progress.Create(parent);
    // The range equals the file count; the callback moves the bar to the index ImportFiles passes
    // for each file.
    progress.m_progress->SetRange(static_cast<int>(paths.size()));
    progress.m_progress->SetValue(0);
    progress.Show();
    const ImportReport report = ImportFiles(project, &folder, paths, options.m_options, [&](int index, const CString& path) {
        progress.m_strText = path;
        progress.UpdateData(false);
        progress.m_progress->SetValue(index);
        // The rest of the program stays closed while files come in; the progress dialog answers.
        wxSafeYield(&progress, true);
        // Returns false once the user has cancelled, which tells ImportFiles to stop.
        return !progress.IsCancelled();
    });
    // Filled to the end even after a cancel, then hidden.
    progress.m_progress->SetValue(static_cast<int>(paths.size()));
    progress.Hide();

    // Failed files are listed by file name under message 12025, one per line after a blank line.
    if (!report.failed.empty()) {
        CString text = LoadStringById(12025) + "\n";
        for (const CString& path : report.failed) text += "\n" + GetImportFileName(path);
        AppMessageBox(text, msgbox::MB_OK | msgbox::MB_ICONWARNING);
    }
    // The count comes from the report, even when some files failed or the import was cancelled.
    return report.imported;
}

int ImportFilesToFolder(wxWindow* parent, CCDBProject& project, CCDBResFolder* folder, int flags, int typeFilter) {
    if (!folder) {
        AppMessageBox(12002, msgbox::MB_OK);
        return 0;
    }
    // A cancelled file dialog yields an empty list, which ImportChosenFiles turns into 0.
    return ImportChosenFiles(parent, project, *folder, ChooseImportFiles(parent, flags, typeFilter));
}
