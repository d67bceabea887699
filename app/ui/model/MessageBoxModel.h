#pragma once
// What the program's message box shows for a type: its three buttons (right to left), the
// default button, whether Escape and the close box answer, the icon, and how far a text makes
// the box grow. Kept free of the window kit so that the rules hold and are tested without one.
#include <functional>
#include <vector>

#include "platform/CString.h"

// String-table ids of the button captions.
constexpr unsigned kStrMsgBoxOk = 14700;
constexpr unsigned kStrMsgBoxCancel = 14701;
constexpr unsigned kStrMsgBoxYes = 14702;
constexpr unsigned kStrMsgBoxNo = 14703;

struct CMessageBoxButton {
    bool visible = false;
    unsigned textId = 0;  // string-table id of the caption
    int result = 0;       // IDOK, IDCANCEL, IDYES or IDNO
};

struct CMessageBoxButtons {
    CMessageBoxButton button[3];  // [0] right-most (Btn1), [1] middle (Btn2), [2] left-most (Btn3)
    bool btn1IsDefault = false;
    bool canCancel = false;  // Escape and the close box end the box with button[0].result
};

enum class MessageBoxIcon { Information, Error, Question, Warning };

// Buttons by the low four bits of the type; types without their own row show a single OK.
CMessageBoxButtons GetMessageBoxButtons(unsigned type);
// Icon by bits 4 to 7; no icon flag (or an unknown one) shows the information icon.
MessageBoxIcon GetMessageBoxIcon(unsigned type);

// Text measurement: the pixel width of a piece of single-line text.
using TextWidthMeasure = std::function<int(const CString& text)>;

// Only words at least this long may widen the box; shorter ones never do, however wide.
constexpr int kMessageBoxLongWord = 30;

// The text's lines as drawn with word wrapping at `width`: line breaks (CR, LF or CR LF) end a
// line, long lines wrap at spaces, a word wider than the width stays whole on its own line.
std::vector<CString> WrapMessageText(const CString& text, int width, const TextWidthMeasure& measure);

struct CMessageBoxGrowth {
    int textWidth = 0;   // W: the width the text is laid out in
    int textHeight = 0;  // H: the height of the wrapped text
    int dx = 0;          // growth of the box to the right, never negative
    int dy = 0;          // growth of the box downwards, never negative
    int iconShift = 0;   // how far the icon moves down to sit in the middle of the text
};

// The layout step of the box: the text area (areaWidth × areaHeight) widens to the widest word of
// kMessageBoxLongWord or more characters (plus one pixel); the text is wrapped at that width;
// the box grows by what the text needs beyond the area.
CMessageBoxGrowth ComputeMessageBoxGrowth(const CString& text, int areaWidth, int areaHeight, int lineHeight,
                                          int iconHeight, const TextWidthMeasure& measure);
