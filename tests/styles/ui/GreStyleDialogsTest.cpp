// The graphic style dialogs: the style list with its add, rename and delete, the style sheet
// and its four pages, the graphic label dialog, and the main window's GRE Styles command.
#include <gtest/gtest.h>

#include <filesystem>
#include <wx/checkbox.h>
#include <wx/fontenum.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "app/FileHelpers.h"
#include "app/Paths.h"
#include "app/Settings.h"
#include "app/ui/CGrayPropertySheet.h"
#include "app/ui/HelpTopics.h"
#include "app/ui/CImageViewCtrl.h"
#include "app/ui/ProjectDialogs.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "app/ui/model/ShellIds.h"
#include "imaging/GreImageSource.h"
#include "imaging/GreRenderer.h"
#include "imaging/ImageFiles.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBGREStyle.h"
#include "projectdb/CCDBProject.h"
#include "styles/ui/CDlgGreStyleAdd.h"
#include "styles/ui/CDlgGreStyles.h"
#include "styles/ui/CDlgInsertLabelGre.h"
#include "styles/ui/CPageGREStyle1.h"
#include "styles/ui/CPageGREStyle2.h"
#include "styles/ui/CPageGREStyle4.h"
#include "styles/ui/GreStyleServices.h"
#include "styles/ui/GreStyleSheet.h"
#include "styles/ui/StyleDialogs.h"
#include "tests/app/mainwin/MainWindowFixture.h"
#include "tests/app/ui/WxTestApp.h"

namespace {

// The colour that the picture named for a red background must put into all three background
// colours.
constexpr CIColorRGBA kRed{255, 0, 0, 255};
// The grey the colours start from when the picture's name carries no colour.
constexpr CIColorRGBA kGrey{128, 128, 128, 255};

// A picture of the window once it has painted what the test just changed.
void Snap(wxWindow* window, const std::string& fileName) {
    // Refresh and Update, then pumping twice around a short sleep, so the paint of the last change
    // lands before the screenshot.
    window->Refresh();
    window->Update();
    PumpEvents(10);
    wxMilliSleep(100);
    PumpEvents(5);
    SaveScreenshot(window, fileName);
}

// Equal only with the same size and the same pixel buffer.
bool SamePicture(const CIImageRGBA& a, const CIImageRGBA& b) { return a.GetSize() == b.GetSize() && a.Pixels() == b.Pixels(); }

// A click on a check box or radio button as the user makes it: the new state, then its event.
void Click(wxWindow* control) {
    // SetValue sends no event, so the new state is set and the event is built and processed by
    // hand; other control types are left alone.
    if (auto* check = dynamic_cast<wxCheckBox*>(control)) {
        check->SetValue(!check->GetValue());
        wxCommandEvent event(wxEVT_CHECKBOX, check->GetId());
        event.SetEventObject(check);
        event.SetInt(check->GetValue());
        check->ProcessWindowEvent(event);
    } else if (auto* radio = dynamic_cast<wxRadioButton*>(control)) {
        radio->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
        event.SetEventObject(radio);
        radio->ProcessWindowEvent(event);
    }
}

class GreStyleDialogsTest : public MainWindowTest {
protected:
    GreStyleDialogsTest() {
        // Heading uses Verdana at weight 600 and height 14. The project lives in the temp folder
        // so that library pictures can be written beside it.
        m_project = std::make_unique<CCDBProject>(CString((m_temp / "project/").c_str()));
        auto heading = std::make_unique<CCDBGREStyle>("Heading", CSize{200, 40});
        heading->m_textRun.m_font.SetFaceName("Verdana");
        heading->m_textRun.m_font.lfWeight = 600;
        heading->m_textRun.m_font.lfHeight = 14;
        heading->m_hAlign = 7;  // outside the list: stays as it is
        m_project->m_greStyles.push_back(std::move(heading));
        m_project->m_greStyles.push_back(std::make_unique<CCDBGREStyle>("Button", CSize{120, 24}));
        // Two library pictures, one made for a red background.
        CIImageRGBA picture(40, 20);
        // Both pictures are 40 by 20; only the first carries a background colour in its name.
        std::filesystem::create_directories(m_temp / "project/library/buttons");
        WritePngRgba(CString((m_temp / "project/library/buttons/btn__bg#FF0000.png").c_str()), picture);
        WritePngRgba(CString((m_temp / "project/library/buttons/plain.png").c_str()), picture);
        // The picker hook is replaced: an empty m_pickedFile answers false, otherwise the image
        // becomes that library file. The old hook is kept for the destructor.
        m_previousPicker = SetGreImagePicker([this](CCDBProject*, CCDBImage& image, wxWindow*) {
            if (m_pickedFile.IsEmpty()) return false;
            image.m_kind = CCDBImage::kLibrary;
            image.m_libraryFile = m_pickedFile;
            return true;
        });
        // Typed names are consumed from the front, one per prompt; an empty queue answers false.
        m_previousPrompt = SetGreNamePrompt([this](const CString&, const CString&, CString& name, wxWindow*) {
            if (m_typedNames.empty()) return false;
            name = m_typedNames.front();
            m_typedNames.erase(m_typedNames.begin());
            return true;
        });
    }
    ~GreStyleDialogsTest() override {
        SetGreImagePicker(m_previousPicker);
        SetGreNamePrompt(m_previousPrompt);
    }

