/*
 * Holds three replaceable dialogs of the graphic style dialogs in file-level std::function slots
 * and falls back to built-in wxWidgets dialogs when a slot is empty. The Set functions swap a new
 * function in with std::exchange and return the old one, so a caller can put it back later.
 * PromptGreName, PickGreImage and EditGreText dispatch to the slot or to the fallback.
 */
#include "styles/ui/GreStyleServices.h"

#include <utility>
#include <wx/filedlg.h>
#include <wx/textdlg.h>

#include "app/FieldNames.h"
#include "app/ui/WxText.h"
#include "platform/PathUtil.h"
#include "projectdb/CCDBImage.h"
#include "projectdb/CCDBProject.h"

namespace {

GreNamePrompt g_namePrompt;
GreImagePicker g_imagePicker;
GreTextEditor g_textEditor;

// The name changes only after OK; Cancel leaves it as it was passed in.
bool AskName(const CString& caption, const CString& label, CString& name, wxWindow* parent) {
    wxTextEntryDialog dialog(parent, ToWx(label), ToWx(caption), ToWx(name));
    if (dialog.ShowModal() != wxID_OK) return false;
    name = FromWx(dialog.GetValue());
    return true;
}

// A picture of the project's picture library, stored as "folder\file" below it.
bool AskLibraryPicture(CCDBProject* project, CCDBImage& image, wxWindow* parent) {
    // Without a project there is no library folder, so nothing can be picked.
    if (!project) return false;
    const CString library = project->GetLibraryFolder();
    wxFileDialog dialog(parent, "Select Picture", ToWx(library), wxString(),
                        "Pictures (*.png;*.jpg;*.jpeg;*.gif;*.bmp)|*.png;*.jpg;*.jpeg;*.gif;*.bmp", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return false;
    CString path = FromWx(dialog.GetPath());
    // A file outside the library folder is refused, and the image is left unchanged.
    if (path.Left(library.GetLength()) != library) return false;
    CString relative = path.Mid(library.GetLength());
    // The stored reference uses backslashes: with library folder L, picking L followed by
    // "icons/star.png" stores icons\star.png.
    relative.Replace('/', '\\');
    image.m_kind = CCDBImage::kLibrary;
    image.m_libraryFile = relative;
    return true;
}

bool AskText(CCDBProject*, CString& storedText, wxWindow* parent) {
    // The user sees and edits field names in their localized form, and the result is converted
    // back to stored form only after OK.
    wxTextEntryDialog dialog(parent, "Text:", "String", ToWx(LocalizeFieldNames(storedText)), wxOK | wxCANCEL | wxTE_MULTILINE);
    if (dialog.ShowModal() != wxID_OK) return false;
    storedText = DelocalizeFieldNames(FromWx(dialog.GetValue()));
    return true;
}

}  // namespace

GreNamePrompt SetGreNamePrompt(GreNamePrompt prompt) { return std::exchange(g_namePrompt, std::move(prompt)); }
GreImagePicker SetGreImagePicker(GreImagePicker picker) { return std::exchange(g_imagePicker, std::move(picker)); }
GreTextEditor SetGreTextEditor(GreTextEditor editor) { return std::exchange(g_textEditor, std::move(editor)); }

bool PromptGreName(const CString& caption, const CString& label, CString& name, wxWindow* parent) {
    return g_namePrompt ? g_namePrompt(caption, label, name, parent) : AskName(caption, label, name, parent);
}

bool PickGreImage(CCDBProject* project, CCDBImage& image, wxWindow* parent) {
    return g_imagePicker ? g_imagePicker(project, image, parent) : AskLibraryPicture(project, image, parent);
}

bool EditGreText(CCDBProject* project, CString& storedText, wxWindow* parent) {
    return g_textEditor ? g_textEditor(project, storedText, parent) : AskText(project, storedText, parent);
}
