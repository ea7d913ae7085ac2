#include "window/portable/ResetReply.h"

#include <cstring>

namespace vig {

namespace {

bool StartsWith(std::span<const std::uint8_t> reply, const char* text)
{
    const std::size_t length = std::strlen(text);
    // The size test comes first so that memcmp never reads past a short or empty reply.
    return reply.size() >= length && std::memcmp(reply.data(), text, length) == 0;
}

} // namespace

ResetReply ClassifyResetReply(std::span<const std::uint8_t> reply) noexcept
{
    if (StartsWith(reply, "rj:OK;")) return ResetReply::Ok;
    if (StartsWith(reply, "rj:NA;")) return ResetReply::NotAvailable;
    if (StartsWith(reply, "rj:BUSY;")) return ResetReply::Busy;
    return ResetReply::Other;
}

bool ShouldRetryReset(ResetReply reply, int sent) noexcept
{
    return (reply == ResetReply::NotAvailable || reply == ResetReply::Busy) && sent < kMaxResetCommands;
}

void ResetRound::Sent(std::uint32_t jobId, std::uint8_t nameType, std::span<const std::uint8_t> name)
{
    m_dwJobId = jobId;
    m_byNameType = nameType;
    m_Name.assign(name.begin(), name.end());
    ++m_iSent;
}

bool ResetRound::Answer(ResetReply reply) noexcept
{
    if (ShouldRetryReset(reply, m_iSent)) return true;
    m_iSent = 0;
    return false;
}

} // namespace vig
