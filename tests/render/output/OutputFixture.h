/*
 * Builds a throwaway project for the output-pass tests and installs a fake graphic source for as
 * long as each fixture lives. OutputProject creates the resource folder, graphic style, friend
 * sites, a field value and the content tree in its constructor, and keeps raw pointers to the tree
 * nodes so tests can pass them as the current document. Its destructor removes the fake source
 * again. ConvertTree parses markup, lets a test run one or more passes on the validator, and
 * serializes the result.
 */
#pragma once
// A small project for the output passes: pictures and a movie in one resource folder, one
// graphic style, two friend sites, and the content tree  root -> A, G -> {B, C (off), D}.
// Generated graphics come from a fake source that names the picture after the text.
#include <memory>
#include <string>

#include "imaging/GreImageSource.h"
#include "projectdb/CCDBProject.h"
#include "render/REValidator.h"
#include "script/CZError.h"
#include "tests/support/TempFolder.h"

// The answer depends only on the text and the style. The address comes from the style id, and the
// width is 10 per character of the unexpanded text, so '{Owner}' gives 70 even though it expands
// to 'Tom & Jerry'. Height and file size are fixed.
class FakeGreSource : public IGreImageSource {
public:
    bool fail = false;
    bool throwScriptError = false;
    int calls = 0;

    bool GetGreImage(CCDBProject* project, CCDBBase* document, CCDBGREStyle* style, const CString& text,
                     CString& address, CString& expandedText, int& width, int& height, int& fileSize) override
    {
        // Counted before either failure mode, so a failing call still shows up in calls;
        // throwScriptError ends the call before any output is set.
        ++calls;
        if (throwScriptError)
            throw CZError(CZError::ZE_STEP_LIMIT, "graphic");
        if (fail)
            return false;
        address = "gre/gre" + style->m_id + ".png";
        expandedText = project->ReplaceFields(text, document);
        width = 10 * text.GetLength();
        height = 20;
        fileSize = 100;
        return true;
    }
};

struct OutputProject {
    // Declared before project, so the folder exists when its path is read for the project root.
    TempFolder temp;
    CCDBProject project{CString(temp.Path())};
    FakeGreSource gre;
    CCDBBase* a = nullptr;
    CCDBBase* g = nullptr;
    CCDBBase* b = nullptr;
    CCDBBase* c = nullptr;
    CCDBBase* d = nullptr;

    OutputProject()
    {
        auto folder = std::make_unique<CCDBResFolder>("Images", "images", CCDBResFolder::kDefaultFolder);
        AddResource(*folder, new CCDBResImage("Photo", CCDBResImage::kPng, "photo.png"), "r-photo");
        AddResource(*folder, new CCDBResImage("Icon", CCDBResImage::kPng, "icon.png"), "r-icon");
        AddResource(*folder, new CCDBResBase("Movie", CCDBResBase::kFlash, "movie.swf"), "r-movie");
        AddResource(*folder, new CCDBResBase("Odd", CCDBResBase::kFile, "it's (1).pdf"), "r-odd");
        project.m_resFolders.push_back(std::move(folder));

        auto style = std::make_unique<CCDBGREStyle>("Heading");
        style->m_id = "gs1";
        project.m_greStyles.push_back(std::move(style));

        AddFriend("x-on", "http://friend.example/", true);
        AddFriend("x-off", "http://gone.example/", false);
        // A field value expanded both by the fake source and by the flash options.
        project.SetMapValue("{Owner}", "Tom & Jerry");

        a = AddDocument(&project.m_root, "A", "a.html");
        g = project.m_root.AddChild(new CCDBBase("G", CCDBBase::kGroup));
        g->SetId("id-g");
        b = AddDocument(g, "B", "b.html");
        c = AddDocument(g, "C", "c.html");
        // C stays in the tree but disabled: 'next' skips it, and a fixed link to it is refused.
        c->SetEnabled(false);
        d = AddDocument(g, "D", "d.html");
        b->SetPrimaryIconId("r-icon");
        // Only the primary icon id exists among the resources; the secondary one resolves to
        // nothing.
        b->SetSecondaryIconId("missing");
        // A global source; the destructor resets it to null so no later code calls a destroyed
        // fake.
        SetGreImageSource(&gre);
    }
    ~OutputProject() { SetGreImageSource(nullptr); }

    static void AddResource(CCDBResFolder& folder, CCDBResBase* resource, const char* id)
    {
        resource->SetId(id);
        folder.AddChild(resource);
    }
    void AddFriend(const char* id, const char* address, bool enabled)
    {
        auto link = std::make_unique<CCDBExtUrl>("Friend", address);
        link->m_id = id;
        link->m_enabled = enabled;
        project.m_extUrls.push_back(std::move(link));
    }
    static CCDBBase* AddDocument(CCDBBase* parent, const char* title, const char* file)
    {
        CCDBBase* node = parent->AddChild(new CCDBBase(title, CCDBBase::kDocument));
        node->SetFilename(file);
        node->SetId(CString("id-") + title);
        return node;
    }
};

// Parses `html`, lets `run` convert the tree and writes it back.
template <typename Run>
std::string ConvertTree(const std::string& html, Run&& run)
{
    CREValidator validator;
    validator.Validate(CString(html));
    run(validator);
    CString out;
    validator.GetHTML(out);
    return out.str();
}
