/*
 * Drives the program's dialogs through modal runs on top of the main-window fixture. It covers the
 * tip of the day with its stored counter and hide flag, the licence agreement and its confirmation
 * boxes, the About box layout and its hidden picture, and F1 help from dialogs and property
 * sheets. Each interactive test gives RunModal two lambdas: one starts the dialog, the other acts
 * on it while it is up. The test then checks the result and the settings left behind. The
 * fixture's handler records every message box and answers with m_answer, which a test sets before
 * the click that raises a box.
 */
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>

#include "app/Settings.h"
#include "app/StringTable.h"
#include "app/ui/CDlgAbout.h"
#include "app/ui/CDlgEasterEgg.h"
#include "app/ui/CDlgEula.h"
#include "app/ui/CDlgTip.h"
#include "app/ui/CGrayDialog.h"
#include "app/ui/CGrayPropertySheet.h"
#include "app/ui/HelpTopics.h"
#include "app/ui/model/MessageBoxTypes.h"
#include "platform/SplitString.h"
#include "tests/app/ZipWriter.h"
#include "tests/app/mainwin/MainWindowFixture.h"
#include "tests/app/ui/WxTestApp.h"

namespace {

// Starts from 12345 so that a test comparing against 12345 can tell that the setting was never
// written, as the TipHide100 check does.
uint32_t UserDword(const char* name) {
    uint32_t value = 12345;
    GetSettingDword(name, value, HKEY_CURRENT_USER);
    return value;
}

// The built-in tips as the dialog shows them.
std::vector<CString> BuiltInTips() {
    // Prepares the tips the way the dialog shows them: split at each "###", trim surrounding
    // whitespace and line ends, and turn each literal backslash-n pair into a carriage return.
    // Comparing against this list keeps the test independent of how many tips the resource holds.
    std::vector<CString> tips;
    SplitString(tips, LoadTextResource("TIPOFTHEDAY"), "###");
    for (CString& tip : tips) {
        tip.Trim("\r\n\t ");
        tip.Replace("\\n", "\r");
    }
    return tips;
}

}  // namespace

using DialogsTest = MainWindowTest;

TEST_F(DialogsTest, TipOfTheDayWalksThroughTheCollectionAndKeepsItsPlace) {
    const std::vector<CString> tips = BuiltInTips();
    ASSERT_GE(tips.size(), 3u);
    // TipCount10 keeps growing and picks a tip modulo the number of tips. With 5 tips, a stored 6
    // selects tip 6 % 5 = 1, and GetNextTip then stores 7.
    SetSettingDword("TipCount10", static_cast<uint32_t>(tips.size()) + 1, HKEY_CURRENT_USER);
    CDlgTip tip(kTipOfTheDay, true, nullptr);
    EXPECT_EQ(tip.GetNextTip(), tips[1]);
    EXPECT_EQ(UserDword("TipCount10"), tips.size() + 2);
    // A tip with "\n" in it gets its line break.
    SetSettingDword("TipCount10", static_cast<uint32_t>(tips.size()) - 1, HKEY_CURRENT_USER);
    EXPECT_NE(tip.GetNextTip().Find('\r'), -1);
}

TEST_F(DialogsTest, HiddenOrSuppressedTipsDoNotShow) {
    // The fixture has switched the tip of the day off.
    CDlgTip hidden(kTipOfTheDay, true, nullptr);
    // DoModal returns IDCANCEL without ever showing the dialog, because the fixture stored
    // TipHide10 = 1.
    EXPECT_EQ(hidden.DoModal(), msgbox::IDCANCEL);
    EXPECT_FALSE(hidden.IsShown());
    // The new-project tip is turned off here by the global suppress counter. The counter is raised
    // only around this call and lowered again, so later tests see it at its earlier value.
    ++g_tipSuppressCount;
    CDlgTip greeting(kTipNewProject, false, nullptr);
    EXPECT_EQ(greeting.DoModal(), msgbox::IDCANCEL);
    --g_tipSuppressCount;
}

