/*
 * Runs one conversion for the page renderer. It parses the stored markup, runs the pass sequence
 * given as a callback, writes the tree out and replaces non-ASCII characters with entities. `html`
 * is assigned only after all of these steps, so a throw at any point leaves it as it was.
 */
#include "render/REOutputConversion.h"

#include "render/REValidator.h"
#include "script/CZError.h"

namespace {

template <typename Sequence>
void ConvertMarkup(CCDBProject* project, CString& html, Sequence&& runSequence)
{
    if (!project)
        throw CXError{"There is no project to convert the markup for.", 1};
    CREValidator validator;
    CString converted;
    // Only CZError is translated here; a CXError from the parser or from a pass passes through
    // unchanged.
    try {
        validator.Validate(html);
        runSequence(validator);
    } catch (const CZError& error) {
        // A script error from a lookup must not pass the renderer, which only expects CXError.
        throw CXError{error.GetMessage(), 1};
    }
    validator.GetHTML(converted);
    CREValidator::ReplaceCharacterEntities(converted);
    html = converted;
}

}  // namespace

void ConvertLayoutMarkup(CCDBProject* project, CCDBBase* document, bool editing, bool layoutView, int alignment,
                         CString& html)
{
    ConvertMarkup(project, html, [&](CREValidator& validator) {
        validator.RunLayoutSequence(project, document, editing, layoutView, alignment);
    });
}

void ConvertBodyMarkup(CCDBProject* project, CCDBBase* document, bool editing, bool layoutView, CString& html)
{
    ConvertMarkup(project, html,
                  [&](CREValidator& validator) { validator.RunBodySequence(project, document, editing, layoutView); });
}
