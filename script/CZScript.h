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
    // Statements and expressions inside each other, calls included: keeps the stack bounded
    // whatever the shape of a stored tree.
    static constexpr int kMaxNodeDepth = 3000;
    static constexpr int64_t kDefaultStepLimit = 10'000'000;
    // What the texts, arrays and output of one run may hold (CZMemoryBudget.h).
    static constexpr int64_t kDefaultMemoryLimit = int64_t(256) << 20;

    // With ownFunctions a function list with the built-ins is made; otherwise there is none.
    explicit CZScript(bool ownFunctions = true);
    CZScript(const CZScript&) = delete;
    CZScript& operator=(const CZScript&) = delete;
    ~CZScript() override;

    void Serialize(CPSArchive& ar) override;
    // A deep copy, the same as storing and reading the script: objects shared in this script
    // are shared in the copy. ownFunctions only matters to a copy made through storage, where
    // it decides what the new script holds before the copy is read into it.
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

    // Keeps objects from being freed while it lives, though their counts still change: a value
    // on its way out of a block must outlive the locals that held it.
    class PinGuard {
    public:
        PinGuard(CZScript& script, const std::vector<CZClass*>& objects);
        ~PinGuard();
        PinGuard(const PinGuard&) = delete;
        PinGuard& operator=(const PinGuard&) = delete;

    private:
        CZScript& m_script;
        size_t m_count;
    };

    // --- running -------------------------------------------------------------------------
    // The host's answer to a request; -1 when no host is set (outputs untouched).
    int CallHost(int code, int inInt, const CString& inText, int& outInt, CString& outText);
    int CallHost(int code, CString& outText);
    int CallHost(int code, const CString& inText, CString& outText);
    // Runs "MainClass::name" (parameters string, int) with the two arguments. True when it ran
    // to its end; `out` then holds what it wrote. A script error shows its message and gives
    // false, and so does running out of memory; a missing or mismatched function gives false
    // silently.
    bool RunFunction(const CString& name, const CString& text, int32_t arg, CString& out, CZHost* host);

    CZFuncList* GetFuncList() const { return m_funcList; }
    CZHost* GetHost() const { return m_host; }
    // Statements and expressions count themselves here; past the step limit in one run the
    // run fails with CZError ZE_STEP_LIMIT.
    void CountStep();
    int64_t GetStepLimit() const { return m_stepLimit; }
    void SetStepLimit(int64_t limit) { m_stepLimit = limit; }
    // Past this many bytes in one run the run fails with CZError ZE_MEMORY_LIMIT.
    int64_t GetMemoryLimit() const { return m_memoryLimit; }
    void SetMemoryLimit(int64_t limit) { m_memoryLimit = limit; }

    // Counts one step and one level of node nesting for its lifetime; null scripts count nothing.
    class StepGuard {
    public:
        explicit StepGuard(CZScript* script);
        ~StepGuard();
        StepGuard(const StepGuard&) = delete;
        StepGuard& operator=(const StepGuard&) = delete;

    private:
        CZScript* m_script;
    };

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
    // Clone without storage: copies the classes, heap objects and functions and points the
    // copied values at the copied objects. Null when the script holds something that storing
    // and reading would change (an object that is neither a class nor a heap object, a missing
    // value, a text with a zero byte), which Clone then copies through storage.
    std::unique_ptr<CZScript> CopyDirectly() const;
    CZScript* CopyThroughStorage(bool ownFunctions) const;
    // After reading: takes the heap objects, refusing any that something else holds, and makes
    // sure every object that a value refers to is one of this script's. What it takes it claims
    // from the archive, so that a failed load frees those objects once, with the script.
    void AdoptLoaded(CPSArchive& ar, const std::vector<CZClass*>& heap);

    bool m_deleteFuncList = true;  // a list read from an archive is always this script's own
    int m_callDepth = 0;
    int m_objectNesting = 0;
    std::vector<CZClass*> m_pinned;
    int m_nodeDepth = 0;
    int64_t m_steps = 0;
    int64_t m_stepLimit = kDefaultStepLimit;
    int64_t m_memoryLimit = kDefaultMemoryLimit;
};
