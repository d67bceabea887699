#pragma once
// A project whose palette has eleven site colours, P{i} = #0i1i2i in hex digits (so index 10 is
// #0A1A2A) except index 2 (#AABBCC) and index 3 (alpha 0: no colour); and a document whose
// primary colour is fixed red and whose secondary colour is site colour 2.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "projectdb/CCDBProject.h"
#include "render/REValidator.h"
#include "tests/support/TempFolder.h"

struct PassProject {
    TempFolder temp;
    CCDBProject project{CString(temp.Path())};
    CCDBBase* document = nullptr;

    PassProject()
    {
        for (int i = 0; i <= 10; ++i) {
            CIColorRGBA rgba{static_cast<uint8_t>(i), static_cast<uint8_t>(0x10 + i), static_cast<uint8_t>(0x20 + i),
                             255};
            if (i == 2)
                rgba = {0xAA, 0xBB, 0xCC, 255};
            if (i == 3)
                rgba.a = 0;
            project.m_siteColors.push_back(
                std::make_unique<CCDBSiteColor>(CString::Formatted("Colour %d", i), CString(), i, rgba));
        }
        document = project.m_root.AddChild(new CCDBBase("Home", CCDBBase::kDocument));
        document->SetPrimaryColor(CCDBColor(CIColorRGBA{255, 0, 0, 255}));
        CCDBColor secondary;
        secondary.FromRefString(project, "P{2}");
        document->SetSecondaryColor(secondary);
    }

    // Parses `html`, runs `pass` on the validator and writes the tree back.
    static std::string Run(const char* html, const std::function<void(CREValidator&)>& pass)
    {
        CREValidator v;
        v.Validate(html);
        pass(v);
        CString out;
        v.GetHTML(out);
        return out.str();
    }
};

struct PassCase {
    const char* html;
    const char* expected;
};

// Runs `pass` over every case's parsed markup and compares the written tree.
inline void ExpectCases(const std::vector<PassCase>& cases, const std::function<void(CREValidator&)>& pass)
{
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(PassProject::Run(c.html, pass), c.expected);
    }
}
