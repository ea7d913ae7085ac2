#pragma once
// A step of the set-up program that cannot go on; main() reports it and exits non-zero.

#include <windows.h>

#include <string>
#include <utility>

namespace vigsim {

class SetupError {
public:
    explicit SetupError(std::wstring message) : message_(std::move(message)) {}
    const std::wstring& Message() const noexcept { return message_; }

private:
    std::wstring message_;
};

// Throws SetupError for `what` "`subject`" with the calling thread's last error, taken before
// anything else runs.
[[noreturn]] void FailWithLastError(const wchar_t* what, const std::wstring& subject = {});
// Throws SetupError for `what`, with `error`.
[[noreturn]] void FailWithError(const std::wstring& what, DWORD error);

} // namespace vigsim
