/*
 * Keeps a per-thread stack of budgets. Each new budget becomes current and links to the previous
 * one, so budgets must end in reverse order.
 */
#include "script/CZMemoryBudget.h"

#include <atomic>

#include "script/CZError.h"

namespace {

thread_local CZMemoryBudget* t_current = nullptr;
std::atomic<uint64_t> g_nextSerial{1};

}  // namespace

CZMemoryBudget::CZMemoryBudget(int64_t limit) : m_limit(limit), m_serial(g_nextSerial++), m_outer(t_current) {
    t_current = this;
}

CZMemoryBudget::~CZMemoryBudget() { t_current = m_outer; }

CZMemoryBudget* CZMemoryBudget::Current() { return t_current; }

void CZMemoryBudget::CheckRoom(int64_t bytes) const {
    // Negative amounts never throw. With a limit of 100 and 90 used, 10 fits and 11 throws.
    if (bytes > 0 && bytes > m_limit - m_used) throw CZError(CZError::ZE_MEMORY_LIMIT);
}

void CZMemoryBudget::Charge(int64_t bytes) {
    CheckRoom(bytes);
    m_used += bytes;
}
