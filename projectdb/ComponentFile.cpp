/*
 * Reads and writes component records through an archive over a file or memory stream. Both loaders
 * share ReadComponent, which drops the component on any archive error and then frees objects the
 * archive left unowned. Saving to a file commits only after serialising and flushing succeed.
 */
#include "projectdb/ComponentFile.h"

#include "persist/CPSArchive.h"
#include "persist/CPSStreamFile.h"
#include "persist/CPSStreamMemory.h"
#include "projectdb/CCDBComp.h"
#include "projectdb/SafeFileWriter.h"

namespace {

std::unique_ptr<CCDBComp> ReadComponent(CPSStream& stream) {
    CPSArchive ar(stream);
    auto component = std::make_unique<CCDBComp>();
    component->Serialize(ar);
    // Objects of subtrees that a failed or refused read dropped have no owner.
    const bool failed = ar.HasError();
    if (failed) component.reset();
    ar.FreeUnclaimedObjects();
    return component;
}

}  // namespace

std::unique_ptr<CCDBComp> LoadComponentFile(const CString& path) {
    CPSStreamFile stream;
    // When the file fails to open, nothing is read.
    if (!stream.Open(path, true)) return nullptr;
    return ReadComponent(stream);
}

std::unique_ptr<CCDBComp> LoadComponentBytes(const std::vector<uint8_t>& bytes) {
    CPSStreamMemory stream;
    stream.SetBuffer(bytes);
    stream.Open(true);
    return ReadComponent(stream);
}

std::vector<uint8_t> SaveComponentBytes(CCDBComp& component) {
    CPSStreamMemory stream;
    stream.Open(false);
    {
        // The inner scope ends the archive before the buffer is taken.
        CPSArchive ar(stream);
        component.Serialize(ar);
        ar.Flush();
    }
    return stream.GetBuffer();
}

bool SaveComponentFile(const CString& path, CCDBComp& component) {
    SafeFileWriter file;
    if (!file.Open(path)) return false;
    {
        CPSArchive ar(file);
        component.Serialize(ar);
        // An early return leaves the file uncommitted.
        if (!ar.Flush() || ar.HasError()) return false;
    }
    return file.Commit();
}
