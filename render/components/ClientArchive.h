#pragma once
// The field encoding of the client data string that the page's SYS_Archive reader decodes, the
// escaping that puts such a string into a double-quoted JavaScript literal, and the block that
// loads it into a page variable.
#include <cstdint>

#include "platform/CString.h"

// "1" or "0".
void AppendArchiveBool(CString& target, bool value);
// The decimal text preceded by its length: one digit, or "0" and two digits for 10 or 11.
void AppendArchiveInt(CString& target, int32_t value);
// The byte length as an int field, then the bytes.
void AppendArchiveString(CString& target, const CString& text);
// "%.4f" of the value, as a string field.
void AppendArchiveFloat(CString& target, float value);

// The block that fills the page variable from the data string: a SYS_Archive reader fed with the
// string in escaped 160-character literal pieces, then "<variable>.Serialize(ar);".
void AppendClientDataBlock(CString& target, const CString& data, const CString& variable);

// Backslash and double quote get a backslash; bytes 1-31, 128-255 and "<" become "\xNN", so the
// text can sit in a script block without ending it. Each escape stands for one character, so
// lengths written in front of the text stay right.
CString JsEscapeString(const CString& text);
