/*
 * Keeps a script's functions in a map by exact name, starting with what RegisterBuiltins adds. The
 * copy constructor, CopyAsStored and reading all register the built-ins afresh and then add only
 * non-native functions, because a built-in's Clone yields null. They differ on a name clash: the
 * copy constructor goes through Add, which keeps the entry already there, so a script function
 * named like a built-in is left out; reading and CopyAsStored replace that entry. Storing writes a
 * count of the non-native functions and then each of them.
 */
#include "script/CZFuncList.h"

#include <vector>

#include "script/CZFunc.h"
#include "script/CZValue.h"
#include "script/CZVarList.h"

PS_IMPLEMENT_PERSISTENT(CZFuncList)

CZFuncList::CZFuncList() { RegisterBuiltins(); }

CZFuncList::CZFuncList(const CZFuncList& other) : CPSBase(other) {
    RegisterBuiltins();
    for (const auto& [name, function] : other.m_functions) {
        if (function->IsNative()) continue;
        std::unique_ptr<CZFunc> copy(function->Clone());
        // The null check covers a Clone that yields nothing; a function that Add refuses is
        // deleted with the unique_ptr.
        if (copy && Add(copy.get())) copy.release();
    }
}

CZFuncList::~CZFuncList() = default;

CZFuncList* CZFuncList::Clone() const { return new CZFuncList(*this); }

CZFuncList* CZFuncList::CopyAsStored() const {
    auto copy = std::make_unique<CZFuncList>();
    for (const auto& entry : m_functions) {
        const CZFunc& function = *entry.second;
        if (function.IsNative()) continue;
        auto clone = std::unique_ptr<CZFunc>(function.Clone());
        // As reading makes them: both always exist.
        if (!clone->m_parameters) clone->m_parameters = std::make_unique<CZVarList>();
        if (!clone->m_result) clone->m_result = std::make_unique<CZValue>();
        CString name = clone->m_name;
        copy->m_functions[name] = std::move(clone);
    }
    return copy.release();
}

bool CZFuncList::Add(CZFunc* function) {
    if (!function || m_functions.contains(function->m_name)) return false;
    m_functions.emplace(function->m_name, function);
    return true;
}

CZFunc* CZFuncList::Find(const CString& name) const {
    auto it = m_functions.find(name);
    return it == m_functions.end() ? nullptr : it->second.get();
}

void CZFuncList::Clear() { m_functions.clear(); }

void CZFuncList::Serialize(CPSArchive& ar) {
    if (ar.IsLoading()) {
        Clear();
        // Reading clears any output sink, as copying does.
        m_outputSink = nullptr;
        RegisterBuiltins();
        std::vector<std::unique_ptr<CZFunc>> stored;
        ar.ReadOwnedObjectVector(stored);
        // A stored function takes the place of any function of its name, a built-in included.
        for (auto& function : stored) {
            if (!function) continue;
            CString name = function->m_name;
            m_functions[name] = std::move(function);
        }
    } else {
        // The count is gathered in its own pass because the archive needs it before the objects.
        int32_t count = 0;
        for (const auto& entry : m_functions)
            if (!entry.second->IsNative()) ++count;
        ar << count;
        for (const auto& entry : m_functions)
            if (!entry.second->IsNative()) ar.WriteObject(entry.second.get());
    }
}