TEST_F(DialogsTest, TickingTheBoxHidesTheKindAndTheHelpMenuShowsItAgain) {
    // The fixture hides the tip of the day; clearing the flag lets DoModal show it.
    SetSettingDword("TipHide10", 0, HKEY_CURRENT_USER);
    {
        CDlgTip tip(kTipOfTheDay, true, nullptr);
        const int result = RunModal([&] { return tip.DoModal(); },
                                    [&] {
                                        EXPECT_EQ(tip.GetTitle(), "Tip of the Day");
                                        EXPECT_TRUE(tip.GetNextButton()->IsShown());
                                        EXPECT_TRUE(SaveScreenshot(&tip, "TipOfTheDay.png"));
                                        // Ticking the box and then pressing OK is what stores
                                        // TipHide10 = 1, read once the dialog has left its scope.
                                        tip.GetCheckBox()->SetValue(true);
                                        ClickButton(tip.FindWindow(wxID_OK));
                                    });
        EXPECT_EQ(result, msgbox::IDOK);
    }
    EXPECT_EQ(UserDword("TipHide10"), 1u);

    // The Help menu's tip command shows the dialog even with the hide flag set. After OK with the
    // box as it starts, TipHide10 reads 0 again.
    CWndMain& window = OpenWindow();
    bool shown = false;
    // OnTipOfTheDay builds its own dialog, so the second lambda finds it among the top-level
    // windows instead of holding a reference.
    RunModal([&] {
        window.OnTipOfTheDay();
        return 0;
    },
             [&] {
                 auto* tip = FindTopLevel<CDlgTip>();
                 ASSERT_NE(tip, nullptr);
                 shown = tip->IsShown();
                 ClickButton(tip->FindWindow(wxID_OK));
             });
    EXPECT_TRUE(shown);
    EXPECT_EQ(UserDword("TipHide10"), 0u);
}

TEST_F(DialogsTest, NewProjectTipOffersNeitherNextNorHiding) {
    // Closing this tip must leave TipHide100 unwritten, which UserDword reports as its starting
    // 12345.
    CDlgTip tip(kTipNewProject, false, nullptr);
    RunModal([&] { return tip.DoModal(); },
             [&] {
                 EXPECT_EQ(tip.GetTitle(), "New Project");
                 EXPECT_FALSE(tip.GetNextButton()->IsShown());
                 EXPECT_FALSE(tip.GetCheckBox()->IsShown());
                 EXPECT_NE(tip.GetText().Find("Press F1 for help."), -1);
                 EXPECT_TRUE(SaveScreenshot(&tip, "TipNewProject.png"));
                 ClickButton(tip.FindWindow(wxID_OK));
             });
    EXPECT_EQ(UserDword("TipHide100"), 12345u);
}

TEST_F(DialogsTest, AgreementNeedsTheTickAndAConfirmedRefusal) {
    CDlgEula agreement(nullptr);
    // Declining takes several steps. OK without the tick raises a notice and keeps the dialog
    // modal, and the close box does nothing. Decline raises a confirmation that keeps the dialog
    // when answered IDNO and ends it with IDCANCEL when answered IDYES. That makes three recorded
    // boxes: the notice and two confirmations.
    const int declined = RunModal([&] { return agreement.DoModal(); },
                                  [&] {
                                      ClickButton(agreement.FindWindow(wxID_OK));  // not ticked
                                      EXPECT_TRUE(agreement.IsModal());
                                      agreement.Close();  // the close box is ignored
                                      EXPECT_TRUE(agreement.IsModal());
                                      m_answer = msgbox::IDNO;
                                      ClickButton(agreement.FindWindow(CDlgEula::kIdDecline));
                                      EXPECT_TRUE(agreement.IsModal());
                                      m_answer = msgbox::IDYES;
                                      ClickButton(agreement.FindWindow(CDlgEula::kIdDecline));
                                  });
    EXPECT_EQ(declined, msgbox::IDCANCEL);
    ASSERT_EQ(m_boxes.size(), 3u);
    EXPECT_NE(m_boxes[0].text.Find("I have read the End User License Agreement (EULA)"), -1);
    EXPECT_EQ(m_boxes[1].text, "Are you sure about reverting to version 2004?");

    // A second agreement shows that the tick is what OK needs: set it, and OK ends the run with
    // IDOK.
    CDlgEula again(nullptr);
    const int accepted = RunModal([&] { return again.DoModal(); },
                                  [&] {
                                      again.GetReadBox()->SetValue(true);
                                      ClickButton(again.FindWindow(wxID_OK));
                                  });
    EXPECT_EQ(accepted, msgbox::IDOK);
}

