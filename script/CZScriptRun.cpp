// Running a function of a script's main class, and what a run offers its functions.
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>

#include "script/CZClass.h"
#include "script/CZContext.h"
#include "script/CZError.h"
#include "script/CZFunc.h"
#include "script/CZFuncList.h"
#include "script/CZHost.h"
#include "script/CZMemoryBudget.h"
#include "script/CZScope.h"
#include "script/CZScript.h"
#include "script/CZVar.h"
#include "script/ScriptMessageBox.h"

// What a run installs for its duration: the output sink, the host and fresh bounds, the memory
// budget among them. Removed however the run ends.
class CZScript::RunState {
public:
    // Constructing m_budget makes it this thread's current budget until the RunState is destroyed.
    // RunFunction has already checked that the function list exists.
    RunState(CZScript& script, CString& output, CZHost* host) : m_script(script), m_budget(script.m_memoryLimit) {
        m_script.m_funcList->SetOutputSink([&output, this](const char* text) {
            const size_t length = std::strlen(text);
            // Charging before appending means output past the limit throws and nothing of it is
            // appended.
            m_budget.Charge(static_cast<int64_t>(length));
            output.Append(text, static_cast<int>(length));
        });
        m_script.m_host = host;
        // Every bound restarts at zero for each run.
        m_script.m_callDepth = 0;
        m_script.m_objectNesting = 0;
        m_script.m_nodeDepth = 0;
        m_script.m_steps = 0;
    }
    // The sink captures this RunState, so it is removed here; m_budget is destroyed after this
    // body, which brings the outer budget back.
    ~RunState() {
        if (m_script.m_funcList) m_script.m_funcList->SetOutputSink(nullptr);
        m_script.m_host = nullptr;
    }
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

private:
    CZScript& m_script;
    CZMemoryBudget m_budget;
};

CZScript::CallGuard::CallGuard(CZScript* script) : m_script(script) {
    if (!m_script) return;
    // At 200 levels the next call throws without counting, so no destructor has a level to undo.
    if (m_script->m_callDepth >= kMaxCallDepth) {
        m_script = nullptr;
        throw CZError(CZError::ZE_RECURSION_LIMIT);
    }
    ++m_script->m_callDepth;
}

CZScript::CallGuard::~CallGuard() {
    if (m_script) --m_script->m_callDepth;
}

void CZScript::CountStep() {
    // With the default limit of 10,000,000, the 10,000,001st step throws.
    if (++m_steps > m_stepLimit) throw CZError(CZError::ZE_STEP_LIMIT);
}

CZScript::StepGuard::StepGuard(CZScript* script) : m_script(script) {
    if (!m_script) return;
    // Depth is checked before the step is counted and raised only after CountStep succeeds, so a
    // throw from either leaves the depth balanced.
    if (m_script->m_nodeDepth >= kMaxNodeDepth) {
        m_script = nullptr;
        throw CZError(CZError::ZE_RECURSION_LIMIT);
    }
    m_script->CountStep();
    ++m_script->m_nodeDepth;
}

CZScript::StepGuard::~StepGuard() {
    if (m_script) --m_script->m_nodeDepth;
}

int CZScript::CallHost(int code, int inInt, const CString& inText, int& outInt, CString& outText) {
    // m_host is set by RunState only for the length of a run.
    if (!m_host) return -1;
    return m_host->HandleRequest(code, inInt, inText, outInt, outText);
}

int CZScript::CallHost(int code, CString& outText) {
    // These overloads pass 0 and discard the int output.
    int outInt = 0;
    return CallHost(code, 0, CString(), outInt, outText);
}

int CZScript::CallHost(int code, const CString& inText, CString& outText) {
    int outInt = 0;
    return CallHost(code, 0, inText, outInt, outText);
}

namespace {

void ShowScriptError(const CZError& error) {
    ShowScriptMessageBox(CString::Formatted("Error (%d) %s", error.m_code, error.GetMessage().c_str()));
}

}  // namespace

bool CZScript::RunFunction(const CString& name, const CString& text, int32_t arg, CString& out, CZHost* host) {
    CZClass* mainClass = GetMainClass();
    if (!mainClass || !m_funcList) return false;
    CZFunc* function = m_funcList->Find(mainClass->GetName() + "::" + name);
    if (!function) return false;

    const CZVarList* params = function->m_parameters.get();
    // The templates must be exactly two parameters, a string then an int; anything else gives
    // false without running.
    if (!params || params->GetCount() != 2) return false;
    const CZVar* textParam = params->GetAt(0);
    const CZVar* intParam = params->GetAt(1);
    if (!textParam->m_value || textParam->m_value->m_kind != CZValue::kString) return false;
    if (!intParam->m_value || intParam->m_value->m_kind != CZValue::kInt) return false;

    CZScope runScope;
    auto textVar = std::make_unique<CZVar>(textParam->m_name, new CZValue(text));
    // When AddVar gives true the scope owns the variable; when it refuses, the unique_ptr deletes
    // it.
    if (runScope.m_vars.AddVar(textVar.get())) textVar.release();
    auto intVar = std::make_unique<CZVar>(intParam->m_name, new CZValue(arg));
    if (runScope.m_vars.AddVar(intVar.get())) intVar.release();
    // Lookups fall through from the arguments to the main class's members.
    runScope.m_parent = &mainClass->m_members;

    CZContext context(this, &runScope, mainClass);
    CString output;
    {
        // The enclosing block ends RunState before out is assigned or false is returned, so the
        // sink and host are removed on every path.
        RunState state(*this, output, host);
        try {
            function->Call(context);
        } catch (const CZError& error) {
            ShowScriptError(error);
            return false;
        } catch (const std::bad_alloc&) {
            // What the budget did not foresee still ends the run, not the program.
            ShowScriptError(CZError(CZError::ZE_MEMORY_LIMIT, "out of memory"));
            return false;
        } catch (const std::length_error&) {
            ShowScriptError(CZError(CZError::ZE_MEMORY_LIMIT, "text too long"));
            return false;
        }
    }
    // out changes only after a complete run; on failure it keeps what it held.
    out = output;
    return true;
}
