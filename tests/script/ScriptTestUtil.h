#pragma once
// Helpers for the script engine's tests: class registration, archive round trips, a recorder
// for the error message box, and a statement that runs test code.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "persist/CPSArchive.h"
#include "persist/CPSStreamMemory.h"
#include "script/CZContext.h"
#include "script/CZError.h"
#include "script/CZStmt.h"
#include "script/ScriptClasses.h"
#include "script/ScriptMessageBox.h"

inline std::vector<uint8_t> StoreObject(const CPSBase* object) {
    CPSStreamMemory stream;
    stream.Open(false);
    {
        CPSArchive ar(stream);
        ar.WriteObject(object);
        ar.Flush();
    }
    return stream.GetBuffer();
}

// Reads one object pointer back; fails the test on an archive error unless `error` receives it.
template <typename T>
std::unique_ptr<T> LoadObject(const std::vector<uint8_t>& bytes, PSError* error = nullptr) {
    RegisterScriptClasses();
    CPSStreamMemory stream;
    stream.SetBuffer(bytes);
    stream.Open(true);
    CPSArchive ar(stream);
    T* object = nullptr;
    ar.ReadOwnedObject(object);
    if (error)
        *error = ar.GetError();
    else
        EXPECT_FALSE(ar.HasError()) << static_cast<int>(ar.GetError());
    return std::unique_ptr<T>(object);
}

template <typename T>
std::unique_ptr<T> RoundTrip(const T& object) {
    return LoadObject<T>(StoreObject(&object));
}

// Records the texts of the error message box while it lives.
class MessageRecorder {
public:
    MessageRecorder() {
        m_previous = SetScriptMessageBoxHook([this](const CString& text) { m_texts.push_back(text.str()); });
    }
    ~MessageRecorder() { SetScriptMessageBoxHook(std::move(m_previous)); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    std::vector<std::string> m_texts;

private:
    ScriptMessageBoxHook m_previous;
};

// A statement whose work is test code.
class CTestStmt : public CZStmt {
public:
    explicit CTestStmt(std::function<void(CZContext&)> action) : m_action(std::move(action)) {}
    CZStmt* Clone() const override { return new CTestStmt(m_action); }
    void Execute(CZContext& context) override { m_action(context); }

    std::function<void(CZContext&)> m_action;
};

// Runs `action` and returns the CZError it throws; fails the test when it throws none.
inline CZError CatchError(const std::function<void()>& action) {
    try {
        action();
    } catch (const CZError& error) {
        return error;
    }
    ADD_FAILURE() << "no CZError thrown";
    return CZError(-1, "none");
}
