#pragma once
// The second pass: turns a function body of the readable form into the engine's statement and
// expression nodes, checking names, members, calls and the kinds the engine would refuse.
#include <memory>

#include "script/CZStmt.h"
#include "tools/componentc/ScriptProgram.h"
#include "tools/componentc/ScriptSymbols.h"

// The function's body as a block. Throws ScriptFault.
std::unique_ptr<CZStmtBlock> CompileFunctionBody(const ScriptProgram& program, const ScriptSymbols& symbols,
                                                 const ScriptFunctionDecl& function);

// The error text when a local variable or parameter would hide a class member from the functions it
// calls without an object (they see their caller's variables first), or empty.
std::string CheckVariableName(const ScriptSymbols& symbols, const std::string& name);

// The error text when a value of type `from` cannot go into a variable of type `to` (assignment,
// argument, result), or empty when the engine accepts it. Unknown types are accepted.
std::string CheckAssignable(const ScriptType& to, const ScriptType& from);
