/*
 * Splits the host information into length, type and name, then compares that name with the one the
 * printer reports. An impossible length leaves the name empty, and an empty name matches nothing.
 * The name is a view into the caller's bytes, which must outlive the HostInfo.
 */
#include "window/portable/JobNameCheck.h"

#include <algorithm>
#include <cstring>

namespace vig {

namespace {

std::span<const std::uint8_t> UpToZero(std::span<const std::uint8_t> name)
{
    // Without a zero byte the whole span is the name.
    const auto end = std::find(name.begin(), name.end(), std::uint8_t{0});
    return name.first(static_cast<std::size_t>(end - name.begin()));
}

} // namespace

HostInfo ReadHostInfo(std::span<const std::uint8_t> bytes) noexcept
{
    HostInfo info;
    if (bytes.size() < 2) return info;
    info.length = bytes[0];
    info.type = bytes[1];
    const std::span<const std::uint8_t> field = bytes.subspan(2, std::min(bytes.size() - 2, kHostNameBytes));
    if (info.length == 0 || info.length > field.size()) return info;
    info.name = field.first(info.length);
    return info;
}

bool SameJobName(const HostInfo& host, std::span<const std::uint8_t> replyName) noexcept
{
    if (host.name.empty()) return false;
    if (host.type == kCountedNameType) {
        // A longer reply name still matches when it begins with the host's name.
        return replyName.size() >= host.name.size() &&
               std::memcmp(host.name.data(), replyName.data(), host.name.size()) == 0;
    }
    const std::span<const std::uint8_t> mine = UpToZero(host.name);
    const std::span<const std::uint8_t> theirs = UpToZero(replyName);
    return mine.size() == theirs.size() && std::equal(mine.begin(), mine.end(), theirs.begin());
}

} // namespace vig
