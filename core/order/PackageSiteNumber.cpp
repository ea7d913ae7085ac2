/*
 * Looks for the site number in a shop data file, then in the registry, then in the model's section
 * of a profile. Each later source is read only while the text is still empty, and an empty result
 * means that none had it.
 */
#include "order/PackageSiteNumber.h"

#include "registry/RegistryKey.h"
#include "resource/ModulePaths.h"

#include <shlobj.h>
#include <windows.h>

namespace vig::order {

namespace {

constexpr wchar_t kShopKeyPath[] = L"software\\NORVA\\VENDI_JP";

// Empty when the folder cannot be found, and ReadSiteNumber then goes straight on to the registry.
std::wstring ShopFilePath()
{
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder))) return {};
    return std::wstring(folder) + L"\\NORVA\\VENDIJP.DAT";
}

} // namespace

std::wstring ReadSiteNumber(const std::wstring& profilePath, const std::wstring& modelId)
{
    const std::wstring file = ShopFilePath();
    std::wstring site = file.empty() ? std::wstring() : ReadProfileText(file, L"ShopInfo", L"SiteNo");
    if (!site.empty()) return site;

    RegistryKey key(HKEY_LOCAL_MACHINE, kShopKeyPath, KEY_READ);
    if (key.Open()) {
        site = key.ReadString(L"SiteNo", L"");
    } else {
        RegistryKey key32(HKEY_LOCAL_MACHINE, kShopKeyPath, KEY_READ | KEY_WOW64_32KEY);
        if (key32.Open()) site = key32.ReadString(L"SiteNo", L"");
    }
    // The model ID is the section name within the profile, so both texts are needed for this last
    // try.
    if (site.empty() && !profilePath.empty() && !modelId.empty())
        site = ReadProfileText(profilePath, modelId, L"VendiJpSiteNum");
    return site;
}

} // namespace vig::order
