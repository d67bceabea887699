// The resource import and picture windows: the import options and rebuild dialogs with their
// settings, the import that asks for options only when pictures are chosen and can be cancelled,
// the picture menu with its questions, and the tiles of a folder.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "app/Settings.h"
#include "app/StringTable.h"
#include "app/ui/CDlgProgress.h"
#include "app/ui/MainMenuData.h"
#include "app/ui/model/AppMessageBox.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "tests/app/ui/WxTestApp.h"
#include "tests/workspace/ResourceFixture.h"
#include "workspace/ResourceImageCommands.h"
#include "workspace/ResourceImport.h"
#include "workspace/ui/CDlgImportOptions.h"
#include "workspace/ui/CDlgResRebuildThumbnails.h"
#include "workspace/ui/ResourceImageMenu.h"
#include "workspace/ui/ResourceImportUi.h"
#include "workspace/ui/ResourceTileList.h"

namespace {

// The result stays 12345 whenever GetSettingDword does not write the value, which keeps an
// unwritten setting apart from the 0, 1 and sizes the tests expect.
uint32_t Setting(const char* name) {
    uint32_t value = 12345;
    GetSettingDword(name, value, HKEY_CURRENT_USER);
    return value;
}

// Sets the radio button and then sends wxEVT_RADIOBUTTON through its own handler, because SetValue
// alone raises no event in wxWidgets; the dialog's handlers that enable and disable fields
// therefore run as they would for a click. The ASSERT_NE ends only this helper, not the calling
// test.
void Choose(wxWindow* dialog, int id) {
    auto* radio = dynamic_cast<wxRadioButton*>(dialog->FindWindow(id));
    ASSERT_NE(radio, nullptr);
    radio->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, id);
    event.SetEventObject(radio);
    event.SetInt(1);
    radio->GetEventHandler()->ProcessEvent(event);
}

// Same as Choose for a check box: the event's int of 1 or 0 matches the new state, so a handler
// that reads the event or the control sees the same value.
void Toggle(wxWindow* dialog, int id, bool value) {
    auto* box = dynamic_cast<wxCheckBox*>(dialog->FindWindow(id));
    ASSERT_NE(box, nullptr);
    box->SetValue(value);
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetEventObject(box);
    event.SetInt(value ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(event);
}

// Only sets the text; tests that depend on the typed value check it after the dialog ends, when
// the dialog reads its fields.
void Type(wxWindow* dialog, int id, const char* text) {
    auto* edit = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(id));
    ASSERT_NE(edit, nullptr);
    edit->SetValue(text);
}

bool Enabled(wxWindow* dialog, int id) { return dialog->FindWindow(id)->IsEnabled(); }

// Adds message box capture on top of the resource fixture: every box the code under test shows is
// recorded instead of waiting for a user.
class ResourceWindows : public ResourceFixture {
protected:
    ResourceWindows() {
        UnloadLanguagePack();
        // The handler records each box's text and answers with m_answer; the handler that was set
        // before is kept so the destructor can put it back.
        m_previous = SetAppMessageBoxHandler([this](const CString& text, unsigned) {
            m_boxes.push_back(text);
            return m_answer;
        });
    }
    ~ResourceWindows() override { SetAppMessageBoxHandler(m_previous); }

    // Texts of all boxes shown so far, in order; tests check its size and its last entry after
    // each command.
    std::vector<CString> m_boxes;
    // The answer every box gets; a test sets it before the command whose question it should
    // answer.
    int m_answer = msgbox::IDYES;
    AppMessageBoxHandler m_previous;
};

