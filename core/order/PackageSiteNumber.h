#pragma once
// The ink shop's site number of the package pop-up's shop page.

#include <string>

namespace vig::order {

// Tried in order: "SiteNo" of section "ShopInfo" of "\NORVA\VENDIJP.DAT" under the common
// application-data folder (a non-empty value ends the search); "SiteNo" of HKEY_LOCAL_MACHINE
// "software\NORVA\VENDI_JP" as it is, even empty, when the key opens (the 32-bit view only when it
// does not); while still empty, "VendiJpSiteNum" of the model's section of `profilePath`.
std::wstring ReadSiteNumber(const std::wstring& profilePath, const std::wstring& modelId);

} // namespace vig::order
