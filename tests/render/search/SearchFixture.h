/*
 * Builds project trees for the search tests. DocFields defaults every field to an empty string, so
 * designated initialisers set only what a test needs. AddDocument copies each field into a new
 * document under the parent.
 */
#pragma once
// Content trees for the search index: documents whose every indexed field is given.
#include <memory>

#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBProject.h"

struct DocFields {
    const char* title = "";
    const char* filename = "";
    const char* description = "";
    const char* text = "";
    const char* author = "";
    const char* shortTitle = "";
    const char* customId = "";
};

// Returns the document so a test can change its flags or hang child documents under it.
inline CCDBDoc* AddDocument(CCDBBase& parent, const DocFields& fields) {
    auto* document = new CCDBDoc(fields.title);
    document->SetFilename(fields.filename);
    document->SetDescription(fields.description);
    document->SetAuthor(fields.author);
    document->SetShortTitle(fields.shortTitle);
    document->SetCustomId(fields.customId);
    document->m_text = fields.text;
    parent.AddChild(document);
    return document;
}

// Returns AddChild's result so a test can use the group as a parent.
inline CCDBBase* AddGroup(CCDBBase& parent, const char* title) {
    return parent.AddChild(new CCDBBase(title, CCDBBase::kGroup));
}