    CCDBGREStyle& Heading() { return *m_project->m_greStyles[0]; }

    // Runs the sheet on a style; `act` works in it and presses OK or Cancel.
    bool RunSheet(CCDBGREStyle& style, const std::function<void(CGrayPropertySheet&)>& act) {
        bool ok = false;
        // RunGreStyleSheet blocks in the sheet's loop, so act runs inside it and the result is
        // read once that loop ends.
        RunModal([&] {
            ok = RunGreStyleSheet(m_project.get(), style, nullptr);
            return 0;
        }, [&] {
            auto* sheet = FindTopLevel<CGrayPropertySheet>();
            ASSERT_NE(sheet, nullptr);
            act(*sheet);
        });
        return ok;
    }

    // Switches pages and pumps so the page is built. The cast gives null for a page of another
    // type, which the tests check where they need the page.
    template <class Page>
    static Page* ShowPage(CGrayPropertySheet& sheet, int index) {
        EXPECT_TRUE(sheet.SetActivePage(index));
        PumpEvents(3);
        return dynamic_cast<Page*>(sheet.GetPage(index));
    }

    std::unique_ptr<CCDBProject> m_project;
    CString m_pickedFile;
    std::vector<CString> m_typedNames;
    GreImagePicker m_previousPicker;
    GreNamePrompt m_previousPrompt;
};

}  // namespace

