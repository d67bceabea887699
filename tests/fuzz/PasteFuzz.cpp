// The whole paste on any input: no crash or hang, and what it inserts holds nothing that runs
// once the editor's browser reads it: no script or style element, no comment or CDATA section,
// no event handler, and no address with a scheme other than http, https, mailto, ftp or (for a
// link to a page of the project) file; a link to a missing resource is "javascript:void(0);".
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "projectdb/CCDBProject.h"
#include "render/REHelpers.h"
#include "render/REValidator.h"

namespace {

// A project without a resource folder: pictures are never fetched or copied.
struct Project {
    std::string folder = [] {
        char pattern[] = "/tmp/paste_fuzz_XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made)
            std::abort();
        return std::string(made);
    }();
    CCDBProject project{CString(folder)};
    CCDBBase* document = nullptr;

    Project()
    {
        document = project.m_root.AddChild(new CCDBBase("Page", CCDBBase::kDocument));
        document->SetFilename("page.html");
    }
};

bool IsAddressAttribute(const CString& name)
{
    return name == "href" || name == "src" || name == "action" || name == "background" || name == "data" ||
           name == "codebase" || name == "value" || name == "movie";
}

void CheckNothingRuns(const CXTag& top)
{
    std::vector<const CXTag*> pending{&top};
    while (!pending.empty()) {
        const CXTag* tag = pending.back();
        pending.pop_back();
        if (tag->GetName() == "script" || tag->GetName() == "style")
            std::abort();
        for (int i = 0; i < tag->GetAttributeCount(); ++i) {
            const CXAttribute* attribute = tag->GetAttributeAt(i);
            CString name = attribute->GetName();
            name.MakeLower();
            if (name.Left(2) == "on")
                std::abort();
            CString value = attribute->GetValue();
            value.MakeLower();
            // A link to a missing resource points nowhere on purpose.
            bool nowhere = name == "href" && value == "javascript:void(0);";
            if (IsAddressAttribute(name) && !re::IsAllowedLinkAddress(value) && value.Find("file:") != 0 && !nowhere)
                std::abort();
        }
        for (int i = 0; i < tag->GetChildCount(); ++i) {
            const CXBase* child = tag->GetChild(i);
            if (const CXTag* childTag = child->AsTag()) {
                pending.push_back(childTag);
                continue;
            }
            const CString& text = static_cast<const CXText*>(child)->GetText();
            if (text.Left(4) == "<!--" || text.Left(9) == "<![CDATA[")
                std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Project p;
    CString out, error;
    if (!ConvertPastedHtml(CString(std::string(reinterpret_cast<const char*>(data), size)), p.project, p.document,
                           CString(), out, error))
        return 0;
    CXValidator inserted;
    try {
        inserted.Validate(out);
    } catch (const CXError&) {
        std::abort();  // what a paste inserts must parse
    }
    CheckNothingRuns(inserted.GetRoot());
    return 0;
}
