/*
 * Builds the trace line prefixes from shared id and tick pieces, so both logs show ids and times
 * alike.
 */
#include "portable/TraceFormat.h"

#include <cstdio>

namespace vig {

namespace {

// Minutes are not reduced modulo 60: a machine up for days shows large minute counts.
std::string FormatTick(std::uint32_t tickMs)
{
    char buf[32];
    // A tick of 3723004 gives 62 minutes, 3 seconds and 4 milliseconds, printed as "   62:03.004;
    // ". The largest 32-bit tick is 71582 minutes, which still fits the five columns.
    std::snprintf(buf, sizeof buf, "%5u:%02u.%03u; ", static_cast<unsigned>(tickMs / 60000u),
                  static_cast<unsigned>((tickMs / 1000u) % 60u), static_cast<unsigned>(tickMs % 1000u));
    return buf;
}

std::string FormatId(std::uint32_t id)
{
    char buf[16];
    // Four digits are a minimum width; a larger id prints longer and shifts the columns.
    std::snprintf(buf, sizeof buf, "%04X;", static_cast<unsigned>(id));
    return buf;
}

} // namespace

std::u16string FormatTracePrefix(std::uint32_t processId, std::uint32_t threadId, std::uint32_t tickMs,
                                 std::uint32_t depth)
{
    const std::string narrow = FormatId(processId) + FormatId(threadId) + FormatTick(tickMs);
    std::u16string out(narrow.begin(), narrow.end());
    out.append(static_cast<std::size_t>(depth) * 2u, u' ');
    return out;
}

std::string FormatTrayPrefix(std::uint32_t processId, std::uint32_t tickMs)
{
    return FormatId(processId) + FormatTick(tickMs);
}

} // namespace vig
