/*
 * Rewrites the member values of every script component in a layout for one document before the
 * scripts run. PrepareForPage walks each component's main-class members and hands each one to
 * PrepareMember. PrepareMember replaces field placeholders in strings and sends objects, by class
 * name, to one Resolve method. Each Resolve method reads the object into a helper record, fills
 * the record from the project and document, and writes it back with ToValue; some return early and
 * leave the object untouched. Script errors are reported through ReportScriptError instead of
 * being propagated past PrepareForPage.
 */
#include "render/components/CREPreHRE.h"

#include "imaging/GreImageSource.h"
#include "projectdb/CCDBHelper.h"
#include "projectdb/CCDBPageTemplate.h"
#include "projectdb/CCDBProject.h"
#include "render/REActionLink.h"
#include "render/components/CREScriptHost.h"
#include "script/CZClass.h"
#include "script/CZError.h"
#include "script/CZScript.h"
#include "script/CZValue.h"
#include "script/CZVar.h"

namespace {

void ReportBridgeErrors(const CCDBBridgeErrors& errors) {
    // Bridge errors are gathered in a list during ToValue and reported afterwards, one report per
    // error.
    for (const CZError& error : errors) ReportScriptError(error);
}

// The direct neighbour of the document among its parent's children, one step forward or back;
// with wrapping, the last child continues with the first (and back). A disabled neighbour
// gives none: the search does not go on past it.
CCDBBase* FindNeighbour(CCDBBase* parent, CCDBBase* document, int step, bool wrap) {
    // With one child or none there is no neighbour, even with wrapping.
    if (!parent || parent->GetChildCount() <= 1) return nullptr;
    const int count = parent->GetChildCount();
    const int position = parent->IndexOfChild(document);
    if (position < 0) return nullptr;
    int next = position + step;
    if (next < 0 || next >= count) {
        if (!wrap) return nullptr;
        // Example with four children: from position 3 forward, next is 4 and wraps to (4 + 4) % 4
        // = 0. From position 0 back, next is -1 and wraps to (-1 + 4) % 4 = 3.
        next = (next + count) % count;
    }
    CCDBBase* neighbour = parent->GetChild(next);
    return neighbour->IsEnabled() ? neighbour : nullptr;
}

}  // namespace

bool CREPreHRE::PrepareForPage(CCDBProject* project, CCDBBase* document, CCDBPageTemplate* layout) {
    if (!project || !document || !layout) return false;
    for (const auto& component : layout->m_components) {
        CZScript* script = component ? component->GetScript() : nullptr;
        CZClass* mainClass = script ? script->GetMainClass() : nullptr;
        if (!mainClass) continue;
        // Members whose pointer is null are skipped.
        for (const auto& variable : mainClass->m_members.m_vars.m_vars) {
            if (!variable) continue;
            try {
                // The try wraps a single member, so an error here still lets later members and
                // components be processed.
                PrepareMember(project, document, script, *variable);
            } catch (const CZError& error) {
                ReportScriptError(error);
            }
        }
    }
    return true;
}

void CREPreHRE::PrepareMember(CCDBProject* project, CCDBBase* document, CZScript* script, CZVar& variable) {
    CZValue* value = variable.m_value.get();
    if (!value) return;
    // Strings are rewritten in place through the project's field replacement for this document.
    if (value->m_kind == CZValue::kString) {
        // Fixed choice lists hold keywords, not texts for the reader.
        if (!variable.GetAttributeBool("EnumsFixed")) value->m_text = project->ReplaceFields(value->m_text, document);
        return;
    }
    CZClass* object = value->m_kind == CZValue::kObject ? value->m_object : nullptr;
    if (!object) return;
    // For object values, m_text holds the class name that picks the resolver. Any other name
    // leaves the object as it is.
    const CString& className = value->m_text;
    if (className == bridge::kColorClass)
        ResolveColor(project, document, object);
    else if (className == bridge::kResourceFolderClass)
        ResolveResourceFolder(project, document, script, object);
    else if (className == bridge::kResourceClass)
        ResolveResource(project, document, object);
    else if (className == bridge::kActionClass)
        ResolveAction(project, document, object);
    else if (className == bridge::kMenuClass)
        ResolveMenu(project, document, script, &variable, object);
}

