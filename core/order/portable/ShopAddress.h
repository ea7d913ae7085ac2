#pragma once
// The ink shop's page address from the resource module's template (string 31139), whose three
// "%s" receive the model ID, the colour name and the site number. The template comes from a module
// outside the system, so it is not handed to a printf-style formatter: only "%s" (the first three)
// and "%%" are conversions here, and any other "%" is copied as it stands, so that a stray one can
// neither read nor write past the three texts. Byte-only, so it is tested natively.

#include <string>
#include <string_view>

namespace vig::order {

// The longest address handed to the shell.
inline constexpr std::size_t kMaxShopAddressChars = 2048;

// The address; empty when the result would be longer than kMaxShopAddressChars.
std::wstring FormatShopAddress(std::wstring_view pattern, std::wstring_view modelId, std::wstring_view colourName,
                               std::wstring_view siteNumber);

} // namespace vig::order
