#include <gtest/gtest.h>

#include "script/ScriptClasses.h"

// The program registers its persistent classes first thing in main; so does this test program,
// so that no test depends on another having run before it.
namespace {

class RegisterClasses : public testing::Environment {
public:
    void SetUp() override { RegisterScriptClasses(); }
};

[[maybe_unused]] testing::Environment* const g_registerClasses = testing::AddGlobalTestEnvironment(new RegisterClasses);

}  // namespace