TEST_F(ResourceWindows, ImportOptionsEnableTheirFieldsAndRememberTheChoice) {
    CDlgImportOptions dialog(m_project.get(), nullptr);
    // RunModal runs the first lambda, here the modal loop, and the second while the dialog is
    // shown; the result is what DoModal returned.
    const int result = RunModal([&] { return dialog.DoModal(); },
                                [&] {
                                    using D = CDlgImportOptions;
                                    // Defaults: original sizes, thumbnails of 60 x 40 in colour.
                                    EXPECT_TRUE(dynamic_cast<wxRadioButton*>(dialog.FindWindow(D::kIdOriginalWidth))->GetValue());
                                    EXPECT_FALSE(Enabled(&dialog, D::kIdWidth));
                                    EXPECT_FALSE(Enabled(&dialog, D::kIdWidthPixels));
                                    EXPECT_TRUE(Enabled(&dialog, D::kIdThumbWidth));
                                    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(D::kIdThumbWidth))->GetValue(), "60");
                                    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog.FindWindow(D::kIdHeight))->GetValue(), "300");

                                    // Choosing a constrained width enables the width field and its
                                    // pixels label, and the height field becomes disabled.
                                    Choose(&dialog, D::kIdConstrainWidth);
                                    EXPECT_TRUE(Enabled(&dialog, D::kIdWidth));
                                    EXPECT_TRUE(Enabled(&dialog, D::kIdWidthPixels));
                                    EXPECT_FALSE(Enabled(&dialog, D::kIdHeight));
                                    Type(&dialog, D::kIdWidth, "640");
                                    // With thumbnails off, size fields, grayscale box and width
                                    // label are disabled, but the pixels label after the width is
                                    // not.
                                    Toggle(&dialog, D::kIdThumbnails, false);
                                    for (int id : {D::kIdThumbWidth, D::kIdThumbHeight, D::kIdGrayscale, D::kIdThumbWidthLabel})
                                        EXPECT_FALSE(Enabled(&dialog, id)) << id;
                                    EXPECT_TRUE(Enabled(&dialog, D::kIdThumbWidthPixels));  // the "pixels" labels stay
                                    Toggle(&dialog, D::kIdThumbnails, true);
                                    Toggle(&dialog, D::kIdGrayscale, true);
                                    // Nothing is checked here; after OK the stored thumbnail
                                    // height must be at most 2048.
                                    Type(&dialog, D::kIdThumbHeight, "9999");  // held to the largest size
                                    PumpEvents(40);  // past the toolkit's check-mark animation
                                    EXPECT_TRUE(SaveScreenshot(&dialog, "ImportOptions.png"));
                                    ClickButton(dialog.FindWindow(wxID_OK));
                                });
    EXPECT_EQ(result, wxID_OK);
    // After OK the settings hold what was chosen: ImportUseOriginalWidth reads 1 and
    // ImportConstrainWidth holds the typed 640.
    EXPECT_EQ(Setting("ImportUseOriginalWidth"), 1u);
    EXPECT_EQ(Setting("ImportConstrainWidth"), 640u);
    EXPECT_EQ(Setting("ImportUseOriginalHeight"), 0u);
    EXPECT_EQ(Setting("ImportTnEnable"), 1u);
    EXPECT_EQ(Setting("ImportTnGrayscale"), 1u);
    EXPECT_LE(Setting("ImportTnHeight"), 2048u);
    // The options built from this combination of choices give resize mode 4.
    EXPECT_EQ(dialog.m_options.GetResizeMode(), 4);

    // Cancel writes nothing.
    CDlgImportOptions again(m_project.get(), nullptr);
    // A new dialog reads the settings saved above, so this check depends on the first dialog
    // having ended with OK.
    EXPECT_TRUE(again.m_options.constrainWidth);
    RunModal([&] { return again.DoModal(); }, [&] {
        Choose(&again, CDlgImportOptions::kIdOriginalWidth);
        ClickButton(again.FindWindow(wxID_CANCEL));
    });
    // The setting is unchanged although the original width was chosen before Cancel.
    EXPECT_EQ(Setting("ImportUseOriginalWidth"), 1u);
}

