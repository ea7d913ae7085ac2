#include "cartridge/ChipTableLookup.h"

#include "cartridge/portable/ChipTable.h"
#include "portable/ids/StringIds.h"
#include "resource/ResString.h"
#include "trace/TraceScope.h"
#include "win/WinText.h"

#include <windows.h>

#include <optional>

namespace vig {
namespace {

constexpr DWORD kMaxValueChars = 1024;
// Given back for a key that is not there: no hex text can hold it.
constexpr wchar_t kMissing[] = L"\x01missing";

// The key's value; nothing when the key is missing. A value too long for the buffer comes back cut
// and decodes to nothing.
std::optional<std::wstring> ReadChipKey(const std::wstring& datFile, const std::wstring& key)
{
    std::wstring value(kMaxValueChars, L'\0');
    const DWORD length =
        ::GetPrivateProfileStringW(L"CHIP", key.c_str(), kMissing, value.data(), kMaxValueChars, datFile.c_str());
    // The API returns the count without the closing null. A cut value has 1023 characters, an odd
    // count, which the decoder refuses as incomplete hex pairs.
    value.resize(length);
    if (value == kMissing) return std::nullopt;
    return value;
}

std::optional<CartridgeMatch> FindIn(ChipSeries series, const std::wstring& datFile, std::uint16_t chipCode1,
                                     std::uint16_t chipCode2, const std::u16string& atText, TraceScope& trace)
{
    for (int index = 0; index < kMaxChipTableKeys; ++index) {
        const std::wstring key = ToWide(ChipTableKey(series, index));
        const std::optional<std::wstring> value = ReadChipKey(datFile, key);
        if (!value) break;
        trace.Print(L"KeyName : %s\n", key.c_str());
        const std::optional<ChipTableEntry> entry = DecodeChipTableValue(ToU16(*value), atText);
        if (!entry) continue;
        trace.Print(L"IC1 : %u\n", static_cast<unsigned>(entry->chipCode1));
        trace.Print(L"IC2 : %u\n", static_cast<unsigned>(entry->chipCode2));
        if (entry->chipCode1 == chipCode1 && entry->chipCode2 == chipCode2)
            return CartridgeMatch{series, index, ToWide(entry->name)};
    }
    return std::nullopt;
}

} // namespace

std::optional<CartridgeMatch> LookupCartridge(const std::wstring& datFile, std::uint16_t chipCode1,
                                              std::uint16_t chipCode2)
{
    TraceScope trace(L"LookupCartridgeName");
    if (datFile.empty()) return std::nullopt;
    std::wstring at;
    LoadResString(at, kIdsChipTableAt);
    const std::u16string atText = ToU16(at);
    std::optional<CartridgeMatch> match = FindIn(ChipSeries::Black, datFile, chipCode1, chipCode2, atText, trace);
    if (!match) match = FindIn(ChipSeries::Color, datFile, chipCode1, chipCode2, atText, trace);
    trace.Print(L"cartridge : %s\n", match ? match->name.c_str() : L"");
    return match;
}

std::wstring LookupCartridgeName(const std::wstring& datFile, std::uint16_t chipCode1, std::uint16_t chipCode2)
{
    const std::optional<CartridgeMatch> match = LookupCartridge(datFile, chipCode1, chipCode2);
    return match ? match->name : std::wstring();
}

} // namespace vig