TEST_F(DialogsTest, AboutBoxIsPictureWideWithOkAtTheRightAndWhole) {
    CDlgAbout about(nullptr);
    RunModal([&] { return about.DoModal(); },
             [&] {
                 // The client area is exactly the picture's width. OK's right edge sits 15 pixels
                 // in from it and at least 435 pixels down, with 10 pixels free below it whatever
                 // height the theme gives it. Control 2405 must end above OK.
                 const wxSize client = about.GetClientSize();
                 EXPECT_EQ(client.x, CDlgAbout::kPictureWidth);
                 EXPECT_GE(client.y, CDlgAbout::kClientHeight);
                 const wxRect ok = about.FindWindow(wxID_OK)->GetRect();
                 EXPECT_EQ(ok.GetRight() + 1, CDlgAbout::kPictureWidth - 15);
                 EXPECT_GE(ok.y, 435);
                 // However tall the theme makes the button, the box shows it whole, below the line.
                 EXPECT_LE(ok.GetBottom() + 1, client.y - 10);
                 EXPECT_LT(about.FindWindow(2405)->GetRect().GetBottom(), ok.y);
                 EXPECT_TRUE(SaveScreenshot(&about, "About.png"));
                 // Other text typed into the hidden field stays there.
                 about.GetHiddenEdit()->SetValue("tarnishes");
                 EXPECT_EQ(about.GetHiddenEdit()->GetValue(), "tarnishes");
                 about.EndModal(wxID_OK);
             });
    // No language pack is loaded, since the fixture unloads any, so the title text names English.
    EXPECT_NE(CDlgAbout::GetTitleText().Find("(English)"), -1);
}

TEST(HiddenPicture, SwingsAndSettlesAtItsRestPositionAfterTheLastStep) {
    const float amplitude = 900;
    // With the step first and kTicks second, the offset starts at the full amplitude (900 at step
    // 0), is below zero by step 10, and is exactly 0 at step kTicks. That last value is what lets
    // the picture settle on its rest position.
    EXPECT_EQ(CDlgEasterEgg::ComputeOffset(0, CDlgEasterEgg::kTicks, amplitude), 900);
    // Half a period later it is below the rest position.
    EXPECT_LT(CDlgEasterEgg::ComputeOffset(10, CDlgEasterEgg::kTicks, amplitude), 0);
    EXPECT_EQ(CDlgEasterEgg::ComputeOffset(CDlgEasterEgg::kTicks, CDlgEasterEgg::kTicks, amplitude), 0);
}

TEST(HelpTopicMap, TopicsNameTheirPagesAndAnchors) {
    struct Case {
        unsigned id;
        const char* page;
        const char* anchor;
    };
    const Case cases[] = {
        {0, "index", ""},          {117, "DocumentProperties", "#info"}, {120, "DocumentProperties", "#relateddocuments"},
        {139, "ActionProperties", ""}, {1092, "InstallTwkf", ""},        {33230, "index", ""},
        {185, "Styles", "#add"},   {4242, "index", ""},
    };
    // Ids 0, 33230 and 4242 all resolve to the index page with an empty anchor. Different ids can
    // share one page with different anchors, as 117 and 120 do.
    for (const Case& c : cases) {
        const CHelpTopic topic = FindHelpTopic(c.id);
        EXPECT_EQ(topic.page, c.page) << c.id;
        EXPECT_EQ(topic.anchor, c.anchor) << c.id;
    }
    // The number goes into the query and the words after '#', with the space escaped as %20 and
    // '&' left as it stands: "a&b c" with 42 gives SearchResult.htm?42#a&b%20c. Mid from the found
    // position drops whatever folder precedes the page name.
    const CString search = GetHelpSearchUrl("a&b c", 42);
    EXPECT_EQ(search.Mid(search.Find("SearchResult")).c_str(), std::string("SearchResult.htm?42#a&b%20c"));
}