void CREPreHRE::ResolveColor(CCDBProject* project, CCDBBase* document, CZClass* object) {
    if (!project || !document || !object) return;
    CCDBHelperColor record(object);
    CCDBColor& color = record.m_color;
    const CCDBSiteColor* siteColor = nullptr;
    // A site colour becomes its fixed RGBA value, while a reference to a missing site colour stays
    // as stored. Document primary and secondary colours are taken from the document, and any other
    // kind is written back unchanged.
    switch (color.m_kind) {
        case CCDBColor::kSiteColor:
            siteColor = project->FindColor(color.m_ref);
            if (siteColor) color = CCDBColor(siteColor->GetRGBA());
            break;
        case CCDBColor::kDocPrimary: color = CCDBColor(document->GetPrimaryColor().GetRGBA()); break;
        case CCDBColor::kDocSecondary: color = CCDBColor(document->GetSecondaryColor().GetRGBA()); break;
        default: break;
    }
    record.ToValue(object);
}

void CREPreHRE::FillFromResource(CCDBHelperResource& record, const CCDBResBase& resource, const CString& address) {
    record.m_filename = address;
    record.m_name = resource.GetName();
    record.m_description = resource.GetDescription();
    record.m_alt.Empty();
    record.m_fileSize = resource.GetAuxInt();
    // Width, height and alternative text are set only for images. For other resources m_alt stays
    // empty and the size fields keep their earlier record values.
    if (const auto* image = dynamic_cast<const CCDBResImage*>(&resource)) {
        record.m_width = image->m_width;
        record.m_height = image->m_height;
        record.m_alt = image->GetToolTip();
    }
}

void CREPreHRE::ResolveResource(CCDBProject* project, CCDBBase* document, CZClass* object) {
    if (!project || !document || !object) return;
    CCDBHelperResource record(object);
    // With m_imageKind 2, the picture comes from the style named by m_greId, rendered by
    // GetGreImage with m_greText. A missing style or a failed GetGreImage returns before ToValue,
    // so the object keeps its stored values.
    if (record.m_imageKind == 2) {
        CCDBGREStyle* style = project->FindGREStyleByName(record.m_greId);
        if (!style) return;
        CString address, text;
        int width = 0, height = 0, fileSize = 0;
        if (!GetGreImage(project, document, style, record.m_greText, address, text, width, height, fileSize)) return;
        record.m_filename = address;
        record.m_name = text;
        // The generated picture has no description, and its text serves as both name and
        // alternative text.
        record.m_description.Empty();
        record.m_alt = text;
        record.m_width = width;
        record.m_height = height;
        record.m_fileSize = fileSize;
        record.ToValue(object);
        return;
    }
    CString id;
    // Only kinds 1, 4 and 5 name a resource id: the stored id, or the document's primary or
    // secondary icon.
    switch (record.m_imageKind) {
        case 1: id = record.m_id; break;
        case 4: id = document->GetPrimaryIconId(); break;
        case 5: id = document->GetSecondaryIconId(); break;
        default: return;  // files, movies and folders stay as stored
    }
    // An empty id or an unknown resource returns before ToValue, leaving the object as stored.
    const CCDBResBase* resource = id.IsEmpty() ? nullptr : project->FindResource(id);
    if (!resource) return;
    record.m_type = resource->GetType();
    FillFromResource(record, *resource, project->GetResourceUrlById(id));
    const auto* image = dynamic_cast<const CCDBResImage*>(resource);
    // Thumbnail fields are filled only for images that have a thumbnail; otherwise they keep what
    // the record read.
    if (image && image->m_hasThumbnail) {
        record.m_thumbFilename = project->GetResourceThumbUrlById(id);
        record.m_thumbWidth = image->m_thumbWidth;
        record.m_thumbHeight = image->m_thumbHeight;
    }
    record.ToValue(object);
}

