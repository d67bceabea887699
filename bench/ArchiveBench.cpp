// Archive throughput: writes and reads a large archive of many strings and objects through a
// memory stream and a file stream and prints MB/s. Run by hand: archive_bench [objects]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#include "persist/CPSArchive.h"
#include "persist/CPSFactory.h"
#include "persist/CPSStreamFile.h"
#include "persist/CPSStreamMemory.h"

namespace {

// Shaped like a content node: a few texts, numbers, a time, children it owns and a link.
class CBenchItem : public CPSBase {
    PS_DECLARE_PERSISTENT(CBenchItem)
public:
    ~CBenchItem() override {
        for (CBenchItem* child : m_children) delete child;
    }
    void Serialize(CPSArchive& ar) override {
        if (ar.IsLoading()) {
            ar >> m_id >> m_title >> m_body >> m_number >> m_flag >> m_rect >> m_ratio;
            ar.ReadOwnedObjectVector(m_children);
            ar.ReadObjectPointer(m_link);
        } else {
            ar << m_id << m_title << m_body << m_number << m_flag << m_rect << m_ratio;
            ar.WriteObjectVector(m_children);
            ar.WriteObject(m_link);
        }
    }

    CString m_id, m_title, m_body;
    int32_t m_number = 0;
    bool m_flag = false;
    CRect m_rect;
    float m_ratio = 0;
    std::vector<CBenchItem*> m_children;
    CBenchItem* m_link = nullptr;
};

PS_IMPLEMENT_PERSISTENT(CBenchItem)

std::unique_ptr<CBenchItem> MakeGraph(int objects) {
    auto root = std::make_unique<CBenchItem>();
    CBenchItem* parent = root.get();
    int depth = 0;
    for (int i = 0; i < objects; ++i) {
        auto* item = new CBenchItem;
        item->m_id.Format("{%08X-0000-4000-8000-%012d}", i, i);
        item->m_title.Format("Page %d", i);
        item->m_body = CString(std::string(static_cast<size_t>(40 + i % 400), static_cast<char>('a' + i % 26)));
        item->m_number = i;
        item->m_flag = (i & 1) != 0;
        item->m_rect = {i, i + 1, i + 2, i + 3};
        item->m_ratio = static_cast<float>(i) / 3;
        item->m_link = parent;
        parent->m_children.push_back(item);
        // Folders of 50 items, nested 8 deep, like a large site's content tree.
        if (i % 50 == 49) {
            parent = ++depth < 8 ? item : root.get();
            depth %= 8;
        }
    }
    return root;
}

// The best of `repeats` runs; `prepare` runs before each, untimed.
double Seconds(const std::function<void()>& run, int repeats, const std::function<void()>& prepare = {}) {
    double best = 1e30;
    for (int i = 0; i < repeats; ++i) {
        if (prepare) prepare();
        auto start = std::chrono::steady_clock::now();
        run();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void Report(const char* what, size_t bytes, double seconds) {
    std::printf("%-34s %8.1f MB in %7.3f s  %8.1f MB/s\n", what, static_cast<double>(bytes) / 1e6, seconds,
                static_cast<double>(bytes) / 1e6 / seconds);
}

}  // namespace

int main(int argc, char** argv) {
    // Keep freed memory in the process between the runs, so that the figures show the archive
    // and the allocator, not the kernel handing the same pages back and forth.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    RegisterPersistent<CBenchItem>();
    const int objects = argc > 1 ? std::atoi(argv[1]) : 200000;
    const int repeats = 3;
    auto graph = MakeGraph(objects);

    // Objects: every value of a node, object headers, back references.
    CPSStreamMemory memory;
    double writeMemory = Seconds([&] {
        memory.Open(false);
        CPSArchive ar(memory);
        ar.WriteObject(graph.get());
        ar.Flush();
    }, repeats);
    const size_t size = memory.GetBuffer().size();
    Report("objects, write, memory stream", size, writeMemory);

    // The copies are freed outside the timed part.
    std::unique_ptr<CPSBase> copy;
    auto freeCopy = [&] { copy.reset(); };
    double readMemory = Seconds([&] {
        memory.Open(true);
        CPSArchive ar(memory);
        copy.reset(ar.ReadObject());
        if (ar.HasError() || !copy) std::abort();
    }, repeats, freeCopy);
    Report("objects, read, memory stream", size, readMemory);

    std::string path = (std::filesystem::temp_directory_path() / ("tarnwick-bench-" + std::to_string(getpid()))).string();
    double writeFile = Seconds([&] {
        CPSStreamFile file;
        if (!file.Open(path.c_str(), false)) std::abort();
        CPSArchive ar(file);
        ar.WriteObject(graph.get());
        if (!ar.Flush()) std::abort();
    }, repeats);
    Report("objects, write, file stream", size, writeFile);

    double readFile = Seconds([&] {
        CPSStreamFile file;
        if (!file.Open(path.c_str(), true)) std::abort();
        CPSArchive ar(file);
        copy.reset(ar.ReadObject());
        if (ar.HasError() || !copy) std::abort();
    }, repeats, freeCopy);
    Report("objects, read, file stream", size, readFile);
    std::filesystem::remove(path);

    // Values only: strings and numbers without object headers.
    std::vector<CString> texts;
    for (int i = 0; i < objects * 4; ++i) texts.emplace_back(std::string(static_cast<size_t>(8 + i % 120), 'x'));
    CPSStreamMemory values;
    double writeValues = Seconds([&] {
        values.Open(false);
        CPSArchive ar(values);
        for (const CString& text : texts) ar << text << static_cast<int32_t>(text.GetLength());
        ar.Flush();
    }, repeats);
    Report("strings and ints, write, memory", values.GetBuffer().size(), writeValues);
    double readValues = Seconds([&] {
        values.Open(true);
        CPSArchive ar(values);
        CString text;
        int32_t length = 0;
        for (size_t i = 0; i < texts.size(); ++i) ar >> text >> length;
        if (ar.HasError()) std::abort();
    }, repeats);
    Report("strings and ints, read, memory", values.GetBuffer().size(), readValues);
    return 0;
}
