#pragma once
// A named mutex that marks a window open across processes: created by its holder (not owned), it
// is released and closed when the holder goes. Its existence, not its ownership, is what other
// callers look for (OpenMutex).

#include "win/Handles.h"

#include <windows.h>

#include <utility>

namespace vig {

class ReleasedMutex {
public:
    explicit ReleasedMutex(UniqueHandle handle) noexcept : m_hMutex(std::move(handle)) {}
    ~ReleasedMutex()
    {
        if (m_hMutex) ::ReleaseMutex(m_hMutex.Get());
    }
    ReleasedMutex(const ReleasedMutex&) = delete;
    ReleasedMutex& operator=(const ReleasedMutex&) = delete;

private:
    UniqueHandle m_hMutex;
};

} // namespace vig
