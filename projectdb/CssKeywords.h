#pragma once
// The CSS units and keywords that text styles and the element property editors share. Format
// gives the keyword of a code (the empty text for 0 and unknown codes, except that border style
// 0 is "none"); Parse gives the code of the first keyword of the property, in table order, that
// occurs anywhere in the text (case-sensitive), or 0.
#include <cstdint>

#include "platform/CString.h"

CString FormatCssUnit(int32_t code);
// Suffixes are tried as "px", "pt", "mm", "cm", "in", "em", "ex", "%".
int32_t ParseCssUnit(const CString& text);

CString FormatTextTransform(int32_t code);
CString FormatTextAlign(int32_t code);
CString FormatVerticalAlign(int32_t code);
CString FormatBackgroundPositionX(int32_t code);
CString FormatBackgroundPositionY(int32_t code);
CString FormatBackgroundRepeat(int32_t code);
CString FormatBackgroundAttachment(int32_t code);
CString FormatBorderStyle(int32_t code);
CString FormatCursor(int32_t code);

int32_t ParseTextAlign(const CString& text);
int32_t ParseVerticalAlign(const CString& text);
int32_t ParseBackgroundPositionX(const CString& text);
int32_t ParseBackgroundPositionY(const CString& text);
int32_t ParseBackgroundRepeat(const CString& text);
int32_t ParseBorderStyle(const CString& text);
