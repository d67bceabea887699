/*
 * Adds, imports and deletes the project's layouts, and builds the script that updates a shown
 * layout preview in place. Every layout that joins the project goes through NameNewLayout. It gets
 * a fresh id and a preview file name that no document or other layout holds, and its system flag,
 * which DeleteLayout refuses to delete, is cleared. BuildLayoutPagePatch resolves the layout's
 * body style and link colours against the sample document. BuildLayoutPatchScript turns that patch
 * into JavaScript for the preview page.
 */
#include "workspace/LayoutCommands.h"

#include <map>
#include <memory>

#include "project/ComponentDefinitions.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBProject.h"
#include "projectdb/NameUtilities.h"
#include "render/stylesheet/StyleToCss.h"
#include "workspace/DocumentFiles.h"
#include "workspace/PageBuildMarks.h"

namespace {

// Name, preview file name, id and default flag of a layout that joins the project.
void NameNewLayout(CCDBProject& project, CCDBPageTemplate& layout, const CString& name) {
    layout.m_name = name;
    // The layout itself is left out of the name set, since it may already be in m_layouts with an
    // old name. Example: the name "Blue", when it is already a safe file name, gives
    // "_layout_Blue.htm", or "_layout_Blue1.htm" when that is taken.
    layout.m_filename = CDocumentFileNames(project, nullptr, &layout).MakeUnique("_layout_" + name, ".htm");
    layout.m_id = NewGuidString();
    // Clearing the flag lets DeleteLayout remove a layout that was cloned or imported from a
    // system layout.
    layout.m_system = false;
}

bool IsTitleTaken(const CCDBProject& project, const CCDBPageTemplate& except, const CString& title) {
    for (const auto& layout : project.m_layouts)
        if (layout.get() != &except && layout->m_name.CompareNoCase(title) == 0) return true;
    return false;
}

// A JavaScript string literal; "<" is escaped so that the text can never end a script element.
CString ScriptString(const CString& text) {
    // Example: a"b<c becomes "a\"b\x3Cc", with the surrounding quotes.
    CString out = "\"";
    for (const char ch : text.view()) {
        switch (ch) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '<': out += "\\x3C"; break;
        default: out += ch; break;
        }
    }
    return out + "\"";
}

}  // namespace

void ReapplyComponentDefinitions(CCDBPageTemplate& layout) {
    std::map<CString, CString> definitions;
    // The file map is built once for all components. Null components are skipped, and a component
    // whose definition file is not found keeps its current state.
    BuildComponentFileMap(definitions);
    for (const auto& component : layout.m_components) {
        CString definition;
        if (component && FindComponentFile(definition, component.get(), definitions))
            ApplyComponentXml(component.get(), definition, false);
    }
}

CAddLayoutResult AddLayout(CCDBProject& project, const CNewLayout& spec, CCDBPageTemplate*& added) {
    // Reset first, so that on every result but kAdded the caller gets null.
    added = nullptr;
    CCDBPageTemplate* layout = nullptr;
    // There are three sources. A template file is imported and then brought up to the current
    // component definitions. Without a file, createNew gives a blank layout with link and
    // background colour references. Otherwise the layout is a copy of cloneSource.
    if (spec.createNew && !spec.templateFile.IsEmpty()) {
        if (!project.ImportLayout(spec.templateFile)) return CAddLayoutResult::kImportFailed;
        // The imported layout is taken as the last one in the list.
        layout = project.m_layouts.back().get();
        ReapplyComponentDefinitions(*layout);
    } else {
        std::unique_ptr<CCDBPageTemplate> made;
        if (spec.createNew) {
            made = std::make_unique<CCDBPageTemplate>(CString());
            made->m_linkColor.FromRefString(project, "P{13}");
            made->m_bodyStyle.m_backColor.FromRefString(project, "P{0}");
        } else {
            // Without a source there is nothing to clone, and the project is left untouched.
            if (!spec.cloneSource) return CAddLayoutResult::kNothing;
            made = std::make_unique<CCDBPageTemplate>(CString());
            made->Assign(*spec.cloneSource, true);
        }
        project.m_layouts.push_back(std::move(made));
        layout = project.m_layouts.back().get();
    }
    NameNewLayout(project, *layout, spec.name);
    added = layout;
    return CAddLayoutResult::kAdded;
}

