#pragma once
// As the program's main does before anything reads a project: the persistent classes of project
// files and the generated-picture cache. Test programs that open projects add it once:
//   testing::AddGlobalTestEnvironment(new CProgramRegistrations);
#include <gtest/gtest.h>

#include "imaging/GreImageCache.h"
#include "projectdb/ProjectDbClasses.h"
#include "script/ScriptClasses.h"

class CProgramRegistrations : public testing::Environment {
public:
    void SetUp() override {
        RegisterProjectDbClasses();
        RegisterScriptClasses();
        RegisterGreImageCache();
    }
};
