#pragma once
// The small project of the workspace tests: root > A (about.htm) > {A1, A2}, B, C, each page with
// the one layout "Standard" (the default layout), every page built already.
#include <memory>

#include "platform/CString.h"
#include "tests/support/CStringPrinter.h"
#include "projectdb/CCDBProject.h"

struct CAbcProject {
    std::unique_ptr<CCDBProject> project;
    CCDBBase* a = nullptr;
    CCDBBase* a1 = nullptr;
    CCDBBase* a2 = nullptr;
    CCDBBase* b = nullptr;
    CCDBBase* c = nullptr;
    CCDBPageTemplate* layout = nullptr;

    CCDBBase& Root() const { return project->m_root; }
};

// In the folder (with a trailing '/'), whose site/ folder is made; no needs-build flag set.
CAbcProject MakeAbcProject(const CString& folder);
// "A(A1 A2) B C": the titles below the node, children in brackets.
CString DescribeTree(const CCDBBase& node);
