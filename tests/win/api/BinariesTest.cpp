// The deliverables load and carry their version resource; their headers ask for the system's
// protections, they carry no debug information, their resources are read-only and the tray program
// carries its manifest.
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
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

// The parts of a PE image's headers the checks below read.
struct PeImage {
    bool valid = false;
    WORD machine = 0;
    WORD dllCharacteristics = 0;
    DWORD symbols = 0;
    DWORD debugDirectorySize = 0;
    std::vector<std::pair<std::string, DWORD>> sections; // name, characteristics
};

PeImage ReadPeImage(const std::wstring& path)
{
    PeImage image;
    const std::vector<unsigned char> bytes = vigtest::ReadBytes(path);
    const auto fits = [&](std::size_t at, std::size_t size) { return at <= bytes.size() && size <= bytes.size() - at; };
    IMAGE_DOS_HEADER dos{};
    if (!fits(0, sizeof dos)) return image;
    std::memcpy(&dos, bytes.data(), sizeof dos);
    const std::size_t pe = static_cast<std::size_t>(dos.e_lfanew);
    IMAGE_FILE_HEADER file{};
    if (dos.e_magic != IMAGE_DOS_SIGNATURE || !fits(pe, 4 + sizeof file) || std::memcmp(&bytes[pe], "PE\0\0", 4) != 0)
        return image;
    std::memcpy(&file, &bytes[pe + 4], sizeof file);
    const std::size_t optional = pe + 4 + sizeof file;
    WORD magic = 0;
    if (!fits(optional, file.SizeOfOptionalHeader) || file.SizeOfOptionalHeader < sizeof magic) return image;
    std::memcpy(&magic, &bytes[optional], sizeof magic);
    if (magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC && file.SizeOfOptionalHeader >= sizeof(IMAGE_OPTIONAL_HEADER64)) {
        IMAGE_OPTIONAL_HEADER64 header{};
        std::memcpy(&header, &bytes[optional], sizeof header);
        image.dllCharacteristics = header.DllCharacteristics;
        image.debugDirectorySize = header.DataDirectory[IMAGE_DIRECTORY_ENTRY_DEBUG].Size;
    } else if (magic == IMAGE_NT_OPTIONAL_HDR32_MAGIC && file.SizeOfOptionalHeader >= sizeof(IMAGE_OPTIONAL_HEADER32)) {
        IMAGE_OPTIONAL_HEADER32 header{};
        std::memcpy(&header, &bytes[optional], sizeof header);
        image.dllCharacteristics = header.DllCharacteristics;
        image.debugDirectorySize = header.DataDirectory[IMAGE_DIRECTORY_ENTRY_DEBUG].Size;
    } else {
        return image;
    }
    image.machine = file.Machine;
    image.symbols = file.NumberOfSymbols;
    const std::size_t first = optional + file.SizeOfOptionalHeader;
    const std::size_t strings = file.PointerToSymbolTable + std::size_t{file.NumberOfSymbols} * 18;
    for (WORD i = 0; i < file.NumberOfSections; ++i) {
        IMAGE_SECTION_HEADER section{};
        if (!fits(first + i * sizeof section, sizeof section)) return image;
        std::memcpy(&section, &bytes[first + i * sizeof section], sizeof section);
        std::string name(reinterpret_cast<const char*>(section.Name),
                         strnlen(reinterpret_cast<const char*>(section.Name), 8));
        // "/N": a long name at offset N of the string table after the symbols.
        if (name.size() > 1 && name[0] == '/' && file.PointerToSymbolTable != 0) {
            const std::size_t at = strings + std::strtoul(name.c_str() + 1, nullptr, 10);
            name.clear();
            for (std::size_t k = at; k < bytes.size() && bytes[k] != 0; ++k) name += static_cast<char>(bytes[k]);
        }
        image.sections.emplace_back(name, section.Characteristics);
    }
    image.valid = true;
    return image;
}

std::string ManifestOf(const std::wstring& path)
{
    const HMODULE module =
        ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) return {};
    std::string text;
    if (const HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
        const HGLOBAL loaded = ::LoadResource(module, found);
        const auto* data = static_cast<const char*>(::LockResource(loaded));
        if (data) text.assign(data, ::SizeofResource(module, found));
    }
    ::FreeLibrary(module);
    return text;
}

TEST(Binaries, DeliverablesAskForTheSystemsProtectionsAndCarryNoDebugInformation)
{
    for (const wchar_t* name : {VIGCORE_NAME, VIGTRAY_NAME}) {
        const std::string what(name, name + wcslen(name));
        const std::wstring path = BesideMe(name);
        const PeImage image = ReadPeImage(path);
        ASSERT_TRUE(image.valid) << what;
        EXPECT_TRUE(image.dllCharacteristics & IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE) << what;
        EXPECT_TRUE(image.dllCharacteristics & IMAGE_DLLCHARACTERISTICS_NX_COMPAT) << what;
        if (image.machine == IMAGE_FILE_MACHINE_AMD64) {
            EXPECT_TRUE(image.dllCharacteristics & IMAGE_DLLCHARACTERISTICS_HIGH_ENTROPY_VA) << what;
        }
        EXPECT_EQ(image.symbols, 0u) << what << ": symbols";
        EXPECT_EQ(image.debugDirectorySize, 0u) << what << ": a debug directory";
        bool resources = false;
        for (const auto& [section, characteristics] : image.sections) {
            EXPECT_NE(section.rfind(".debug", 0), 0u) << what << ": " << section;
            if (section != ".rsrc") continue;
            resources = true;
            EXPECT_FALSE(characteristics & IMAGE_SCN_MEM_WRITE) << what << ": writable resources";
        }
        EXPECT_TRUE(resources) << what;
        // The debug information is kept beside it.
        EXPECT_TRUE(vigtest::Exists(path + L".debug")) << what;
    }
}

TEST(Binaries, TrayProgramCarriesItsManifest)
{
    const std::string manifest = ManifestOf(BesideMe(VIGTRAY_NAME));
    ASSERT_FALSE(manifest.empty());
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
    for (const char* system : {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
                               "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"})
        EXPECT_NE(manifest.find(std::string("supportedOS Id=\"") + system), std::string::npos) << system;
}

} // namespace
