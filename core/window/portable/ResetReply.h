#pragma once
// The printer's answer to the job-reset command "rj" and whether the window sends it again: a busy
// or unready printer gets the command again, up to three commands in all.

#include <cstdint>
#include <span>

namespace vig {

enum class ResetReply {
    Ok,           // "rj:OK;"
    NotAvailable, // "rj:NA;"
    Busy,         // "rj:BUSY;"
    Other,        // anything else, also nothing
};

inline constexpr int kMaxResetCommands = 3;

ResetReply ClassifyResetReply(std::span<const std::uint8_t> reply) noexcept;

// Whether to send the command again after `reply`, when `sent` commands went out so far.
bool ShouldRetryReset(ResetReply reply, int sent) noexcept;

} // namespace vig
