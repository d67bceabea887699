/*
 * Tests the gray dialog base, the numeric edit helper and the property sheet. CSizeDialog joins
 * one text field to a CNumberEditCtrl limited to 0..255 and to m_nWidth through DoDataExchange.
 * UpdateData(false) is expected to write the variable into the field, and UpdateData(true) to read
 * the field back into the variable. The property-sheet pages write their creation and their OK and
 * Cancel calls into a shared CPageLog, so a test can check which pages were built and which took
 * part in OK. RunModal runs a dialog's modal loop and does the second lambda inside it.
 */
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "app/DataExchange.h"
#include "app/ui/CGrayDialog.h"
#include "app/ui/CGrayPropertySheet.h"
#include "app/ui/CNumberEditCtrl.h"
#include "app/ui/WxDataExchange.h"
#include "app/ui/WxText.h"
#include "app/ui/model/ShellIds.h"
#include "tests/app/ui/WxTestApp.h"

namespace {

constexpr int kWidthEdit = 1201;

// A dialog with one numeric field (0 to 255, with a spin), as the program's dialogs use it.
class CSizeDialog : public CGrayDialog {
public:
    CSizeDialog() : CGrayDialog(4000, nullptr, "Size") {
        auto* top = new wxBoxSizer(wxVERTICAL);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxTextCtrl(this, kWidthEdit, "", wxDefaultPosition, wxDefaultSize));
        top->Add(row, 0, wxALL, 7);
        top->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL, 7);
        SetSizerAndFit(top);
        // The edit is attached after SetSizerAndFit, once the text control with this id exists.
        // The last two arguments give the 0..255 range that the tests below rely on.
        m_width.Attach(kWidthEdit, this, 5, true, 0, 255);
    }
    // One line serves both directions, and UpdateData's argument picks whether the field is
    // written or read.
    void DoDataExchange(CDataExchange* dx) override { DDX_IntText(dx, kWidthEdit, m_nWidth); }

    CNumberEditCtrl m_width;
    // 17 is the value the first test expects in the field, and the value that must survive a
    // Cancel.
    int m_nWidth = 17;
};

wxString Text(CNumberEditCtrl& edit) { return edit.GetEdit()->GetValue(); }

}  // namespace

TEST(NumberEdit, RepairsTheTextAndKeepsItsRange) {
    CSizeDialog dialog;
    dialog.Show();
    dialog.UpdateData(false);
    CNumberEditCtrl& edit = dialog.m_width;
    ASSERT_NE(edit.GetSpin(), nullptr);
    // The spin created by Attach is expected to carry kShellChildId as its id.
    EXPECT_EQ(edit.GetSpin()->GetId(), kShellChildId);
    EXPECT_EQ(Text(edit), "17");

    // Text that is not a number is expected to be replaced by the last good value, here 17.
    edit.GetEdit()->SetValue("12a");  // pasted
    PumpEvents(3);
    EXPECT_EQ(Text(edit), "17");

    // A cleared field is expected to become "0" with its one character selected, so the selection
    // runs from 0 to 1.
    edit.GetEdit()->SetValue("");  // cleared: 0, all selected
    PumpEvents(2);
    EXPECT_EQ(Text(edit), "0");
    long from = -1, to = -1;
    edit.GetEdit()->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 1);

    // Setting a value above the range is expected to clamp it to 255 both in the text and in
    // GetValue.
    edit.SetValue(500);
    EXPECT_EQ(Text(edit), "255");
    EXPECT_EQ(edit.GetValue(), 255);

    // Typed beyond the range: the data exchange reads it clamped.
    edit.GetEdit()->SetValue("999");
    // Reading the field back clamps 999 to 255 and also rewrites the field's text.
    dialog.UpdateData(true);
    EXPECT_EQ(dialog.m_nWidth, 255);
    EXPECT_EQ(Text(edit), "255");

    // Enable and Show on the wrapper must reach the spin as well, not just the text control.
    edit.Enable(false);
    EXPECT_FALSE(edit.GetSpin()->IsEnabled());
    edit.Enable(true);
    edit.Show(false);
    EXPECT_FALSE(edit.GetSpin()->IsShown());
    dialog.Destroy();
}

TEST(NumberEdit, KeyFilterDropsWhatTheFieldCannotHold) {
    CSizeDialog dialog;
    CNumberEditCtrl& edit = dialog.m_width;
    // The lambda returns true when the filter let the key through to the control, and false when
    // the filter consumed it.
    auto typed = [&](int ch) {
        // A character that the filter passes on is skipped to the control (not handled here).
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = ch;
        key.m_uniChar = static_cast<wxChar>(ch);
        key.SetEventObject(edit.GetEdit());
        edit.GetEdit()->GetEventHandler()->ProcessEvent(key);
        return key.GetSkipped();
    };
    EXPECT_TRUE(typed('7'));
    EXPECT_FALSE(typed('-'));  // minimum 0
    EXPECT_FALSE(typed('x'));
    // After the range allows negatives, the caret is put at position 0, where a minus sign may go.
    edit.SetRange(-2048, 32000, true);
    edit.GetEdit()->SetSelection(0, 0);
    EXPECT_TRUE(typed('-'));
    // In hex mode the filter is expected to accept a hex digit such as 'f' but still reject 'g'.
    edit.m_bHex = true;
    EXPECT_TRUE(typed('f'));
    EXPECT_FALSE(typed('g'));
    dialog.Destroy();
}

