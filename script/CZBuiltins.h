#pragma once
// What the built-in functions share: reading their arguments, writing their results, and the
// registration of each family. Every function list makes its own built-in objects.
#include <cstdint>
#include <vector>

#include "platform/CString.h"
#include "script/CZValue.h"

class CZContext;
class CZFuncExt;
class CZFuncList;

// A copy of argument n (from 0), found as "arg<n+1>" through the context's scopes; CZError 11
// with the variable's name when there is none.
CZValue GetBuiltinArg(const CZContext& context, int n);
// The argument converted as an assignment converts (CZError 61 when it may not be).
bool GetBuiltinArgBool(const CZContext& context, int n);
int32_t GetBuiltinArgInt(const CZContext& context, int n);
float GetBuiltinArgFloat(const CZContext& context, int n);
CString GetBuiltinArgString(const CZContext& context, int n);

// Results: each sets both the kind and the datum of the function's result value.
void SetBuiltinResult(CZFuncExt& function, bool value);
void SetBuiltinResult(CZFuncExt& function, int32_t value);
void SetBuiltinResult(CZFuncExt& function, float value);
void SetBuiltinResult(CZFuncExt& function, const CString& value);
// A literal would otherwise become a bool.
void SetBuiltinResult(CZFuncExt& function, const char* value) = delete;
// Replaces the items with one string item per text.
void SetBuiltinResult(CZFuncExt& function, const std::vector<CString>& items);

// Adds a built-in to the list; one that the list refuses (its name is taken) is dropped.
void AddBuiltin(CZFuncList& list, void (*callback)(CZFuncExt&, CZContext&), const char* name, const CZValue& result,
                const CZValue* arg1 = nullptr, const CZValue* arg2 = nullptr, const CZValue* arg3 = nullptr);

// The families, in the order of registration: output, numbers; text; the host requests.
void RegisterNumberBuiltins(CZFuncList& list);
void RegisterTextBuiltins(CZFuncList& list);
void RegisterHostBuiltins(CZFuncList& list);

// The replacement that the text built-ins share: every occurrence, left to right, without
// overlap and without rescanning inserted text; an empty `from` changes nothing.
void ReplaceAll(CString& text, const CString& from, const CString& to);