TEST_F(DialogsTest, TypingTheCodeNameInAnyCaseShowsTheHiddenPictureWhichSettles) {
    CDlgAbout about(nullptr);
    bool pictureShown = false;
    wxPoint settled, rest;
    RunModal([&] { return about.DoModal(); },
             [&] {
                 // Typing the code name opens the picture modally from inside the SetValue call
                 // below. So this check is queued with CallAfter beforehand and runs once the
                 // picture is up. It steps two past kTicks to show that the position no longer
                 // moves after the last step, then ends the picture so SetValue can return.
                 wxTheApp->CallAfter([&] {
                     auto* picture = FindTopLevel<CDlgEasterEgg>();
                     ASSERT_NE(picture, nullptr);
                     pictureShown = picture->IsShown();
                     for (int step = 0; step < CDlgEasterEgg::kTicks + 2; ++step) picture->Step();
                     settled = picture->GetPosition();
                     rest = picture->GetRestPosition();
                     picture->EndModal(wxID_OK);
                 });
                 // Mixed case still matches, and the field is emptied once the picture has closed.
                 about.GetHiddenEdit()->SetValue("TarNisH");
                 EXPECT_EQ(about.GetHiddenEdit()->GetValue(), "");  // cleared after the picture
                 about.EndModal(wxID_OK);
             });
    EXPECT_TRUE(pictureShown);
    EXPECT_EQ(settled, rest);
}

namespace {

// A page with no content whose caption "Page N" is built from its id. The sheet uses the page id
// as the help topic, so pages 117 and 118 lead to two anchors of the same help page.
class CPlainPage : public CGrayPropertyPage {
public:
    explicit CPlainPage(int id) : CGrayPropertyPage(id, 0) { SetCaption(CString::Formatted("Page %d", id)); }
};

}  // namespace

TEST_F(DialogsTest, F1InADialogOpensItsHelpTopic) {
    CWndMain& window = OpenWindow();
    // Help addresses are file URLs into the fixture's system folder. helpAddress yields an empty
    // string while no help window exists, so a missing window fails the comparison instead of
    // dereferencing null.
    const CString pages = "file://" + SystemFolder() + "help/content/en/";
    auto helpAddress = [&] { return window.FindHelpWindow() ? window.FindHelpWindow()->GetLastAddress() : CString(); };

    // A dialog's topic is its id; other keys keep their meaning (Escape still cancels).
    CGrayDialog properties(117, nullptr, "Document properties");
    // The dialog parents the button. With a wxID_CANCEL button present, Escape ends the run with
    // wxID_CANCEL, which shows that F1 handling leaves other keys alone.
    new wxButton(&properties, wxID_CANCEL);
    const int result = RunModal([&] { return properties.DoModal(); },
                                [&] {
                                    PressKey(&properties, WXK_F1);
                                    // The help request arrives through the event queue, so events
                                    // are pumped before the address is read.
                                    PumpEvents(5);
                                    EXPECT_EQ(helpAddress(), pages + "DocumentProperties.htm#info");
                                    EXPECT_TRUE(properties.IsModal());
                                    PressKey(&properties, WXK_ESCAPE);
                                });
    EXPECT_EQ(result, wxID_CANCEL);

    // A property sheet's topic is the page in front.
    CGrayPropertySheet sheet("Document properties", nullptr);
    sheet.AddPage(new CPlainPage(117));
    sheet.AddPage(new CPlainPage(118));
    RunModal([&] { return sheet.DoModal(); },
             [&] {
                 // Page 1 is the one with id 118, whose topic maps to the #settings anchor. The
                 // address carries that anchor even though the fixture's page only defines #info.
                 sheet.SetActivePage(1);
                 PressKey(&sheet, WXK_F1);
                 PumpEvents(5);
                 EXPECT_EQ(helpAddress(), pages + "DocumentProperties.htm#settings");
                 sheet.EndModal(wxID_CANCEL);
             });

    // The new-project greeting says "Press F1 for help."
    CDlgTip greeting(kTipNewProject, false, nullptr);
    RunModal([&] { return greeting.DoModal(); },
             [&] {
                 // Closing the help window first makes F1 open a fresh one, so the index address
                 // read afterwards comes from this dialog's request.
                 window.FindHelpWindow()->Close();
                 PumpEvents(5);
                 PressKey(&greeting, WXK_F1);
                 PumpEvents(5);
                 EXPECT_EQ(helpAddress(), pages + "index.htm");
                 ClickButton(greeting.FindWindow(wxID_OK));
             });
}