TEST_F(GreStyleDialogsTest, CancelledSheetKeepsAnUninstalledFaceAndEveryField) {
    // The test needs a face the machine lacks, to show that an uninstalled face is not replaced by
    // one that is installed.
    for (const wxString& face : wxFontEnumerator::GetFacenames()) ASSERT_NE(face.Lower(), "verdana") << "the test needs a machine without Verdana";
    // A full copy, compared with == after each run.
    const CCDBGREStyle before = Heading();
    const bool ok = RunSheet(Heading(), [&](CGrayPropertySheet& sheet) {
        auto* text = ShowPage<CPageGREStyle1>(sheet, 0);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetFamilyBox()->GetValue(), "Verdana");
        EXPECT_EQ(text->GetSizeBox()->GetValue(), "14");
        EXPECT_TRUE(static_cast<wxCheckBox*>(text->FindWindow(CPageGREStyle1::kIdBold))->GetValue());
        EXPECT_GT(text->GetPreview()->GetImage().GetWidth(), 0);
        Snap(&sheet, "gre_sheet_text.png");
        // Every page opened, one field changed, then Cancel.
        ShowPage<CGREStylePropertyPage>(sheet, 1);
        Snap(&sheet, "gre_sheet_background.png");
        ShowPage<CGREStylePropertyPage>(sheet, 2);
        Snap(&sheet, "gre_sheet_border.png");
        ShowPage<CGREStylePropertyPage>(sheet, 3);
        Snap(&sheet, "gre_sheet_size.png");
        ShowPage<CGREStylePropertyPage>(sheet, 0);
        // Italic is the only edit before Cancel, and the checks after the run show that it is
        // dropped.
        Click(text->FindWindow(CPageGREStyle1::kIdItalic));
        ClickButton(sheet.FindWindow(wxID_CANCEL));
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(Heading().m_textRun.m_font.GetFaceName(), "Verdana");
    EXPECT_EQ(Heading().m_textRun.m_font.lfItalic, 0);
    EXPECT_TRUE(Heading() == before);

    // Opened and confirmed untouched, nothing is rewritten: not the face, the weight of 600,
    // the positive height or the alignment outside the list.
    EXPECT_TRUE(RunSheet(Heading(), [&](CGrayPropertySheet& sheet) {
        for (int page = 0; page < 4; ++page) ShowPage<CGREStylePropertyPage>(sheet, page);
        ClickButton(sheet.FindWindow(wxID_OK));
    }));
    EXPECT_EQ(Heading().m_textRun.m_font.GetFaceName(), "Verdana");
    EXPECT_EQ(Heading().m_textRun.m_font.lfWeight, 600);
    EXPECT_EQ(Heading().m_textRun.m_font.lfHeight, 14);
    EXPECT_EQ(Heading().m_hAlign, 7);
    EXPECT_TRUE(Heading() == before);
}

TEST_F(GreStyleDialogsTest, TextPageWritesWhatTheUserChangesOnOk) {
    const CString id = Heading().m_id;
    EXPECT_TRUE(RunSheet(Heading(), [&](CGrayPropertySheet& sheet) {
        auto* text = ShowPage<CPageGREStyle1>(sheet, 0);
        ASSERT_NE(text, nullptr);
        // Bold was on from weight 600; clearing it stores 400.
        Click(text->FindWindow(CPageGREStyle1::kIdBold));
        Click(text->FindWindow(CPageGREStyle1::kIdLowercase));
        // Upper case clears lower case, so only upper case is stored.
        Click(text->FindWindow(CPageGREStyle1::kIdUppercase));
        EXPECT_FALSE(static_cast<wxCheckBox*>(text->FindWindow(CPageGREStyle1::kIdLowercase))->GetValue());
        // A size is taken when picked from the list.
        text->GetSizeBox()->SetSelection(0);
        // Choosing from code sends no combo box event, so one is sent by hand; entry 0 stores a
        // height of 0.
        wxCommandEvent pick(wxEVT_COMBOBOX, CPageGREStyle1::kIdSize);
        pick.SetEventObject(text->GetSizeBox());
        text->GetSizeBox()->ProcessWindowEvent(pick);
        ClickButton(sheet.FindWindow(wxID_OK));
    }));
    const CCDBGREStyle& style = Heading();
    // The style keeps its id through the edit.
    EXPECT_EQ(style.m_id, id);
    EXPECT_EQ(style.m_textRun.m_font.lfWeight, 400);
    EXPECT_EQ(style.m_textRun.m_font.lfHeight, 0);
    EXPECT_TRUE(style.m_makeUppercase);
    EXPECT_FALSE(style.m_makeLowercase);
    EXPECT_EQ(style.m_textRun.m_font.GetFaceName(), "Verdana");
}

TEST_F(GreStyleDialogsTest, PictureNamedForRedSetsItsColoursAndHidesSource) {
    const bool ok = RunSheet(Heading(), [&](CGrayPropertySheet& sheet) {
        auto* background = ShowPage<CPageGREStyle2>(sheet, 1);
        ASSERT_NE(background, nullptr);
        // The select button follows the Use check and is disabled while it is off.
        wxWindow* select = background->FindWindow(CGreImagePage::kIdSelect);
        EXPECT_FALSE(background->GetUseCheck()->GetValue());
        EXPECT_FALSE(select->IsEnabled());
        Click(background->GetUseCheck());
        EXPECT_TRUE(select->IsEnabled());

        // The picker hook hands back this name; its #FF0000 background part sets all three colours
        // to red and hides Source and Reset.
        m_pickedFile = "buttons\\btn__bg#FF0000.png";
        ClickButton(select);
        PumpEvents(3);
        EXPECT_FALSE(background->IsSourceColorShown());
        EXPECT_FALSE(background->FindWindow(CGreImagePage::kIdReset)->IsShown());
        EXPECT_TRUE(background->FindWindow(CGreImagePage::kIdNewColor)->IsShown());
        EXPECT_EQ(static_cast<wxTextCtrl*>(background->FindWindow(CPageGREStyle2::kIdName))->GetValue(), "buttons\\btn__bg#FF0000.png");
        Snap(&sheet, "gre_sheet_background_picture.png");
        ClickButton(sheet.FindWindow(wxID_OK));
    });
    ASSERT_TRUE(ok);
    const CCDBGREStyle& style = Heading();
    EXPECT_EQ(style.m_backImage.m_kind, CCDBImage::kLibrary);
    for (const CCDBColor& color : {style.m_backResetColor, style.m_backSourceColor, style.m_backNewColor})
        EXPECT_EQ(color.m_rgba, kRed);

    // Without a hint: Source shows and the colours start grey. Use off keeps the reference in
    // the page; on again puts it back.
    EXPECT_TRUE(RunSheet(Heading(), [&](CGrayPropertySheet& sheet) {
        auto* background = ShowPage<CPageGREStyle2>(sheet, 1);
        ASSERT_NE(background, nullptr);
        EXPECT_TRUE(background->GetUseCheck()->GetValue());
        EXPECT_FALSE(background->IsSourceColorShown());
        // The plain picture brings the Source colour back; its colours start grey, as the check
        // after the sheet shows.
        m_pickedFile = "buttons\\plain.png";
        ClickButton(background->FindWindow(CGreImagePage::kIdSelect));
        PumpEvents(3);
        EXPECT_TRUE(background->IsSourceColorShown());
        // Use off disables placement but keeps the chosen file, and on enables it again. Left off
        // at OK, the image kind is kNone while the file stays.
        Click(background->GetUseCheck());
        EXPECT_FALSE(background->FindWindow(CGreImagePage::kIdPlacement)->IsEnabled());
        Click(background->GetUseCheck());
        EXPECT_TRUE(background->FindWindow(CGreImagePage::kIdPlacement)->IsEnabled());
        Click(background->GetUseCheck());
        ClickButton(sheet.FindWindow(wxID_OK));
    }));
    EXPECT_EQ(Heading().m_backImage.m_kind, CCDBImage::kNone);
    EXPECT_EQ(Heading().m_backImage.m_libraryFile, "buttons\\plain.png");
    EXPECT_EQ(Heading().m_backSourceColor.m_rgba, kGrey);
}

TEST_F(GreStyleDialogsTest, SizePageEditsOnlyFixedSizesWithinTheRenderersLimits) {
    EXPECT_TRUE(RunSheet(Heading(), [&](CGrayPropertySheet& sheet) {
        auto* size = ShowPage<CPageGREStyle4>(sheet, 3);
        ASSERT_NE(size, nullptr);
        EXPECT_TRUE(size->GetWidthEdit().GetEdit()->IsEnabled());
        // Fit text disables the width edit, so the stored width stays 200.
        Click(size->FindWindow(CPageGREStyle4::kIdWidthFitText));
        EXPECT_FALSE(size->GetWidthEdit().GetEdit()->IsEnabled());
        EXPECT_TRUE(size->GetHeightEdit().GetEdit()->IsEnabled());
        Snap(&sheet, "gre_sheet_size_fit.png");
        Click(size->FindWindow(CPageGREStyle4::kIdHeightFixed));
        // 5000 is more than the renderer allows and is stored as kMaxGreImageSide.
        size->GetHeightEdit().GetEdit()->SetValue("5000");
        ClickButton(sheet.FindWindow(wxID_OK));
    }));
    EXPECT_EQ(Heading().m_widthMode, CCDBGREStyle::kFitText);
    EXPECT_EQ(Heading().m_width, 200);
    EXPECT_EQ(Heading().m_height, kMaxGreImageSide);
}

TEST_F(GreStyleDialogsTest, StyleListAddsRenamesAndDeletesByTheNameRules) {
    // Renamed so that adding "Heading" later is no clash.
    Heading().m_name = "Title";
    CDlgGreStyles dialog(m_project.get(), nullptr);
    RunModal([&] { return dialog.DoModal(); }, [&] {
        // The list is sorted: Button comes first although it is second in the project, and the
        // first item is selected.
        EXPECT_EQ(dialog.GetList()->GetItemCount(), 2);
        EXPECT_EQ(dialog.GetList()->GetItemText(0), "Button");
        EXPECT_EQ(dialog.GetSelectedStyle()->m_name, "Button");
        EXPECT_GT(dialog.GetPreview()->GetImage().GetWidth(), 0);
        Snap(&dialog, "gre_styles.png");

        // " Heading " is added trimmed, as a copy of the selected style; "heading" is refused.
        auto runAdd = [&](const std::function<void(CDlgGreStyleAdd&)>& act) {
            // OnAdd opens the add dialog's own loop, so act runs inside it.
            RunModal([&] {
                dialog.OnAdd();
                return 0;
            }, [&] {
                auto* add = FindTopLevel<CDlgGreStyleAdd>();
                ASSERT_NE(add, nullptr);
                act(*add);
            });
        };
        auto typeName = [](CDlgGreStyleAdd& add, const char* name) {
            static_cast<wxTextCtrl*>(add.FindWindow(CDlgGreStyleAdd::kIdName))->SetValue(name);
        };
        runAdd([&](CDlgGreStyleAdd& add) {
            // Source is enabled only once Clone is chosen.
            EXPECT_FALSE(add.FindWindow(CDlgGreStyleAdd::kIdSource)->IsEnabled());
            typeName(add, "  ");
            ClickButton(add.FindWindow(wxID_OK));
            // m_boxes records each message box shown, so its size counts the refusals.
            ASSERT_EQ(m_boxes.size(), 1u);
            EXPECT_EQ(m_boxes[0].text, "You must enter a name");
            typeName(add, " Heading ");
            Click(add.FindWindow(CDlgGreStyleAdd::kIdClone));
            EXPECT_TRUE(add.FindWindow(CDlgGreStyleAdd::kIdSource)->IsEnabled());
            Snap(&add, "gre_style_add.png");
            ClickButton(add.FindWindow(wxID_OK));
        });
        ASSERT_EQ(m_project->m_greStyles.size(), 3u);
        CCDBGREStyle* added = m_project->m_greStyles[2].get();
        EXPECT_EQ(added->m_name, "Heading");
        // Button was selected, so the clone takes its width of 120 but gets a new id.
        EXPECT_EQ(added->m_width, 120);  // a copy of Button
        EXPECT_NE(added->m_id, m_project->m_greStyles[1]->m_id);
        EXPECT_EQ(dialog.GetSelectedStyle(), added);
        // Adding leaves the changed flag clear; the delete below sets it.
        EXPECT_FALSE(dialog.IsChanged());
        runAdd([&](CDlgGreStyleAdd& add) {
            typeName(add, "heading");
            ClickButton(add.FindWindow(wxID_OK));
            ASSERT_EQ(m_boxes.size(), 2u);
            EXPECT_EQ(m_boxes[1].text, "A GRE Style with this name already exists.");
            // The duplicate is refused without closing the add dialog.
            EXPECT_TRUE(add.IsModal());
            ClickButton(add.FindWindow(wxID_CANCEL));
        });
        EXPECT_EQ(m_project->m_greStyles.size(), 3u);

        // A rename to "" or to another style's name is refused and asked again.
        m_typedNames = {"", "BUTTON", " Subheading "};
        // The prompt hook answers from the queue: "" and "BUTTON" (Button's name in another case)
        // are refused with one box each, then " Subheading " is taken trimmed.
        dialog.OnRename();
        EXPECT_EQ(added->m_name, "Subheading");
        ASSERT_EQ(m_boxes.size(), 4u);
        EXPECT_EQ(m_boxes[2].text, "You must enter a name");
        EXPECT_EQ(m_boxes[3].text, "A GRE Style with this name already exists.");
        // The list resorts, so Subheading falls between Button and Title.
        EXPECT_EQ(dialog.GetList()->GetItemText(1), "Subheading");

        // m_answer answers the confirmation box; No leaves the styles as they are.
        m_answer = msgbox::IDNO;
        dialog.OnDelete();
        EXPECT_EQ(m_project->m_greStyles.size(), 3u);
        EXPECT_EQ(m_boxes.back().text, "Are your sure to delete GRE style Subheading?");
        m_answer = msgbox::IDYES;
        dialog.OnDelete();
        EXPECT_EQ(m_project->m_greStyles.size(), 2u);
        EXPECT_TRUE(dialog.IsChanged());
        // After the delete, the selection moves to Button.
        EXPECT_EQ(dialog.GetSelectedStyle()->m_name, "Button");
        ClickButton(dialog.FindWindow(wxID_OK));
    });
    EXPECT_EQ(dialog.GetChosenStyle()->m_name, "Button");
}

TEST_F(GreStyleDialogsTest, LabelDialogShowsTheDocumentsFieldsAndReturnsTheStoredForm) {
    auto document = std::make_unique<CCDBDoc>();
    document->SetTitle("Welcome home");
    CDlgInsertLabelGre dialog(m_project.get(), document.get(), nullptr);
    // The stored form keeps the field, while the preview shows it expanded to the title "Welcome
    // home".
    dialog.SetLabelText("{Document Title}");
    dialog.SetChosenStyle(&Heading());
    RunModal([&] { return dialog.DoModal(); }, [&] {
        EXPECT_EQ(dialog.GetStyleList()->GetStringSelection(), "Heading");
        CIImageRGBA expected;
        // The reference picture is rendered directly from the style with the expanded text.
        ASSERT_TRUE(RenderGreImage(m_project.get(), document.get(), &expected, &Heading(), "Welcome home"));
        EXPECT_TRUE(SamePicture(dialog.GetPreview()->GetImage(), expected));
        Snap(&dialog, "gre_label.png");
        dialog.GetTextEdit()->SetValue("{Document Title} 2");
        // Each text change redraws the preview.
        EXPECT_FALSE(SamePicture(dialog.GetPreview()->GetImage(), expected));
        ClickButton(dialog.FindWindow(wxID_OK));
    });
    // The stored text keeps the field unexpanded.
    EXPECT_EQ(dialog.GetLabelText(), "{Document Title} 2");
    EXPECT_EQ(dialog.GetChosenStyle(), &Heading());

    // Without styles OK keeps the dialog open.
    m_project->m_greStyles.clear();
    CDlgInsertLabelGre empty(m_project.get(), nullptr, nullptr);
    RunModal([&] { return empty.DoModal(); }, [&] {
        ClickButton(empty.FindWindow(wxID_OK));
        EXPECT_TRUE(empty.IsModal());
        // Without a style there is no preview picture.
        EXPECT_EQ(empty.GetPreview()->GetImage().GetWidth(), 0);
        ClickButton(empty.FindWindow(wxID_CANCEL));
    });
}

TEST_F(GreStyleDialogsTest, EditedStyleMarksThePagesAndGetsNewPicturesAlone) {
    // The command stays disabled until a project is loaded, and is disabled again after its dialog
    // is unregistered.
    RegisterStyleDialogs();
    CWndMain& window = OpenWindow();
    EXPECT_FALSE(IsCommandEnabled(ID_GRE_STYLES));
    ASSERT_TRUE(window.LoadProject(CopySampleProject()));
    EXPECT_TRUE(IsCommandEnabled(ID_GRE_STYLES));
    CCDBProject* project = window.GetProject();
    project->m_greStyles.push_back(std::make_unique<CCDBGREStyle>("Alpha", CSize{120, 30}));
    project->m_greStyles.push_back(std::make_unique<CCDBGREStyle>("Beta", CSize{120, 30}));
    CCDBGREStyle* alpha = project->m_greStyles[project->m_greStyles.size() - 2].get();
    CCDBGREStyle* beta = project->m_greStyles.back().get();
    CCDBBase* page = project->m_root.GetChild(0);
    // The address of the picture made for "Garden" on the first page with the given style.
    auto picture = [&](CCDBGREStyle* style) {
        CString address, expanded;
        int width = 0, height = 0, fileSize = 0;
        EXPECT_TRUE(GetGreImage(project, page, style, "Garden", address, expanded, width, height, fileSize));
        return address;
    };
    const CString alphaBefore = picture(alpha), betaBefore = picture(beta);
    const auto betaFile = std::filesystem::path((project->GetSiteFolder() + betaBefore).c_str());
    // Beta's file time is kept to show later that its picture was not rewritten.
    const auto betaTime = std::filesystem::last_write_time(betaFile);
    // Change marks are cleared so that the checks after the edit see only what the edit marks.
    project->m_root.SetChangedRecursive(false);

    RunModal([&] {
        window.ProcessCommand(ID_GRE_STYLES);
        return 0;
    }, [&] {
        auto* dialog = FindTopLevel<CDlgGreStyles>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->GetSelectedStyle(), alpha);
        RunModal([&] {
            dialog->OnEdit();
            return 0;
        }, [&] {
            auto* sheet = FindTopLevel<CGrayPropertySheet>();
            ASSERT_NE(sheet, nullptr);
            auto* text = ShowPage<CPageGREStyle1>(*sheet, 0);
            ASSERT_NE(text, nullptr);
            Click(text->FindWindow(CPageGREStyle1::kIdItalic));
            ClickButton(sheet->FindWindow(wxID_OK));
        });
        // OK in the sheet applies the edit and marks the list dialog changed, so the later Cancel
        // does not undo it.
        EXPECT_TRUE(dialog->IsChanged());
        ClickButton(dialog->FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(alpha->m_textRun.m_font.lfItalic, 1);
    // Every top-level page is marked changed by the edit.
    for (int i = 0; i < project->m_root.GetChildCount(); ++i) EXPECT_TRUE(project->m_root.GetChild(i)->IsChanged()) << i;
    // Only alpha gets a new picture; beta keeps both its address and its file's time.
    EXPECT_NE(picture(alpha), alphaBefore);
    EXPECT_EQ(picture(beta), betaBefore);
    EXPECT_EQ(std::filesystem::last_write_time(betaFile), betaTime);
    RegisterProjectDialog(ID_GRE_STYLES, nullptr);
    EXPECT_FALSE(IsCommandEnabled(ID_GRE_STYLES));
}

TEST_F(GreStyleDialogsTest, EveryGraphicStyleWindowHasItsHelpPage) {
    // The system path points at the source tree's system folder, so the help files are read from
    // there.
    SetSettingString("SystemPath", CString(TARNWICK_SOURCE_DIR "/system/"), HKEY_LOCAL_MACHINE);
    InitSystemPath();
    for (unsigned topic : {132u, 133u, 134u, 135u, 136u, 137u, 138u}) {
        const CHelpTopic page = FindHelpTopic(topic);
        CString text;
        ASSERT_TRUE(LoadFileToString(GetHelpLanguageFolder() + page.page + ".htm", text)) << topic;
        // A topic with an anchor needs an element with that id on its page; the anchor's first
        // character is dropped before the match.
        if (!page.anchor.IsEmpty()) EXPECT_NE(text.Find("id=\"" + page.anchor.Mid(1) + "\""), -1) << topic;
    }
}
