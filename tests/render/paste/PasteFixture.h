#pragma once
// A project with a default resource folder, one text style ("intro") and one document
// ("about.html"), in a fresh folder; and the picture-size reader the tests install.
#include <cstdio>
#include <memory>
#include <string>

#include "projectdb/CCDBProject.h"
#include "projectdb/CCDBStyle.h"
#include "render/REValidator.h"
#include "tests/support/TempFolder.h"

struct PasteProject {
    TempFolder temp;
    CCDBProject project{CString(temp.Path())};
    CCDBResFolder* folder = nullptr;
    CCDBBase* about = nullptr;

    PasteProject()
    {
        auto images = std::make_unique<CCDBResFolder>("Images", "images", CCDBResFolder::kDefaultFolder);
        folder = images.get();
        project.m_resFolders.push_back(std::move(images));
        project.m_styleLib.AddStyle(new CCDBStyle("intro"));
        about = project.m_root.AddChild(new CCDBBase("About", CCDBBase::kDocument));
        about->SetFilename("about.html");
        // Test pictures are text files "PIC <width> <height>"; anything else is unreadable.
        SetPastedImageSizeReader([](const CString& path, int& width, int& height) {
            std::string bytes = ReadWholeFile(path.str());
            return std::sscanf(bytes.c_str(), "PIC %d %d", &width, &height) == 2;
        });
    }
    ~PasteProject() { SetPastedImageSizeReader(nullptr); }

    std::string ResDir() const { return temp.Path() + "/site/res/images"; }
    // Parses `html`, turns it into the editor's markup (without the display passes that a
    // paste runs after it) and writes it.
    std::string Convert(const std::string& html, const CString& base = CString())
    {
        CREValidator validator;
        try {
            validator.Validate(CString(html));
        } catch (const CXError& e) {
            return "error: " + e.message.str();
        }
        validator.NormalizePasted(project, about, base);
        CString out;
        validator.GetHTML(out);
        return out.str();
    }
};
