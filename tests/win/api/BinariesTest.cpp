// The deliverables load and carry their version resource.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

std::wstring ProductVersion(const std::wstring& file)
{
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(file.c_str(), &ignored);
    if (size == 0) return {};
    std::vector<BYTE> data(size);
    if (!::GetFileVersionInfoW(file.c_str(), 0, size, data.data())) return {};
    struct Translation { WORD language, codePage; }* translation = nullptr;
    UINT length = 0;
    if (!::VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                          &length) || length < sizeof(Translation))
        return {};
    wchar_t block[64];
    swprintf(block, 64, L"\\StringFileInfo\\%04X%04X\\ProductVersion", translation->language,
             translation->codePage);
    wchar_t* value = nullptr;
    if (!::VerQueryValueW(data.data(), block, reinterpret_cast<void**>(&value), &length) || !value) return {};
    return value;
}

std::wstring BesideMe(const wchar_t* name)
{
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path = self;
    return path.substr(0, path.rfind(L'\\') + 1) + name;
}

TEST(Binaries, LibraryLoadsAndCarriesItsVersion)
{
    const std::wstring path = BesideMe(VIGCORE_NAME);
    HMODULE module = ::LoadLibraryW(path.c_str());
    ASSERT_NE(module, nullptr) << "error " << ::GetLastError();
    ::FreeLibrary(module);
    EXPECT_FALSE(ProductVersion(path).empty());
}

TEST(Binaries, TrayProgramCarriesItsVersion)
{
    EXPECT_FALSE(ProductVersion(BesideMe(VIGTRAY_NAME)).empty());
}

} // namespace
