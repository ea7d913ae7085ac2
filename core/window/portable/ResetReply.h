#pragma once
// The printer's answer to the job-reset command "rj" and whether the window sends it again: a busy
// or unready printer gets the command again, up to three commands in all.

#include <cstdint>
#include <span>
#include <vector>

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

// One round of job-reset commands: the job it asks for and how many commands went out. A retry asks
// again for the same job, even when the window has let go of it meanwhile (a stop cancels the job
// right after the first command).
class ResetRound {
public:
    // A command for this job went out; it becomes the round's command.
    void Sent(std::uint32_t jobId, std::uint8_t nameType, std::span<const std::uint8_t> name);
    // The round's command went out once more.
    void SentAgain() { ++m_iSent; }
    // The printer's answer: true when the command is to go out again; otherwise the round ends (the
    // count starts again, the command stays for a later retry).
    bool Answer(ResetReply reply) noexcept;

    // A command was sent, so there is one to repeat.
    bool HasCommand() const { return !m_Name.empty(); }
    int SentCount() const { return m_iSent; }
    std::uint32_t JobId() const { return m_dwJobId; }
    std::uint8_t NameType() const { return m_byNameType; }
    std::span<const std::uint8_t> Name() const { return m_Name; }

private:
    int m_iSent = 0; // commands sent in the current round
    std::uint32_t m_dwJobId = 0;
    std::uint8_t m_byNameType = 0;
    std::vector<std::uint8_t> m_Name;
};

} // namespace vig