CCDBPageTemplate* ImportLayoutFile(CCDBProject& project, const CString& path) {
    if (!project.ImportLayout(path)) return nullptr;
    CCDBPageTemplate& layout = *project.m_layouts.back();
    const CString title = layout.m_name;
    CString name = title;  // kept when every candidate is taken
    // Tries the title, then "title 1" up to "title 999". Example: "Shop", with "Shop" and "shop 1"
    // taken, becomes "Shop 2".
    for (int n = 0; n < 1000; ++n) {
        const CString candidate = n == 0 ? title : CString::Formatted("%s %d", title.c_str(), n);
        if (!IsTitleTaken(project, layout, candidate)) {
            name = candidate;
            break;
        }
    }
    // The file name always becomes one of ours: the imported one came from outside.
    NameNewLayout(project, layout, name);
    ReapplyComponentDefinitions(layout);
    return &layout;
}

CLayoutDeletion DeleteLayout(CCDBProject& project, CCDBPageTemplate* layout) {
    if (!layout) return CLayoutDeletion::kNotInProject;
    if (layout->m_system) return CLayoutDeletion::kRefusedDefault;
    bool held = false;
    // Only a layout that the project holds is removed; a pointer to any other layout changes
    // nothing.
    for (const auto& candidate : project.m_layouts) held = held || candidate.get() == layout;
    if (!held) return CLayoutDeletion::kNotInProject;
    CPageBuildMarks marks(project);
    // Looked up before the removal. With no default layout, the documents that used this one get
    // an empty layout id.
    const CCDBPageTemplate* fallback = project.FindDefaultPageTemplate();
    // Marks exactly the documents that used the layout.
    project.m_root.ReplaceLayoutId(layout->m_id, fallback ? fallback->m_id : CString());
    project.RemovePageTemplate(layout);
    marks.Finish();
    return CLayoutDeletion::kDeleted;
}

CLayoutPagePatch BuildLayoutPagePatch(CCDBProject& project, CCDBPageTemplate& layout) {
    CLayoutPagePatch patch;
    // The preview's sample document is the one the layout view renders with.
    CCDBDoc& sample = GetDefaultDocument();
    StyleToCss(&project, patch.bodyStyle, &layout.m_bodyStyle, CString(), &sample, CString(), CString());
    if (layout.m_fullHeight) patch.bodyStyle += "height:100%;";
    const struct {
        const char* selector;
        const CCDBColor& color;
        bool underline;
    } rules[] = {{"a", layout.m_linkColor, layout.m_linkUnderline},
                 {"a:visited", layout.m_visitedLinkColor, layout.m_visitedLinkUnderline},
                 {"a:hover", layout.m_hoverLinkColor, layout.m_hoverLinkUnderline}};
    // Entries 0, 1 and 2 hold the plain, visited and hover link rules, in the order of `rules`.
    for (int i = 0; i < 3; ++i) {
        patch.links[i].selector = rules[i].selector;
        // Colours are resolved against the sample document, as the body style is.
        patch.links[i].color = rules[i].color.ToHexString(&project, &sample);
        patch.links[i].decoration = rules[i].underline ? "underline" : "none";
    }
    return patch;
}

CString BuildLayoutPatchScript(const CLayoutPagePatch& patch) {
    // The body's style attribute is replaced as a whole, so any style the page set there before is
    // dropped.
    CString script = "(function () {\n"
                     "  var body = document.body;\n"
                     "  if (body) { body.removeAttribute('style'); body.setAttribute('style', " +
                     ScriptString(patch.bodyStyle) + "); }\n  var links = {";
    // Builds an object keyed by selector, such as {"a": [colour, decoration], ...}.
    for (int i = 0; i < 3; ++i) {
        if (i) script += ", ";
        script += ScriptString(patch.links[i].selector) + ": [" + ScriptString(patch.links[i].color) + ", " +
                  ScriptString(patch.links[i].decoration) + "]";
    }
    // Style sheets whose rules cannot be read throw and are skipped. A rule is changed only when
    // its whole selector text, lower-cased, is one of the three keys, so "A:Hover" matches but "p
    // a" and "a:link" do not. hasOwnProperty keeps inherited names such as "constructor" from
    // matching.
    script += "};\n"
              "  for (var s = 0; s < document.styleSheets.length; ++s) {\n"
              "    var rules; try { rules = document.styleSheets[s].cssRules; } catch (e) { continue; }\n"
              "    for (var r = 0; rules && r < rules.length; ++r) {\n"
              "      var rule = rules[r];\n"
              "      if (!rule.selectorText) continue;\n"
              "      var key = rule.selectorText.toLowerCase();\n"
              "      if (!Object.prototype.hasOwnProperty.call(links, key)) continue;\n"
              "      var link = links[key];\n"
              "      rule.style.color = link[0];\n"
              "      rule.style.textDecoration = link[1];\n"
              "    }\n"
              "  }\n"
              "})();\n";
    return script;
}
