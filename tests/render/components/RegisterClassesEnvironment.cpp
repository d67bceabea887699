#include <gtest/gtest.h>

#include "projectdb/ProjectDbClasses.h"
#include "script/ScriptClasses.h"

// Scripts are copied through storage when they cannot be copied directly, and that needs the
// persistent classes, as the program has them from its start.
namespace {

class RegisterClasses : public testing::Environment {
public:
    void SetUp() override {
        RegisterScriptClasses();
        RegisterProjectDbClasses();
    }
};

[[maybe_unused]] testing::Environment* const g_registerClasses = testing::AddGlobalTestEnvironment(new RegisterClasses);

}  // namespace