TEST_F(ResourceWindows, OptionsAreAskedOnlyWhenPicturesAreChosen) {
    const CString pdf = MakeFile("Price List.pdf", "%PDF"), swf = MakeFile("intro.swf", "FWS");
    const CString photo = MakePicture("Holiday Photo.JPG", 1000, 500);
    struct Case {
        std::vector<CString> paths;
        bool asked;
        int imported;
    };
    // Only the second case has a picture: PDF and SWF alone open no options dialog; with the photo
    // it is shown once; both cases import two files.
    const Case cases[] = {{{pdf, swf}, false, 2}, {{pdf, photo}, true, 2}};
    for (const Case& c : cases) {
        bool asked = false;
        // The driver is queued before the import: if the import opens the options dialog, it runs
        // inside that modal loop; otherwise it runs during the PumpEvents below, finds no modal
        // dialog and does nothing.
        wxTheApp->CallAfter([&] {
            PumpEvents();
            if (auto* options = FindTopLevel<CDlgImportOptions>(); options && options->IsModal()) {
                asked = true;
                Choose(options, CDlgImportOptions::kIdConstrainWidth);
                Type(options, CDlgImportOptions::kIdWidth, "400");
                EXPECT_TRUE(SaveScreenshot(options, "ImportOptionsAsked.png"));
                ClickButton(options->FindWindow(wxID_OK));
            }
        });
        EXPECT_EQ(ImportChosenFiles(nullptr, *m_project, *m_photos, c.paths), c.imported);
        PumpEvents();
        EXPECT_EQ(asked, c.asked);
    }
    EXPECT_TRUE(m_boxes.empty());
    // Child 3 is the fourth file imported over both rounds (pdf, swf, pdf, photo), that is the
    // photo.
    auto* image = dynamic_cast<CCDBResImage*>(m_photos->GetChild(3));
    ASSERT_NE(image, nullptr);
    // The stored name is lower case without the blank: "Holiday Photo.JPG" becomes
    // "holidayphoto.jpg".
    EXPECT_EQ(image->GetFilename(), "holidayphoto.jpg");
    // A 1000 x 500 picture held to a width of 400 keeps its proportions: 400 x 200.
    EXPECT_EQ(CSize(image->m_width, image->m_height), CSize(400, 200));
    CString last;
    GetSettingString(kImportLastPathSetting, last, HKEY_CURRENT_USER);
    // The folder of the chosen files is remembered as the last import path.
    EXPECT_EQ(last, CString((m_temp / "files").c_str()));
}

TEST_F(ResourceWindows, TooLongPathsAndUnreadableFilesAreReported) {
    // 61 letters plus ".pdf" give a 65-character name.
    const CString longName = MakeFile(std::string(61, 'n') + ".pdf", "x");
    // One path too long refuses the whole selection: even ok.pdf is not imported, and a single box
    // shows string 12001.
    EXPECT_EQ(ImportChosenFiles(nullptr, *m_project, *m_photos, {MakeFile("ok.pdf", "x"), longName}), 0);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], LoadStringById(12001));
    EXPECT_EQ(m_photos->GetCount(), 0);

    // broken.png has a picture name, so the options dialog may open; the driver confirms it if it
    // does.
    wxTheApp->CallAfter([] {
        PumpEvents();
        if (auto* options = FindTopLevel<CDlgImportOptions>()) ClickButton(options->FindWindow(wxID_OK));
    });
    // The file that cannot be read as a picture is skipped and the PDF is still imported, so the
    // count is 1.
    EXPECT_EQ(ImportChosenFiles(nullptr, *m_project, *m_photos, {MakeFile("broken.png", "no picture"), MakeFile("ok.pdf", "x")}), 1);
    ASSERT_EQ(m_boxes.size(), 2u);
    // The message is string 12025, a blank line and the names of the files that failed.
    EXPECT_EQ(m_boxes[1], LoadStringById(12025) + "\n\nbroken.png");

    // Without a target folder nothing is imported and string 12002 is shown.
    EXPECT_EQ(ImportFilesToFolder(nullptr, *m_project, nullptr, kImportSeveralFiles, 0), 0);
    EXPECT_EQ(m_boxes.back(), LoadStringById(12002));
}

