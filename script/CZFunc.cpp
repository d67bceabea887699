/*
 * Runs script functions and native built-ins through one Call interface. A script function
 * executes its body statement, and a return arrives as a thrown CZReturn whose value is assigned
 * into the result slot that the caller then copies out. Storing writes the name, parameters,
 * result and body in that order, and reading uses the same order and creates an empty parameter
 * list and result where none was stored. A built-in gets its parameters from prototype values and
 * an empty block as body, and its Call runs only the callback.
 */
#include "script/CZFunc.h"

#include "script/CZContext.h"
#include "script/CZError.h"
#include "script/CZReturn.h"
#include "script/CZScript.h"
#include "script/CZVar.h"

PS_IMPLEMENT_PERSISTENT(CZFunc)

CZFunc::CZFunc() = default;

CZFunc::CZFunc(const CString& name, CZVarList* parameters, CZValue* result, CZStmt* body)
    : m_name(name), m_parameters(parameters), m_result(result), m_body(body) {}

CZFunc::CZFunc(const CZFunc& other)
    : CPSBase(other),
      m_name(other.m_name),
      m_parameters(other.m_parameters ? other.m_parameters->Clone() : nullptr),
      m_result(other.m_result ? other.m_result->Clone() : nullptr),
      m_body(other.m_body ? other.m_body->Clone() : nullptr) {}

CZFunc::~CZFunc() = default;

CZFunc* CZFunc::Clone() const { return new CZFunc(*this); }

void CZFunc::Call(CZContext& context) {
    if (!m_body) throw CZError(CZError::ZE_FUNCTION_NO_BODY, "function: " + m_name);
    // The guard is held for the whole body, so it is released both on a normal end and when a
    // return or an error unwinds through here.
    CZScript::CallGuard guard(context.GetScript());
    try {
        m_body->Execute(context);
    } catch (const CZReturn& ret) {
        // Other kinds of CZReturn stop the body here but leave the result as it was.
        if (ret.m_kind == CZReturn::kReturn) {
            if (!m_result) m_result = std::make_unique<CZValue>();
            m_result->Assign(ret.m_value);
        }
    }
}

void CZFunc::Serialize(CPSArchive& ar) {
    if (ar.IsLoading()) {
        ar >> m_name;
        ar.ReadOwnedObject(m_parameters);
        ar.ReadOwnedObject(m_result);
        ar.ReadOwnedObject(m_body);
        // Callers bind arguments by the parameter list and copy the result out: both always exist.
        if (!m_parameters) m_parameters = std::make_unique<CZVarList>();
        if (!m_result) m_result = std::make_unique<CZValue>();
    } else {
        ar << m_name;
        ar.WriteObject(m_parameters.get());
        ar.WriteObject(m_result.get());
        ar.WriteObject(m_body.get());
    }
}

CZFuncExt::CZFuncExt(Callback callback, const CString& name, const CZValue& result, const CZValue* arg1,
                     const CZValue* arg2, const CZValue* arg3)
    : CZFunc(name, new CZVarList(), result.Clone(), NewEmptyBlock()), m_callback(callback) {
    const CZValue* args[] = {arg1, arg2, arg3};
    static const char* const names[] = {"arg1", "arg2", "arg3"};
    // Prototypes are taken in order up to the first null one, e.g. arg1, null, arg3 gives the
    // single parameter "arg1".
    for (int i = 0; i < 3 && args[i]; ++i) m_parameters->AddVar(new CZVar(names[i], args[i]->Clone()));
}

void CZFuncExt::Call(CZContext& context) {
    if (m_callback) m_callback(*this, context);
}
