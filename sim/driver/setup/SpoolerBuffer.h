#pragma once
// Spooler answers that fill a caller's buffer: the structures and the strings they point to share
// one block. Strings are only taken when they lie, terminated, inside that block.

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

namespace vigsim {

class SpoolerBuffer {
public:
    // `call(data, size, &needed)` is a spooler function bound to its other arguments. It is asked
    // for the size, then called with a buffer that large (again if the answer grew meanwhile).
    template <typename Call>
    bool Fill(Call call)
    {
        constexpr DWORD kMaxBytes = 16u << 20;
        bytes_.clear();
        for (int attempt = 0; attempt < 3; ++attempt) {
            DWORD needed = 0;
            if (call(bytes_.empty() ? nullptr : bytes_.data(), static_cast<DWORD>(bytes_.size()), &needed)) return true;
            if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed <= bytes_.size() || needed > kMaxBytes)
                return false;
            bytes_.assign(needed, 0);
        }
        return false;
    }

    // The first `count` records of type T, or null when they do not fit the block.
    template <typename T>
    const T* Records(DWORD count) const noexcept
    {
        if (count == 0 || bytes_.size() / sizeof(T) < count) return nullptr;
        return reinterpret_cast<const T*>(bytes_.data());
    }

    std::wstring String(const wchar_t* text) const;
    // A list of strings ending in an empty one ("a\0b\0\0").
    std::vector<std::wstring> StringList(const wchar_t* text) const;

private:
    std::vector<BYTE> bytes_;
};

} // namespace vigsim
