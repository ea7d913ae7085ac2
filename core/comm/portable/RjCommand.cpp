/*
 * Builds "rj" in one routine, BuildRJ, with a flag that says whether the job-id and job-name bytes
 * are escaped; the two public functions only set that flag.
 */
#include "comm/portable/RjCommand.h"

#include "comm/portable/SubIdentifierEscape.h"

namespace vig {
namespace {

CommandBytes BuildRJ(std::uint32_t jobId, std::uint8_t jobNameType, std::span<const std::uint8_t> jobName,
                     bool escaped)
{
    if (jobName.size() > kMaxRjJobNameBytes) return {};
    // Counts 00, T, the four job-id bytes and the name before escaping: a name of 8 bytes gives
    // 14, written as 0E 00, and it stays 14 when escaping makes the command longer.
    const std::size_t length = jobName.size() + 6;
    CommandBytes out;
    out.reserve(kRjFixedBytes + jobName.size());
    out.push_back(0x72);
    out.push_back(0x6A);
    out.push_back(static_cast<std::uint8_t>(length & 0xFF));
    out.push_back(static_cast<std::uint8_t>(length >> 8));
    out.push_back(0x00);
    out.push_back(jobNameType);
    auto put = [&](std::uint8_t byte) {
        if (escaped)
            AppendEscaped(out, byte);
        else
            out.push_back(byte);
    };
    // Job id 0x12345678 goes out as 78 56 34 12.
    for (int shift = 0; shift < 32; shift += 8) put(static_cast<std::uint8_t>(jobId >> shift));
    for (std::uint8_t byte : jobName) put(byte);
    return out;
}

} // namespace

CommandBytes BuildLocalRJcommand(std::uint32_t jobId, std::uint8_t jobNameType, std::span<const std::uint8_t> jobName)
{
    return BuildRJ(jobId, jobNameType, jobName, false);
}

CommandBytes BuildEscapedRJcommand(std::uint32_t jobId, std::uint8_t jobNameType,
                                   std::span<const std::uint8_t> jobName)
{
    return BuildRJ(jobId, jobNameType, jobName, true);
}

} // namespace vig
