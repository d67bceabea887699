#pragma once
// What one script run may hold in texts and arrays. Values count what they hold as they grow and
// shrink (CZValue), the run's output counts as it is written, and past the run's limit the run
// fails with CZError ZE_MEMORY_LIMIT: a script that grows a text or an array without end ends
// with a script error instead of taking the program's memory. Outside a run nothing is counted.
#include <cstdint>

class CZMemoryBudget {
public:
    // Becomes the budget of this thread's run until it is destroyed; a run started inside another
    // has its own, and the outer one comes back after it.
    explicit CZMemoryBudget(int64_t limit);
    ~CZMemoryBudget();
    CZMemoryBudget(const CZMemoryBudget&) = delete;
    CZMemoryBudget& operator=(const CZMemoryBudget&) = delete;

    // The budget of the run on this thread; null outside a run.
    static CZMemoryBudget* Current();

    // Counts `bytes` more, or fewer when negative. Beyond the limit it throws CZError
    // ZE_MEMORY_LIMIT and counts nothing.
    void Charge(int64_t bytes);
    // Throws as Charge would for `bytes` more, counting nothing: for a text before it is made.
    void CheckRoom(int64_t bytes) const;

    // Tells this run's counts from those of runs before it.
    uint64_t GetSerial() const { return m_serial; }
    int64_t GetUsed() const { return m_used; }

private:
    int64_t m_limit;
    int64_t m_used = 0;
    uint64_t m_serial;
    CZMemoryBudget* m_outer;
};