namespace {

// The pages and the test share this log, and its order is what the property-sheet tests compare.
struct CPageLog {
    std::vector<std::string> events;
};

class CLoggedPage : public CGrayPropertyPage {
public:
    // The caption is set in the constructor, so it is known for the tab before any controls exist.
    CLoggedPage(int id, const char* caption, CPageLog& log) : CGrayPropertyPage(id, 0), m_log(log) {
        SetCaption(caption);
    }
    void CreateControls() override {
        // Logging here shows when the sheet builds a page's controls. The tests expect this to
        // happen only for pages that have been shown.
        m_log.events.push_back("create " + GetCaption().str());
        new wxTextCtrl(this, 1300, "");
    }
    // OK and Cancel are logged with the caption, so the test can tell which pages the sheet
    // notified.
    void OnOK() override { m_log.events.push_back("ok " + GetCaption().str()); }
    void OnCancel() override { m_log.events.push_back("cancel " + GetCaption().str()); }

private:
    CPageLog& m_log;
};

}  // namespace

// The first page is shown on opening and the third through SetActivePage, while "Fields" is never
// shown. The log must therefore hold neither a creation nor an OK for "Fields". A plain sheet is
// also expected to have no Apply or wizard Next button.
TEST(PropertySheet, OnlyDisplayedPagesTakePartInOkAndThereIsNoApply) {
    CPageLog log;
    CGrayPropertySheet sheet("Project Properties", nullptr, 0);
    sheet.AddPage(new CLoggedPage(200, "Information", log));
    sheet.AddPage(new CLoggedPage(201, "Fields", log));
    sheet.AddPage(new CLoggedPage(202, "Keywords", log));
    std::string cancelText;
    const int result = RunModal([&] { return sheet.DoModal(); },
                                [&] {
                                    cancelText = sheet.FindWindow(wxID_CANCEL)->GetLabel().ToStdString();
                                    EXPECT_EQ(sheet.FindWindow(wxID_APPLY), nullptr);
                                    EXPECT_EQ(sheet.FindWindow(ID_WIZNEXT), nullptr);
                                    sheet.SetActivePage(2);
                                    ClickButton(sheet.FindWindow(wxID_OK));
                                });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(cancelText, "Cancel");
    EXPECT_EQ(log.events, (std::vector<std::string>{"create Information", "create Keywords", "ok Information",
                                                    "ok Keywords"}));
}

TEST(PropertySheet, WizardStepsAndFinishes) {
    CPageLog log;
    CGrayPropertySheet wizard("New Project", nullptr, 0);
    // Wizard mode must be chosen before the pages are added and the sheet is shown.
    wizard.SetWizardMode();
    wizard.AddPage(new CLoggedPage(300, "Template", log));
    wizard.AddPage(new CLoggedPage(301, "Name", log));
    std::vector<std::string> labels;
    bool backEnabledOnFirst = true;
    const int result = RunModal([&] { return wizard.DoModal(); },
                                [&] {
                                    for (int id : {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, int(wxID_CANCEL)})
                                        labels.push_back(wizard.FindWindow(id)->GetLabel().ToStdString());
                                    // On the first page Back is expected to be disabled.
                                    backEnabledOnFirst = wizard.FindWindow(ID_WIZBACK)->IsEnabled();
                                    ClickButton(wizard.FindWindow(ID_WIZNEXT));
                                    EXPECT_EQ(wizard.GetActiveIndex(), 1);
                                    // Back and Finish are enabled before Finish is clicked. The
                                    // result is expected to be ID_WIZFINISH, and the log shows no
                                    // OK calls to the pages.
                                    wizard.SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
                                    ClickButton(wizard.FindWindow(ID_WIZFINISH));
                                });
    EXPECT_EQ(result, ID_WIZFINISH);
    EXPECT_FALSE(backEnabledOnFirst);
    EXPECT_EQ(labels, (std::vector<std::string>{"&Back", "&Next", "&Finish", "Cancel"}));
    EXPECT_EQ(log.events, (std::vector<std::string>{"create Template", "create Name"}));
}

TEST(GrayDialog, OkTransfersTheControlsAndCancelLeavesTheVariables) {
    // A fresh dialog on each pass starts m_nWidth at 17. OK must copy the typed 42 into it, and
    // Cancel must leave the 17.
    for (const bool ok : {true, false}) {
        CSizeDialog dialog;
        const int result = RunModal([&] { return dialog.DoModal(); },
                                    [&] {
                                        dialog.m_width.GetEdit()->SetValue("42");
                                        ClickButton(dialog.FindWindow(ok ? wxID_OK : wxID_CANCEL));
                                    });
        EXPECT_EQ(result, ok ? wxID_OK : wxID_CANCEL);
        EXPECT_EQ(dialog.m_nWidth, ok ? 42 : 17);
        // GetDialogId is expected to return the id given to the constructor.
        EXPECT_EQ(dialog.GetDialogId(), 4000);
    }
}
