#pragma once
// A component's script program: its classes, the objects made while it is used (its heap), its
// functions, and the entry that runs one function of its main class.
#include <cstdint>
#include <memory>
#include <vector>

#include "persist/CPSFactory.h"
#include "platform/CString.h"
#include "script/CZValue.h"

class CZClass;
class CZFuncList;
class CZHost;

class CZScript : public CPSBase {
    PS_DECLARE_PERSISTENT(CZScript)
public:
    // Bounds that turn a runaway script into a script error instead of a hang or a stack overflow.
    static constexpr int kMaxCallDepth = 200;
    static constexpr int kMaxObjectNesting = 64;
    static constexpr int64_t kMaxSteps = 10'000'000;

    // With ownFunctions a function list with the built-ins is made; otherwise there is none.
    explicit CZScript(bool ownFunctions = true);
    CZScript(const CZScript&) = delete;
    CZScript& operator=(const CZScript&) = delete;
    ~CZScript() override;

    void Serialize(CPSArchive& ar) override;
    // A deep copy through storage, so objects shared in this script are shared in the copy.
    // ownFunctions only decides what the new script holds before the copy is read into it.
    virtual CZScript* Clone(bool ownFunctions = true) const;

    // Deletes classes, heap objects and (when owned) the function list.
    void Clear();
    // The first class of kind 1; the heap is not searched.
    CZClass* GetMainClass() const;
    CZClass* FindClass(const CString& name) const;
    // Whether the component needs client-side script: some class has a "UseOnClient" member and
    // the main class is not one without such members.
    bool UsesClientScript() const;

    // --- object heap ---------------------------------------------------------------------
    // A new object of the class, with its object members made too; counted objects start at 1.
    CZValue NewObject(const CString& className, bool counted);
    // A deep copy of the object that the value refers to, with count 0.
    CZValue CopyObject(const CZValue& value);
    // Makes the target refer to the source's object, counting references and freeing the old
    // object when no counted reference is left.
    void HeapAssign(CZValue& target, const CZValue& source);
    void ReleaseObject(CZValue& value);

    // --- running -------------------------------------------------------------------------
    // The host's answer to a request; -1 when no host is set (outputs untouched).
    int CallHost(int code, int inInt, const CString& inText, int& outInt, CString& outText);
    int CallHost(int code, CString& outText);
    int CallHost(int code, const CString& inText, CString& outText);
    // Runs "MainClass::name" (parameters string, int) with the two arguments. True when it ran
    // to its end; `out` then holds what it wrote. A script error shows its message and gives
    // false; a missing or mismatched function gives false silently.
    bool RunFunction(const CString& name, const CString& text, int32_t arg, CString& out, CZHost* host);

    CZFuncList* GetFuncList() const { return m_funcList; }
    CZHost* GetHost() const { return m_host; }
    // Statements count themselves here; past kMaxSteps in one run the run fails.
    void CountStep();

    // Counts one level of function calls for its lifetime; too deep a nesting fails the call.
    class CallGuard {
    public:
        explicit CallGuard(CZScript* script);
        ~CallGuard();
        CallGuard(const CallGuard&) = delete;
        CallGuard& operator=(const CallGuard&) = delete;

    private:
        CZScript* m_script;
    };

    bool m_ownsFuncList = true;
    std::vector<std::unique_ptr<CZClass>> m_classes;
    std::vector<std::unique_ptr<CZClass>> m_heap;
    CZFuncList* m_funcList = nullptr;
    CZHost* m_host = nullptr;  // set only while a function runs

private:
    class NestingGuard;
    class RunState;

    CZClass* AddToHeap(std::unique_ptr<CZClass> object);
    // After reading: takes the heap objects, refusing any that something else holds, and makes
    // sure every object that a value refers to is one of this script's.
    void AdoptLoaded(CPSArchive& ar, const std::vector<CZClass*>& heap);

    bool m_deleteFuncList = true;  // a list read from an archive is always this script's own
    int m_callDepth = 0;
    int m_objectNesting = 0;
    int64_t m_steps = 0;
};
