#include <gtest/gtest.h>

#include "projectdb/ProjectDbClasses.h"
#include "script/ScriptClasses.h"

// The program registers its persistent classes first thing in main; so does this test program.
namespace {

class RegisterClasses : public testing::Environment {
public:
    void SetUp() override
    {
        RegisterScriptClasses();
        RegisterProjectDbClasses();
    }
};

[[maybe_unused]] testing::Environment* const g_registerClasses = testing::AddGlobalTestEnvironment(new RegisterClasses);

}  // namespace
