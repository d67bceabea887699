// Writes the seed corpus of the archive fuzz target: archives of the test classes, each after
// the target's control byte. Usage: archive_fuzz_seeds <folder>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "persist/CPSArchive.h"
#include "persist/CPSStreamMemory.h"
#include "tests/persist/PersistTestClasses.h"

namespace {

// Writes one seed: the control byte the fuzz target reads first, then whatever write puts in. Bit
// 0 of the byte is the UTF-8 option and bits 1 to 3 are the object count less one. For utf8 true
// and 4 objects the byte is 1 | 3 << 1 = 7. Counts outside 1 to 8 do not fit the three bits.
bool Save(const std::string& path, bool utf8, int objects, const std::function<void(CPSArchive&)>& write) {
    CPSStreamMemory stream;
    stream.Open(false);
    {
        CPSArchive ar(stream);
        uint8_t control = static_cast<uint8_t>((utf8 ? 1 : 0) | (objects - 1) << 1);
        // The control byte is written before SetUtf8, matching the target, which reads the byte
        // before setting the option.
        ar.Write(&control, 1);
        ar.SetUtf8(utf8);
        write(ar);
        // Flushed inside the scope so the memory buffer holds the whole archive before it is
        // copied out.
        ar.Flush();
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(stream.GetBuffer().data()), static_cast<std::streamsize>(stream.GetBuffer().size()));
    // True only if the file opened and the write succeeded.
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];

    // Fills every field kind and links nodes into cycles. The grandchild links to child, and child
    // links to the owned root. The shared list repeats child, holds a null and points back to the
    // record itself.
    CTestRecord record;
    record.m_flag = true;
    record.m_number = -7;
    record.m_ratio = 0.5f;
    record.m_text = "Caf\xE9";
    record.m_time = CTime(2006, 1, 1, 0, 0, 0);
    record.m_point = {1, 2};
    record.m_size = {3, 4};
    record.m_rect = {5, 6, 7, 8};
    record.m_font.lfHeight = -12;
    record.m_font.SetFaceName("Arial");
    record.m_names = {"a", "bc"};
    record.m_fields = {{"k", "v"}, {"x", ""}};
    record.m_owned = std::make_unique<CTestNode>("root", 1);
    CTestNode* child = record.m_owned->AddChild(new CTestNode("child", 2));
    child->AddChild(new CTestNode("grandchild", 3))->m_link = child;
    child->m_link = record.m_owned.get();
    record.m_shared = {child, nullptr, &record};

    CTestNode tree("tree");
    // Four children each link back to the tree, so the writer meets the tree again through its
    // children.
    for (int i = 0; i < 4; ++i) tree.AddChild(new CTestNode("n", i))->m_link = &tree;
    CTestOther other;
    other.m_value = 9;

    // The chain stops at the first failed seed. The last seed writes tree twice and a null,
    // covering repeated and empty pointers, and its count of 4 matches its four writes.
    bool ok = Save(folder + "/record", false, 1, [&](CPSArchive& ar) { ar.WriteObject(&record); }) &&
              Save(folder + "/record-utf8", true, 1, [&](CPSArchive& ar) { ar.WriteObject(&record); }) &&
              Save(folder + "/tree-and-others", false, 4, [&](CPSArchive& ar) {
                  ar.WriteObject(&tree);
                  ar.WriteObject(&other);
                  ar.WriteObject(&tree);
                  ar.WriteObject(nullptr);
              });
    return ok ? 0 : 1;
}
