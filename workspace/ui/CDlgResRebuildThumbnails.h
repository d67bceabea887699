#pragma once
// Dialog 215 "Rebuild thumbnails": the size of the web thumbnails to make again and whether they
// are grey. The values are the import's thumbnail options: read when the dialog is made,
// written back by "Rebuild".
#include <wx/checkbox.h>

#include "app/ui/CGrayDialog.h"
#include "app/ui/CNumberEditCtrl.h"
#include "workspace/ResourceImport.h"

class CDlgResRebuildThumbnails : public CGrayDialog {
public:
    static constexpr int kDialogId = 215;
    static constexpr int kIdWidth = 2702;
    static constexpr int kIdHeight = 2696;
    static constexpr int kIdGrayscale = 2286;
    static constexpr int kIdHelp = 2287;

    explicit CDlgResRebuildThumbnails(wxWindow* parent);

    bool OnInitDialog() override;
    void OnOK() override;

    ThumbnailOptions m_options;

private:
    wxCheckBox* m_grayscale = nullptr;
    CNumberEditCtrl m_width;
    CNumberEditCtrl m_height;
};
