#pragma once
// Owners for the Windows handles the simulated driver's programs open (the set-up program, the probe
// and the launcher stand-in); each closes its handle once.

#include <windows.h>
#include <winspool.h>

#include <utility>

namespace vigsim {

template <typename Traits>
class Owned {
public:
    using Value = typename Traits::Value;

    Owned() noexcept = default;
    explicit Owned(Value value) noexcept : value_(value) {}
    ~Owned() { Close(); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    // The source is left empty, so its destructor closes nothing and the handle has one owner
    // again.
    Owned(Owned&& other) noexcept : value_(std::exchange(other.value_, Traits::kEmpty)) {}
    Owned& operator=(Owned&& other) noexcept
    {
        // Without this test, moving an object onto itself would close the handle it is meant to
        // keep.
        if (this != &other) {
            Close();
            value_ = std::exchange(other.value_, Traits::kEmpty);
        }
        return *this;
    }

    Value Get() const noexcept { return value_; }
    explicit operator bool() const noexcept { return Traits::Valid(value_); }
    // For functions that hand out a new handle through a pointer.
    Value* Receive() noexcept
    {
        // The old handle is closed first, because the callee overwrites value_ and it would
        // otherwise leak.
        Close();
        return &value_;
    }

private:
    void Close() noexcept
    {
        if (Traits::Valid(value_)) Traits::Close(value_);
        // Resetting to empty makes a second Close do nothing.
        value_ = Traits::kEmpty;
    }

    Value value_ = Traits::kEmpty;
};

struct FileTraits {
    using Value = HANDLE;
    // INVALID_HANDLE_VALUE is an integer cast to a pointer, which a constant expression does not
    // allow, hence const here and constexpr in the other traits.
    static inline const HANDLE kEmpty = INVALID_HANDLE_VALUE;
    // CreateFileW reports failure with INVALID_HANDLE_VALUE, not null; neither value is passed to
    // CloseHandle.
    static bool Valid(HANDLE h) noexcept { return h != INVALID_HANDLE_VALUE && h != nullptr; }
    static void Close(HANDLE h) noexcept { ::CloseHandle(h); }
};

struct PrinterTraits {
    using Value = HANDLE;
    static constexpr HANDLE kEmpty = nullptr;
    static bool Valid(HANDLE h) noexcept { return h != nullptr; }
    static void Close(HANDLE h) noexcept { ::ClosePrinter(h); }
};

struct RegistryKeyTraits {
    using Value = HKEY;
    static constexpr HKEY kEmpty = nullptr;
    static bool Valid(HKEY h) noexcept { return h != nullptr; }
    static void Close(HKEY h) noexcept { ::RegCloseKey(h); }
};

struct ModuleTraits {
    using Value = HMODULE;
    static constexpr HMODULE kEmpty = nullptr;
    static bool Valid(HMODULE h) noexcept { return h != nullptr; }
    static void Close(HMODULE h) noexcept { ::FreeLibrary(h); }
};

using OwnedFile = Owned<FileTraits>;
// Other kernel objects (mutexes, events): closed the same way.
using OwnedHandle = Owned<FileTraits>;
using OwnedPrinter = Owned<PrinterTraits>;
using OwnedRegistryKey = Owned<RegistryKeyTraits>;
using OwnedModule = Owned<ModuleTraits>;

} // namespace vigsim
