// Argument access and result values of the built-in functions, and their registration.
#include "script/CZBuiltins.h"

#include <cstdint>
#include <memory>
#include <string>

#include "script/CZContext.h"
#include "script/CZError.h"
#include "script/CZFunc.h"
#include "script/CZFuncList.h"
#include "script/CZMemoryBudget.h"
#include "script/CZScope.h"
#include "script/CZVar.h"

// Argument n lives in the current scope (or, through it, an enclosing one) as "arg<n+1>", so
// argument 0 is "arg1"; a missing scope, variable or value all throw the same invalid-argument
// error carrying that name.
CZValue GetBuiltinArg(const CZContext& context, int n) {
    const CString name = CString::Formatted("arg%d", n + 1);
    const CZVar* var = context.GetScope() ? context.GetScope()->FindVariable(name) : nullptr;
    if (!var || !var->m_value) throw CZError(CZError::ZE_INVALID_ARGUMENT, name);
    return *var->m_value;
}

namespace {

// A value of the wanted kind with the argument assigned to it.
CZValue ArgAs(const CZContext& context, int n, CZValue target) {
    // Assign converts the argument to the target's kind, so each typed getter below just passes a
    // zero value of the kind it wants.
    target.Assign(GetBuiltinArg(context, n));
    return target;
}

}  // namespace

bool GetBuiltinArgBool(const CZContext& context, int n) { return ArgAs(context, n, CZValue(false)).GetBool(); }

int32_t GetBuiltinArgInt(const CZContext& context, int n) { return ArgAs(context, n, CZValue(int32_t{0})).GetInt(); }

float GetBuiltinArgFloat(const CZContext& context, int n) { return ArgAs(context, n, CZValue(0.0f)).GetFloat(); }

CString GetBuiltinArgString(const CZContext& context, int n) { return ArgAs(context, n, CZValue(CString())).GetString(); }

void SetBuiltinResult(CZFuncExt& function, bool value) { *function.m_result = CZValue(value); }

void SetBuiltinResult(CZFuncExt& function, int32_t value) { *function.m_result = CZValue(value); }

void SetBuiltinResult(CZFuncExt& function, float value) { *function.m_result = CZValue(value); }

void SetBuiltinResult(CZFuncExt& function, const CString& value) { *function.m_result = CZValue(value); }

void SetBuiltinResult(CZFuncExt& function, const std::vector<CString>& items) {
    CZValue& result = *function.m_result;
    // The old items are cleared before the kind is set, so a result reused across calls holds only
    // this call's strings.
    result.ClearArray();
    result.m_kind = CZValue::kArray;
    result.m_elementKind = CZValue::kString;
    for (const CString& item : items) result.AddArrayItem(new CZVar(CString(), new CZValue(item)));
}

// The unique_ptr frees the function when the list refuses it; ownership passes to the list only
// when Add succeeds.
void AddBuiltin(CZFuncList& list, void (*callback)(CZFuncExt&, CZContext&), const char* name, const CZValue& result,
                const CZValue* arg1, const CZValue* arg2, const CZValue* arg3) {
    auto function = std::make_unique<CZFuncExt>(callback, name, result, arg1, arg2, arg3);
    if (list.Add(function.get())) function.release();
}

void ReplaceAll(CString& text, const CString& from, const CString& to) {
    const std::string& source = text.str();
    const std::string& old = from.str();
    if (old.empty()) return;
    size_t found = source.find(old);
    if (found == std::string::npos) return;
    // A longer replacement can multiply the text: its size is known, and checked, before it is made.
    if (CZMemoryBudget* budget = CZMemoryBudget::Current(); budget && to.GetLength() > from.GetLength()) {
        size_t count = 0;
        for (size_t at = found; at != std::string::npos; at = source.find(old, at + old.size())) ++count;
        const double grown = static_cast<double>(source.size()) + static_cast<double>(count) * (to.GetLength() - from.GetLength());
        // Above about 9e18 the double cannot be cast to int64_t, so it is clamped to INT64_MAX
        // instead.
        budget->CheckRoom(grown > 9.0e18 ? INT64_MAX : static_cast<int64_t>(grown));
    }
    std::string out;
    out.reserve(source.size());
    size_t pos = 0;
    // Each search resumes past the last match, so matches never overlap and inserted text is never
    // searched: "aaa" with "aa" to "b" gives "ba".
    for (; found != std::string::npos; found = source.find(old, pos)) {
        out.append(source, pos, found - pos);
        out += to.str();
        pos = found + old.size();
    }
    out.append(source, pos, std::string::npos);
    text = CString(std::move(out));
}
