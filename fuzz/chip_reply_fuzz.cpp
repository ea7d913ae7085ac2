// Feeds arbitrary bytes to the chip reply reader, in a buffer of exactly their size, and judges
// what it read the way the cartridge check does. The same bytes, taken as text, go to the chip
// table's value decoding (the driver's data file is no more trusted than the printer).
#include "cartridge/portable/ChipReply.h"
#include "cartridge/portable/ChipTable.h"
#include "cartridge/portable/LogoCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace {

void Check(bool ok)
{
    if (!ok) std::abort();
}

bool IsReset(const vig::ChipEntry& entry)
{
    return entry.byFormatVersion == 0xFF && entry.byYear == 0xFF && entry.byMonth == 0xFF &&
           entry.wChipCode1 == 0xFFFF && entry.wChipCode2 == 0xFFFF && entry.byInkCode1 == 0xFF &&
           entry.byInkCode2 == 0xFF && entry.logo.empty();
}

void CheckReply(std::span<const std::uint8_t> reply)
{
    vig::ChipEntry entry;
    const int result = vig::ParseChipReply(reply, entry);
    Check(result == vig::kChipParsed || result == vig::kChipParseFailed);
    Check(entry.wReserved == 0xFFFF && entry.byReserved1 == 0xFF && entry.byReserved2 == 0xFF);
    if (result == vig::kChipParseFailed) {
        Check(IsReset(entry));
        return;
    }
    // Only a reply with the header, a tag, a version and an end marker can be read.
    constexpr std::string_view kHeader = "@BDC PS\r\n";
    Check(reply.size() > 15 && std::memcmp(reply.data(), kHeader.data(), kHeader.size()) == 0);
    Check(entry.logo.size() <= vig::kMaxChipLogoBytes);
    Check(entry.logo.find(';') == std::string::npos);
    bool ended = false;
    for (std::size_t i = 15; i < reply.size() && !ended; ++i) ended = reply[i] == 0xFF || reply[i] == 0x0C;
    Check(ended);

    vig::ChipEntries entries{};
    for (vig::ChipEntry& each : entries) vig::ResetChipEntry(each);
    entries[0] = entry;
    vig::LogoFlags flags{};
    const int checked = vig::CheckLOGOstringErr({1, 0, 0, 0, 0, 0}, entries, 0, flags);
    Check(checked == 1 && flags[1] == 0);
    Check(flags[0] == (entry.byFormatVersion != 0 && !vig::IsAcceptedLogo(entry.logo) ? 1u : 0u));
    Check(vig::ChipLogoText(entry.logo).size() == entry.logo.size());
}

void CheckTableValue(std::span<const std::uint8_t> bytes)
{
    std::u16string value(bytes.size() / 2, u'\0');
    if (!value.empty()) std::memcpy(value.data(), bytes.data(), value.size() * 2);
    const auto entry = vig::DecodeChipTableValue(value, u"@");
    // Every character of the name came from a hex pair; '@' stands for itself here.
    if (entry) Check(entry->name.size() <= value.size() / 2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[size]);
    if (size != 0) std::memcpy(copy.get(), data, size);
    const std::span<const std::uint8_t> bytes(copy.get(), size);
    CheckReply(bytes);
    CheckTableValue(bytes);
    return 0;
}
