#pragma once
// Script functions and the native functions (built-ins) that share their interface.
#include <memory>

#include "persist/CPSFactory.h"
#include "platform/CString.h"
#include "script/CZStmt.h"
#include "script/CZValue.h"
#include "script/CZVarList.h"

class CZContext;

class CZFunc : public CPSBase {
    PS_DECLARE_PERSISTENT(CZFunc)
public:
    // The registration's empty function: no name, no parts.
    CZFunc();
    // Takes ownership of the three parts.
    CZFunc(const CString& name, CZVarList* parameters, CZValue* result, CZStmt* body);
    CZFunc(const CZFunc& other);
    CZFunc& operator=(const CZFunc&) = delete;
    ~CZFunc() override;

    void Serialize(CPSArchive& ar) override;
    virtual bool IsNative() const { return false; }
    virtual CZFunc* Clone() const;
    // Runs the body; a return assigns its value to the result with conversion. The caller binds
    // the arguments into the context's scope and copies the result out afterwards.
    virtual void Call(CZContext& context);

    // "Class::name", "string::name" or a bare name.
    CString m_name;
    std::unique_ptr<CZVarList> m_parameters;
    std::unique_ptr<CZValue> m_result;  // holds the last call's result
    std::unique_ptr<CZStmt> m_body;     // may be absent
};

// A built-in: its Call runs a routine of the program. Never registered, never stored.
class CZFuncExt : public CZFunc {
public:
    using Callback = void (*)(CZFuncExt& function, CZContext& context);

    // Parameters are named "arg1" to "arg3", each with a copy of its prototype.
    CZFuncExt(Callback callback, const CString& name, const CZValue& result, const CZValue* arg1 = nullptr,
              const CZValue* arg2 = nullptr, const CZValue* arg3 = nullptr);

    bool IsNative() const override { return true; }
    // Built-ins are made afresh for every list, never copied.
    CZFunc* Clone() const override { return nullptr; }
    void Call(CZContext& context) override;

    Callback m_callback;
};
