#pragma once
// The first pass: reads the classes, members, attributes and function signatures of a source file
// and of the files it includes, and notes where each function body lies.
#include <functional>
#include <string>

#include "tools/componentc/ScriptProgram.h"
#include "tools/componentc/ScriptTokenCursor.h"

// Gives the text of a source file; false when it cannot be read.
using ScriptSourceLoader = std::function<bool(const std::string& path, std::string& text)>;

// Adds the file (already read into `text`) and everything it includes to the program. An included
// file is named relative to the folder of the file that includes it and is read once, however
// often it is included. Throws ScriptFault.
void ReadScriptDeclarations(ScriptProgram& program, const std::string& path, const std::string& text,
                            const ScriptSourceLoader& load);

// Words of the language that cannot name a class, member, function or variable.
bool IsReservedWord(const std::string& word);
// A type at the cursor: bool, int, float, string, style or a class name, with "[]" for an array.
ScriptType ParseScriptType(ScriptTokenCursor& cursor);
// Whether a type starts at the cursor followed by a name (the start of a declaration).
bool IsDeclarationAhead(const ScriptTokenCursor& cursor);
// A literal constant: a number (with an optional minus), a text, true, false or null.
CZValue ParseScriptLiteral(ScriptTokenCursor& cursor);
