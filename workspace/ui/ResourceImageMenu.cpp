/*
 * Builds the picture context menu from a static table of commands and separators, and runs the
 * chosen command on the images among the selected resources. ShowResourceImageMenu builds the
 * menu, pops it up, and converts the chosen menu id back to a command for RunResourceImageCommand.
 * That function checks again that the command is available for the images and asks the questions
 * the command needs. It then either hands a reimport to the import dialog, removes thumbnails, or
 * applies the command under a busy cursor. Menu ids and commands convert through MenuIdFromCommand
 * and CommandFromMenuId, so the table holds commands only.
 */
#include "workspace/ui/ResourceImageMenu.h"

#include <wx/utils.h>

#include "app/ui/MainMenuData.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "projectdb/CCDBResBase.h"
#include "workspace/ResourceImageCommands.h"
#include "workspace/ResourceImport.h"
#include "workspace/ui/CDlgResRebuildThumbnails.h"
#include "workspace/ui/ResourceImportUi.h"

namespace {

// One menu row; the text is UTF-8 and an '&' in it marks the mnemonic letter.
struct MenuEntry {
    int command;  // 0: separator
    const char* text;
};

// Rows in display order; BuildResourceImageMenu appends them as they stand, so reordering here
// reorders the menu.
const MenuEntry kMenu207[] = {
    {kCmdResRotateCw, "&Rotate 90\xC2\xB0 CW"},
    {kCmdResRotateCcw, "&Rotate 90\xC2\xB0 CCW"},
    {0, nullptr},
    {kCmdResFlipHorizontal, "Flip &Horizontal"},
    {kCmdResFlipVertical, "Flip &Vertical"},
    {0, nullptr},
    {kCmdResGrayscale, "Make &Grayscale"},
    {0, nullptr},
    {kCmdResReimport, "Re&import image..."},
    {0, nullptr},
    {kCmdResRebuildThumbnails, "Rebuild Thumbnails..."},
    {0, nullptr},
    {kCmdResRemoveThumbnails, "R&emove Thumbnails"},
};

// Only an explicit Yes counts; No or closing the box cancels.
bool Confirm(unsigned stringId) { return AppMessageBox(stringId, msgbox::MB_YESNO | msgbox::MB_ICONQUESTION) == msgbox::IDYES; }

// The CReimportImage is constructed before ImportFilesToFolder runs and finished after it returns;
// the result goes back through current and counts as a change only when it is not the original
// image.
bool Reimport(wxWindow* parent, CCDBProject& project, CCDBResFolder& folder, CCDBResImage& image, CCDBResBase** current) {
    CReimportImage reimport(project, folder, image);
    // kImportSeveralFiles is absent, so ChooseImportFiles keeps at most one chosen file.
    ImportFilesToFolder(parent, project, &folder, kImportImagesOnly | kImportKeepList, CCDBResBase::kImage);
    CCDBResBase* result = reimport.Finish();
    if (current) *current = result;
    return result != &image;
}

}  // namespace

std::unique_ptr<wxMenu> BuildResourceImageMenu(const std::vector<CCDBResImage*>& images) {
    auto menu = std::make_unique<wxMenu>();
    for (const MenuEntry& entry : kMenu207) {
        if (!entry.command) {
            menu->AppendSeparator();
            continue;
        }
        // Each item's id comes from its command, and its enabled state from the same availability
        // check that RunResourceImageCommand repeats.
        menu->Append(MenuIdFromCommand(entry.command), wxString::FromUTF8(entry.text));
        menu->Enable(MenuIdFromCommand(entry.command), IsImageCommandAvailable(entry.command, images));
    }
    return menu;
}

bool RunResourceImageCommand(wxWindow* parent, CCDBProject& project, CCDBResFolder& folder,
                             const std::vector<CCDBResBase*>& selected, int command, CCDBResBase** current) {
    // Cleared first so that every early return leaves current null.
    if (current) *current = nullptr;
    const std::vector<CCDBResImage*> images = CollectSelectedImages(selected);
    // The function is public and can be reached without the menu, so availability is checked again
    // here.
    if (!IsImageCommandAvailable(command, images)) return false;
    if (command == kCmdResReimport) return Reimport(parent, project, folder, *images.front(), current);
    // Thumbnail removal has its own confirmation and skips the grayscale and GIF questions below.
    if (command == kCmdResRemoveThumbnails) {
        if (!Confirm(12020)) return false;
        RemoveImageThumbnails(project, images);
        return true;
    }
    if (command == kCmdResGrayscale && !Confirm(12019)) return false;
    // For a command that changes image files, a single GIF among the selected images is enough to
    // ask 12021; refusing cancels the command for all of them.
    if (IsChangingImageCommand(command) && HasGifImage(images) && !Confirm(12021)) return false;
    // Default options for every command but the rebuild; ApplyImageCommand receives a pointer to
    // them in every case.
    ThumbnailOptions rebuild;
    if (command == kCmdResRebuildThumbnails) {
        CDlgResRebuildThumbnails dialog(parent);
        // A cancelled dialog, or a width or height below 1, ends without changes.
        if (dialog.DoModal() != wxID_OK || dialog.m_options.width < 1 || dialog.m_options.height < 1) return false;
        rebuild = dialog.m_options;
    }
    wxBusyCursor wait;
    // True only when ApplyImageCommand reports at least one changed image; the busy cursor lasts
    // until it returns.
    return ApplyImageCommand(project, images, command, &rebuild) > 0;
}

bool ShowResourceImageMenu(wxWindow* parent, CCDBProject& project, CCDBResFolder* folder,
                           const std::vector<CCDBResBase*>& selected, const wxPoint& where, CCDBResBase** current) {
    // Without a folder no menu is shown.
    if (!folder) return false;
    const std::unique_ptr<wxMenu> menu = BuildResourceImageMenu(CollectSelectedImages(selected));
    const int chosen = parent->GetPopupMenuSelectionFromUser(*menu, where);
    // wxID_NONE means the menu was dismissed without a choice.
    if (chosen == wxID_NONE) return false;
    return RunResourceImageCommand(parent, project, *folder, selected, static_cast<int>(CommandFromMenuId(chosen)), current);
}