TEST_F(ResourceWindows, CancellingTheProgressStopsBeforeTheNextFile) {
    std::vector<CString> paths;
    for (int i = 0; i < 3; ++i) paths.push_back(MakeFile("doc" + std::to_string(i) + ".pdf", "pdf"));
    bool shown = false;
    // Runs inside the progress dialog's loop while the import works through the three files.
    wxTheApp->CallAfter([&] {
        auto* progress = FindTopLevel<CDlgProgress>();
        ASSERT_NE(progress, nullptr);
        shown = progress->IsShown();
        wxWindow* cancel = progress->FindWindow(wxID_CANCEL);
        ASSERT_NE(cancel, nullptr);
        PumpEvents(2);
        EXPECT_TRUE(SaveScreenshot(progress, "ImportProgress.png"));
        ClickButton(cancel);
        EXPECT_TRUE(progress->IsShown());  // Cancel only asks; the import ends the dialog
    });
    const int imported = ImportChosenFiles(nullptr, *m_project, *m_photos, paths);
    EXPECT_TRUE(shown);
    // The file being imported when Cancel was pressed may still finish, so the check is only that
    // fewer than three arrive.
    EXPECT_LT(imported, 3);
    // The folder holds exactly the files reported as imported, and each of them exists on disk.
    EXPECT_EQ(m_photos->GetCount(), imported);
    for (int i = 0; i < m_photos->GetCount(); ++i)
        EXPECT_TRUE(Exists(m_project->GetResourceFilePath(m_photos, m_photos->GetChild(i))));
    // The third file never reaches the project folder.
    EXPECT_FALSE(Exists(InProject("site/res/Photos/doc2.pdf")));
}

TEST_F(ResourceWindows, PictureMenuAsksBeforeItChangesAnything) {
    CCDBResBase* logo = nullptr;
    // The last argument receives the new record; no thumbnail is made (false, 0, 0).
    ASSERT_TRUE(ImportFile(*m_project, MakePicture("logo.gif", 40, 20), m_photos, 0, 0, 0, false, 0, 0, false, &logo));
    // The PDF is added as a plain file record with no file on disk; it takes part in the selection
    // but the picture commands ask nothing about it.
    auto* pdf = new CCDBResBase("manual", CCDBResBase::kFile, "manual.pdf");
    m_photos->AddChild(pdf);

    const std::unique_ptr<wxMenu> menu = BuildResourceImageMenu(CollectSelectedImages({logo, pdf}));
    // The menu for this selection has 13 items; the check of the label text needs the degree sign
    // in UTF-8.
    EXPECT_EQ(menu->GetMenuItemCount(), 13u);
    EXPECT_TRUE(menu->IsEnabled(MenuIdFromCommand(kCmdResReimport)));
    EXPECT_EQ(menu->GetLabelText(MenuIdFromCommand(kCmdResRotateCw)), wxString::FromUTF8("Rotate 90\xC2\xB0 CW"));
    // With an empty selection rotation is disabled.
    EXPECT_FALSE(BuildResourceImageMenu({})->IsEnabled(MenuIdFromCommand(kCmdResRotateCw)));

    // A GIF asks 12021; No leaves it as it is.
    m_answer = msgbox::IDNO;
    // With No the command reports false, only one question (12021) was asked, and the GIF keeps
    // its name.
    EXPECT_FALSE(RunResourceImageCommand(nullptr, *m_project, *m_photos, {logo, pdf}, kCmdResRotateCw));
    EXPECT_EQ(m_boxes, std::vector<CString>{LoadStringById(12021)});
    EXPECT_EQ(logo->GetFilename(), "logo.gif");
    // Grey asks 12019 first, then 12021.
    m_answer = msgbox::IDYES;
    // With Yes both questions are answered: m_boxes grows from one to three, and the GIF is saved
    // as PNG.
    EXPECT_TRUE(RunResourceImageCommand(nullptr, *m_project, *m_photos, {logo}, kCmdResGrayscale));
    EXPECT_EQ(m_boxes.size(), 3u);
    EXPECT_EQ(m_boxes[1], LoadStringById(12019));
    EXPECT_EQ(logo->GetFilename(), "logo.png");

    // The rebuild dialog: a width of 0 does nothing.
    bool rebuilt = true;
    // The comma operator stores the command's result in rebuilt and hands RunModal 0 as its modal
    // result.
    RunModal([&] { return (rebuilt = RunResourceImageCommand(nullptr, *m_project, *m_photos, {logo}, kCmdResRebuildThumbnails)), 0; },
             [] {
                 auto* dialog = FindTopLevel<CDlgResRebuildThumbnails>();
                 ASSERT_NE(dialog, nullptr);
                 // The width field starts at 60.
                 EXPECT_EQ(dynamic_cast<wxTextCtrl*>(dialog->FindWindow(CDlgResRebuildThumbnails::kIdWidth))->GetValue(), "60");
                 Type(dialog, CDlgResRebuildThumbnails::kIdWidth, "0");
                 ClickButton(dialog->FindWindow(wxID_OK));
             });
    // A width of 0 makes the command report false and leaves the picture without a thumbnail.
    EXPECT_FALSE(rebuilt);
    EXPECT_FALSE(dynamic_cast<CCDBResImage*>(logo)->m_hasThumbnail);
    RunModal([&] { return (rebuilt = RunResourceImageCommand(nullptr, *m_project, *m_photos, {logo}, kCmdResRebuildThumbnails)), 0; },
             [] {
                 auto* dialog = FindTopLevel<CDlgResRebuildThumbnails>();
                 ASSERT_NE(dialog, nullptr);
                 Type(dialog, CDlgResRebuildThumbnails::kIdWidth, "50");
                 Type(dialog, CDlgResRebuildThumbnails::kIdHeight, "50");
                 PumpEvents();
                 EXPECT_TRUE(SaveScreenshot(dialog, "RebuildThumbnails.png"));
                 ClickButton(dialog->FindWindow(wxID_OK));
             });
    EXPECT_TRUE(rebuilt);
    // The chosen width is stored for later imports, and the thumbnail file is 50 x 50.
    EXPECT_EQ(Setting("ImportTnWidth"), 50u);
    EXPECT_EQ(Load(m_project->GetResourceThumbFilePath(m_photos, logo)).GetSize(), CSize(50, 50));

    // Removing thumbnails asks 12020.
    m_answer = msgbox::IDNO;
    // With No to the question the command reports false and the thumbnail stays.
    EXPECT_FALSE(RunResourceImageCommand(nullptr, *m_project, *m_photos, {logo}, kCmdResRemoveThumbnails));
    EXPECT_EQ(m_boxes.back(), LoadStringById(12020));
    EXPECT_TRUE(dynamic_cast<CCDBResImage*>(logo)->m_hasThumbnail);
}

