#pragma once
// The address of a global memory block for one scope: GlobalLock on construction, GlobalUnlock on
// destruction. The block's owner (UniqueGlobal) must outlive the lock.

#include <windows.h>

#include <cstddef>

namespace vig {

class GlobalMemoryLock {
public:
    explicit GlobalMemoryLock(HGLOBAL block) noexcept : m_hBlock(block)
    {
        if (block) m_pData = ::GlobalLock(block);
    }
    ~GlobalMemoryLock()
    {
        if (m_pData) ::GlobalUnlock(m_hBlock);
    }
    GlobalMemoryLock(const GlobalMemoryLock&) = delete;
    GlobalMemoryLock& operator=(const GlobalMemoryLock&) = delete;

    // Null when the block could not be locked (none, or discarded).
    void* Data() const noexcept { return m_pData; }
    // The block's size in bytes, which may be larger than was asked for; 0 without a block.
    std::size_t Size() const noexcept { return m_pData ? ::GlobalSize(m_hBlock) : 0; }
    // The block read as a T; null when it is not locked or smaller than a T.
    template <typename T>
    T* As() const noexcept
    {
        return Size() >= sizeof(T) ? static_cast<T*>(m_pData) : nullptr;
    }

private:
    HGLOBAL m_hBlock;
    void* m_pData = nullptr;
};

} // namespace vig