TEST_F(DialogsTest, HelpStaysUsableBesideTheModalDialogThatOpenedIt) {
    CWndMain& window = OpenWindow();
    window.OnHelpTopic(117);
    CWndHelp* help = window.FindHelpWindow();
    ASSERT_NE(help, nullptr);
    // Waits up to 400 pumps for the browser to finish loading topic 117, so that load does not mix
    // with the later navigation.
    for (int i = 0; i < 400 && help->GetBrowser()->IsBusy(); ++i) PumpEvents(1);
    CDlgAbout about(nullptr);
    wxString shown;
    RunModal([&] { return about.DoModal(); },
             [&] {
                 PumpEvents(5);
                 // A real click, through the display: the dialog's hold on input must not stop it.
                 CDibButton* start = help->GetHelpToolBar()->FindButton(ID_HELP_START);
                 ASSERT_NE(start, nullptr);
                 // Clicks 10 pixels inside the button's top-left corner, through the screen, then
                 // waits up to 100 pumps for the browser to reach the start page.
                 ClickOnScreen(start->GetScreenPosition() + wxPoint(10, 10));
                 for (int i = 0; i < 100 && !help->GetBrowser()->GetCurrentURL().EndsWith("index.htm"); ++i)
                     PumpEvents(1);
                 shown = help->GetBrowser()->GetCurrentURL();
                 about.EndModal(wxID_OK);
             });
    EXPECT_TRUE(shown.EndsWith("/help/content/en/index.htm")) << shown;
}

TEST_F(DialogsTest, ALongTipMakesTheTipDialogGrowRatherThanCutIt) {
    std::string tip;
    // Thirty lines joined by the literal backslash-n marker, which the dialog turns into line
    // breaks, so the text is far taller than kTextHeight.
    for (int i = 0; i < 30; ++i) tip += "This line of a long tip must stay readable.\\n";
    const std::string pack = m_temp / "TarnwickResXx.twkres";
    // The pack is a zip holding a string table, one tab-separated id and text per line, and a
    // replacement TIPOFTHEDAY text. Loading it makes the dialog show the long tip.
    ASSERT_TRUE(WriteZip(pack, {{"strings.txt", "3002\txx\n12702\tTip of the Day\n"}, {"text/TIPOFTHEDAY", tip}}));
    ASSERT_TRUE(LoadLanguagePack(pack.c_str()));
    // Re-enables the start-up tip that the fixture hid.
    SetSettingDword("TipHide10", 0, HKEY_CURRENT_USER);
    CDlgTip dialog(kTipOfTheDay, true, nullptr);
    RunModal([&] { return dialog.DoModal(); },
             [&] {
                 const wxSize client = dialog.GetClientSize();
                 wxWindow* text = dialog.FindWindow(CDlgTip::kIdText);
                 // The text control must be at least its best height and taller than kTextHeight,
                 // with OK below it and still inside the client area.
                 EXPECT_GE(text->GetSize().y, text->GetBestSize().y);
                 EXPECT_GT(text->GetSize().y, CDlgTip::kTextHeight);
                 const wxRect ok = dialog.FindWindow(wxID_OK)->GetRect();
                 EXPECT_LE(ok.GetBottom(), client.y);
                 EXPECT_GE(ok.y, text->GetRect().GetBottom());
                 EXPECT_TRUE(SaveScreenshot(&dialog, "TipLong.png"));
                 ClickButton(dialog.FindWindow(wxID_OK));
             });
    // Restores the built-in strings. The fixture also unloads on construction, so a failed
    // assertion above does not carry the pack into the next test.
    UnloadLanguagePack();
}