TEST_F(ResourceWindows, TilesShowPicturesAndFileIcons) {
    // Only the photo gets a 60 x 40 thumbnail; the other three are imported without one.
    ImportFile(*m_project, MakePicture("photo.jpg", 400, 300), m_photos, 0, 0, 0, true, 60, 40, false);
    ImportFile(*m_project, MakePicture("small.png", 30, 20), m_photos, 0, 0, 0, false, 0, 0, false);
    ImportFile(*m_project, MakeFile("manual.pdf", "%PDF"), m_photos, 0, 0, 0, false, 0, 0, false);
    ImportFile(*m_project, MakePicture("x.jpeg", 30, 20), m_photos, 0, 0, 0, false, 0, 0, false);
    // The colour passed in fills each tile around its picture or icon.
    const std::unique_ptr<wxImageList> tiles = BuildThumbnailList(*m_project, m_photos, *wxWHITE);
    // Four tiles, one per record, the PDF included; each tile is 80 x 60.
    ASSERT_EQ(tiles->GetImageCount(), 4);
    EXPECT_EQ(tiles->GetSize(), wxSize(80, 60));
    // Tiles are cached as a bitmap named after the record's id in the project's cache folder.
    EXPECT_TRUE(Exists(InProject("cache/_twkres_" + std::string(m_photos->GetChild(0)->GetId().c_str()) + ".bmp")));

    // A strip of the four tiles, to look at.
    wxFrame frame(nullptr, wxID_ANY, "Tiles", wxDefaultPosition, wxSize(360, 80));
    frame.Show();
    frame.Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
        wxPaintDC dc(&frame);
        // Tiles are 80 wide with a gap of 8: x is 8, 96, 184 and 272, so the last ends at 352,
        // inside the 360-pixel frame.
        for (int i = 0; i < 4; ++i) tiles->Draw(i, dc, 8 + i * 88, 8);
    });
    frame.Refresh();
    PumpEvents(10);
    EXPECT_TRUE(SaveScreenshot(&frame, "ResourceTiles.png"));
    const wxImage icon = tiles->GetBitmap(2).ConvertToImage();
    // Tile 2 is the PDF; its corner pixel shows the white passed to BuildThumbnailList.
    EXPECT_EQ(icon.GetRed(2, 2), 255);  // background around the icon
}

}  // namespace
