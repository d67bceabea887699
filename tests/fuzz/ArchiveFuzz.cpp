// libFuzzer target for the archive reader: a control byte (bit 0: the UTF-8 option, bits 1-3:
// the number of object pointers less one), then the object pointers, read through a memory
// stream with the small test classes. Whatever reads without error is written again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "persist/CPSArchive.h"
#include "persist/CPSStreamMemory.h"
#include "tests/persist/PersistTestClasses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (RegisterTestClasses(), true);
    (void)registered;

    CPSStreamMemory in;
    in.SetBuffer(data, size);
    in.Open(true);
    std::vector<CPSBase*> roots;
    {
        CPSArchive ar(in);
        uint8_t control = 0;
        ar.Read(&control, 1);
        bool utf8 = (control & 1) != 0;
        ar.SetUtf8(utf8);
        for (int i = 0; i <= ((control >> 1) & 7) && !ar.HasError(); ++i) roots.push_back(ar.ReadObject());
        if (!ar.HasError()) {
            CPSStreamMemory out;
            out.Open(false);
            CPSArchive again(out);
            again.SetUtf8(utf8);
            for (CPSBase* root : roots) again.WriteObject(root);
            again.Flush();
        }
    }
    // Roots and the objects that shared fields read as new have no owner; the rest are freed by them.
    CTestObject::FreeUnowned();
    return 0;
}