void CREPreHRE::ResolveResourceFolder(CCDBProject* project, CCDBBase* document, CZScript* script, CZClass* object) {
    if (!project || !document || !script || !object) return;
    CCDBHelperResourceFolder record(object);
    // The items are cleared first, so when no folder is found the object is written back with an
    // empty list instead of its old items.
    record.DeleteItems();
    const CCDBResFolder* folder = nullptr;
    // Only the fixed and content-related kinds look up a folder; any other kind ends with an empty
    // list.
    if (record.m_kind == CCDBHelperResourceFolder::kFixed)
        folder = project->FindResFolderById(record.m_id);
    else if (record.m_kind == CCDBHelperResourceFolder::kContentRelated)
        folder = project->FindResFolderById(document->GetResourceFolderId());
    if (folder) {
        for (const auto& resource : folder->m_children) {
            if (!resource) continue;
            auto item = std::make_unique<CCDBHelperResource>();
            FillFromResource(*item, *resource, project->GetResourceUrl(folder, resource.get()));
            const auto* image = dynamic_cast<const CCDBResImage*>(resource.get());
            if (image && image->m_hasThumbnail) {
                item->m_thumbFilename = project->GetResourceThumbUrl(folder, resource.get());
                item->m_thumbWidth = image->m_thumbWidth;
                item->m_thumbHeight = image->m_thumbHeight;
            }
            record.m_items.push_back(std::move(item));
        }
    }
    CCDBBridgeErrors errors;
    // Unlike the single-object records, this ToValue takes the script and an error list, and the
    // errors are reported right after.
    record.ToValue(script, object, &errors);
    ReportBridgeErrors(errors);
}

void CREPreHRE::ResolveAction(CCDBProject* project, CCDBBase* document, CZClass* object) {
    if (!project || !document || !object) return;
    CCDBHelperAction record(object);
    // The link starts void and disabled, so a target that cannot be found still writes back a void
    // link.
    MakeVoidActionLink(record);
    record.m_targetEnabled = false;
    CCDBBase& root = project->m_root;
    switch (record.m_type) {
        case CCDBHelperAction::kFixed: ResolveActionLink(record, root.FindById(record.m_contentId)); break;
        case CCDBHelperAction::kSelf: ResolveActionLink(record, document); break;
        case CCDBHelperAction::kParent: ResolveActionLink(record, root.FindParentOf(document)); break;
        case CCDBHelperAction::kFirstChild:
            // The first enabled child becomes the target; if there is none, the void link stays.
            for (int i = 0; i < document->GetChildCount(); ++i) {
                if (!document->GetChild(i)->IsEnabled()) continue;
                ResolveActionLink(record, document->GetChild(i));
                break;
            }
            break;
        case CCDBHelperAction::kNext:
        case CCDBHelperAction::kPrev: {
            const int step = record.m_type == CCDBHelperAction::kNext ? 1 : -1;
            // FindNeighbour yields null at an end without wrapping, or when the neighbour is
            // disabled, and that null is what ResolveActionLink receives.
            ResolveActionLink(record, FindNeighbour(root.FindParentOf(document), document, step, record.m_loopNextPrev));
            break;
        }
        case CCDBHelperAction::kResource:
            // A resource link counts as enabled even when the id is unknown; in that case the
            // address stays void.
            record.m_targetEnabled = true;
            if (project->FindResource(record.m_resId)) BuildActionLink(record, project->GetResourceUrlById(record.m_resId));
            break;
        case CCDBHelperAction::kExternal:
            // An external address is enabled only when it is non-empty, and the link is built from
            // it either way.
            record.m_targetEnabled = !record.m_ext.IsEmpty();
            BuildActionLink(record, record.m_ext);
            break;
        case CCDBHelperAction::kExternalRef:
            // An unknown reference keeps the void, disabled link.
            if (const CCDBExtUrl* link = project->FindExtUrl(record.m_extRefId)) {
                BuildActionLink(record, link->m_address);
                record.m_targetEnabled = link->m_enabled;
            }
            break;
        default: break;
    }
    // Every action type, including unhandled ones, reaches ToValue.
    record.ToValue(object);
}
