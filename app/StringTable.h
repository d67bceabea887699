#pragma once
// Texts of the current language: the string table, text resources and images. English is built
// into the program; another language comes from a language pack, a zip archive
// "TarnwickRes<Lang>.twkres" (GetLanguagePackFileName) holding
//   strings.txt       one entry a line: decimal id, a tab, the text (UTF-8; "\\n", "\\r", "\\t" and
//                     "\\\\" stand for line feed, carriage return, tab and backslash); empty lines
//                     and lines starting with '#' are ignored
//   text/<NAME>       text resources (UTF-8)
//   images/<NAME>     images (bytes as stored)
// While a pack is loaded every text comes from it alone: an id or name it lacks gives an empty
// result, as with the built-in table. A pack text whose printf conversions differ from the English
// text's (in number or kind) is not used: the English text stands in for it.
#include <string>

#include "platform/CString.h"

// The text with that id; empty when the current table lacks it.
CString LoadStringById(unsigned id);
// The text resource of that name (converted to the program's code page); empty when missing.
CString LoadTextResource(const CString& name);
// The bytes of the image of that name; empty when missing.
std::string LoadImageResource(const CString& name);

// Reads the whole pack and makes it the current language. A pack that cannot be read completely
// (missing, truncated, a failed checksum, a malformed strings.txt, over the size limits) changes
// nothing and gives false.
bool LoadLanguagePack(const CString& path);
// Back to the built-in English table.
void UnloadLanguagePack();
bool IsLanguagePackLoaded();

// "TarnwickRes" + the code with its first letter in upper case + ".twkres" ("de" -> TarnwickResDe.twkres).
// The one spelling of language file names, for the language switch and the update alike.
CString GetLanguagePackFileName(const CString& code);

// The language built into the program; it has no pack of its own.
constexpr const char* kBuiltInLanguageCode = "en";

// String 3002.
CString GetLanguageCode();
// The code and a separator ("en/").
CString GetLanguageFolderName();
// "_" and the code ("_en").
CString GetLanguageSuffix();
// The name of the first entry of string 3001 that starts with the lower-case code and "=";
// empty when none does.
CString GetLanguageName(const CString& code);
