#include "persist/CPSFactory.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace {

struct ClassKey {
    int32_t familyId;
    std::string name;
    friend bool operator==(const ClassKey&, const ClassKey&) = default;
};

struct ClassKeyHash {
    size_t operator()(const ClassKey& key) const noexcept {
        return std::hash<std::string>()(key.name) ^ static_cast<size_t>(static_cast<uint32_t>(key.familyId));
    }
};

struct Registry {
    const CPSFactoryBase* head = nullptr;
    std::unordered_set<const CPSFactoryBase*> linked;
    std::unordered_map<ClassKey, const CPSFactoryBase*, ClassKeyHash> byName;
};

// Built on first use, so registration works from any initialisation order.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void RegisterFactory(CPSFactoryBase& factory) {
    Registry& registry = TheRegistry();
    // The program and each test call their class lists; a second call must not loop the list.
    if (!registry.linked.insert(&factory).second) return;
    factory.m_next = registry.head;
    registry.head = &factory;
    // The list is searched from the newest registration, so a new one hides an older one.
    registry.byName[ClassKey{factory.GetFamilyId(), factory.GetClassName().str()}] = &factory;
}

const CPSFactoryBase* FindRegisteredFactory(int32_t familyId, const CString& className) {
    const Registry& registry = TheRegistry();
    auto found = registry.byName.find(ClassKey{familyId, className.str()});
    return found == registry.byName.end() ? nullptr : found->second;
}

const CPSFactoryBase* GetFirstFactory() { return TheRegistry().head; }
