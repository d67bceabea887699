// libFuzzer target for component files: the bytes are read as one component record with its
// script tree; a tree that reads is run (every function of its main class, small step budget)
// and written again.
#include <cstddef>
#include <cstdint>

#include "script/ScriptClasses.h"
#include "script/ScriptMessageBox.h"
#include "tests/script/ComponentBytesRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = (RegisterScriptClasses(), SetScriptMessageBoxHook([](const CString&) {}), true);
    (void)ready;
    RunComponentBytes(data, size, 20000);
    return 0;
}
