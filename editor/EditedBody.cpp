/*
 * Turns the editor's UTF-8 markup into Windows-1252, has the parser validate and rewrite it, makes
 * its scripts live again, and maps field names back in both markup and text; a parser error
 * returns before `body` is touched.
 */
#include "editor/EditedBody.h"

#include "app/FieldNames.h"
#include "platform/Cp1252.h"
#include "render/markup/InertScripts.h"
#include "render/markup/XValidator.h"

bool ConvertEditedBody(std::string_view utf8Html, std::string_view utf8Text, CEditedBody& body, CString& error)
{
    const CString html = cp1252::FromUtf8WithReferences(utf8Html);
    CString repaired;
    // Empty markup skips the parser, so `body.html` becomes the delocalized empty string.
    if (!html.IsEmpty()) {
        CXValidator validator;
        try {
            validator.Validate(html);
        } catch (const CXError& failure) {
            error = failure.message;
            return false;
        }
        RestoreInertScripts(validator.GetRoot());
        validator.GetHTML(repaired);
    }
    body.html = DelocalizeFieldNames(repaired);
    body.text = DelocalizeFieldNames(cp1252::FromUtf8(utf8Text));
    return true;
}
