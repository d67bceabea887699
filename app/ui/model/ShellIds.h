#pragma once
// Window, control and command ids of the shell that other code refers to. Dialog ids double as
// help topics, command ids as the string ids of their tooltips.

// Dialogs.
constexpr int IDD_PROGRESS = 163;
constexpr int IDD_MESSAGEBOX = 1087;

// Controls.
constexpr int IDC_MSGBOX_BTN1 = 2780;  // right-most button
constexpr int IDC_MSGBOX_BTN2 = 2781;  // middle button
constexpr int IDC_MSGBOX_BTN3 = 2782;  // left-most button
constexpr int IDC_MSGBOX_ICON = 2779;
constexpr int IDC_MSGBOX_LINE = 2850;
constexpr int IDC_STATIC_TEXT = 2661;  // the text line of the message box and the progress dialog
constexpr int IDC_PROGRESS_BAR = 2530;

// Child windows that every instance of a kind uses.
constexpr int kShellChildId = 4711;   // toolbars, spin buttons, the status bar's progress bar, views
constexpr int kStatusBarId = 4713;

// Commands of the main toolbar.
constexpr int ID_PROJECT_NEW_FROM_TEMPLATE = 33251;
constexpr int ID_PROJECT_OPEN = 33050;
constexpr int ID_PROJECT_SAVE = 33054;
constexpr int ID_PROJECT_PROPERTIES = 33148;
constexpr int ID_TEXT_STYLES = 33150;
constexpr int ID_GRE_STYLES = 33145;
constexpr int ID_PROJECT_COLORS = 33144;
constexpr int ID_ORGANIZE_RESOURCES = 33147;
constexpr int ID_DOCUMENT_GROUPS = 33146;
constexpr int ID_UPLOAD_SMART = 33203;

// String-table ids of the property sheet's standard buttons.
constexpr unsigned kStrSheetBack = 14550;
constexpr unsigned kStrSheetNext = 14551;
constexpr unsigned kStrSheetFinish = 14552;
constexpr unsigned kStrSheetCancel = 14553;
constexpr unsigned kStrSheetHelp = 14554;

// Standard buttons of property sheets and wizards.
constexpr int ID_WIZBACK = 12323;
constexpr int ID_WIZNEXT = 12324;
constexpr int ID_WIZFINISH = 12325;
constexpr unsigned PSWIZB_BACK = 1;
constexpr unsigned PSWIZB_NEXT = 2;
constexpr unsigned PSWIZB_FINISH = 4;
constexpr unsigned PSWIZB_DISABLEDFINISH = 8;
