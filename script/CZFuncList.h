#pragma once
// The functions of a script, built-ins included, by exact name.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "persist/CPSFactory.h"
#include "platform/CString.h"

class CZFunc;

class CZFuncList : public CPSBase {
    PS_DECLARE_PERSISTENT(CZFuncList)
public:
    // Receives the text that Write and WriteLn produce.
    using OutputSink = std::function<void(const char* text)>;

    // Ordered by the names' bytes, taken as unsigned, case-sensitive.
    struct NameOrder {
        bool operator()(const CString& a, const CString& b) const { return a.str() < b.str(); }
    };
    using FunctionMap = std::map<CString, std::unique_ptr<CZFunc>, NameOrder>;

    // Holds the built-ins.
    CZFuncList();
    // The built-ins afresh and copies of the script functions; no output sink.
    CZFuncList(const CZFuncList& other);
    CZFuncList& operator=(const CZFuncList&) = delete;
    ~CZFuncList() override;

    void Serialize(CPSArchive& ar) override;
    virtual CZFuncList* Clone() const;
    // What storing and reading the list again gives: the built-ins afresh, then copies of the
    // script functions, each taking the place of any function of its name.
    CZFuncList* CopyAsStored() const;

    // Takes the function unless a function of its name is there; a refused one stays with the caller.
    bool Add(CZFunc* function);
    CZFunc* Find(const CString& name) const;
    // Deletes every function, built-ins included.
    void Clear();
    void RegisterBuiltins();

    const FunctionMap& GetFunctions() const { return m_functions; }
    const OutputSink& GetOutputSink() const { return m_outputSink; }
    void SetOutputSink(OutputSink sink) { m_outputSink = std::move(sink); }

private:
    FunctionMap m_functions;
    OutputSink m_outputSink;
};
