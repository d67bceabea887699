#pragma once
// Splits the readable form of a component script into tokens: names, numbers, texts and
// punctuation, with comments (// to the line end, /* */) left out. Source files are UTF-8; texts
// are turned into the program's code page here, so a character it lacks is an error.
#include <string>
#include <vector>

#include "platform/CString.h"
#include "tools/componentc/CompileError.h"

struct ScriptToken {
    enum Kind { kName, kInt, kFloat, kText, kPunct, kEnd };

    Kind kind = kEnd;
    std::string text;  // the name, the punctuation, or the number as written
    CString value;     // a text token's bytes after escapes, in Windows-1252
    long long intValue = 0;
    double floatValue = 0.0;
    SourcePlace place;

    bool Is(const char* punct) const { return kind == kPunct && text == punct; }
    bool IsName(const char* name) const { return kind == kName && text == name; }
};

// Tokens of the whole source, ending with one kEnd token; the first fault throws CompileError
// (its file name left to the caller).
std::vector<ScriptToken> TokenizeScript(const std::string& source, int fileIndex);
