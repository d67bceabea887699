#pragma once
// Reads bytes as a component file and, when they read, runs every function of the script's main
// class with a small step budget and writes the record again. Shared by the fuzz target and the
// tests that feed damaged files; it must neither crash nor hang on any input.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "persist/CPSArchive.h"
#include "persist/CPSStreamMemory.h"
#include "script/CZClass.h"
#include "script/CZFunc.h"
#include "script/CZFuncList.h"
#include "script/CZScript.h"

// The number of functions that ran to their end.
inline int RunComponentBytes(const uint8_t* data, size_t size, int64_t stepLimit) {
    CPSStreamMemory in;
    in.SetBuffer(data, size);
    in.Open(true);
    CPSArchive ar(in);
    CString name;
    int32_t number = 0;
    ar >> name >> number;
    std::unique_ptr<CZScript> script;
    ar.ReadOwnedObject(script);
    // The script takes every object its tree refers to; whatever else the read made belongs to
    // subtrees that a refusal or a replaced function dropped, or to a failed read.
    if (ar.HasError() || !script) {
        script.reset();
        ar.FreeUnclaimedObjects();
        return 0;
    }
    ar.FreeUnclaimedObjects();

    int completed = 0;
    script->SetStepLimit(stepLimit);
    // A "Write" that discards its text, so that trees get past their first output.
    const CZValue text{CString()};
    auto write = std::make_unique<CZFuncExt>([](CZFuncExt&, CZContext&) {}, "Write", CZValue(int32_t{0}), &text);
    if (script->GetFuncList() && script->GetFuncList()->Add(write.get())) write.release();
    if (const CZClass* main = script->GetMainClass(); main && script->GetFuncList()) {
        const CString prefix = main->GetName() + "::";
        std::vector<CString> names;
        for (const auto& entry : script->GetFuncList()->GetFunctions())
            if (entry.first.Left(prefix.GetLength()) == prefix) names.push_back(entry.first.Mid(prefix.GetLength()));
        for (const CString& function : names) {
            CString out;
            if (script->RunFunction(function, "text", 1, out, nullptr)) ++completed;
        }
    }
    CPSStreamMemory out;
    out.Open(false);
    CPSArchive again(out);
    again << name << number;
    again.WriteObject(script.get());
    again.Flush();
    return completed;
}
