#pragma once
// The driver's install script: the "REGPATH" and "REGENTER" lines of its "Install" section,
// evaluated the way the driver's installer would write them to the registry.
// Portable: the caller reads the file and supplies the directories and the platform.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vig {

enum class RegValueType : int { String = 1, Dword = 4 };

struct InstallPathRecord {
    std::u16string alias;
    std::u16string path; // text after "HKEY_LOCAL_MACHINE\"
};

struct InstallEntryRecord {
    std::u16string alias;
    std::u16string valueName;
    RegValueType type = RegValueType::String;
    std::u16string text;  // for String
    std::int32_t number = 0; // for Dword
};

struct PlatformInfo {
    bool ntBased = true;
    unsigned major = 6;
    unsigned minor = 1;
    bool build64 = sizeof(void*) == 8;
};

struct InstallScriptContext {
    std::u16string driverDir; // without trailing backslash
    std::u16string systemDir;
    PlatformInfo platform;
};

// All kept "REGPATH" records of section "Install", in file order.
std::vector<InstallPathRecord> ParseRegPaths(std::u16string_view script);

// All kept "REGENTER" records of section "Install", in file order, after expansion,
// platform selection and replacement of adjacent duplicates.
std::vector<InstallEntryRecord> ParseRegEntries(std::u16string_view script, const InstallScriptContext& context);

// The first entry of the first path record whose path equals `registryPath` (ignoring case),
// with that record's alias and `valueName` (ignoring case); null when there is none.
const InstallEntryRecord* FindInstallEntry(const std::vector<InstallPathRecord>& paths,
                                           const std::vector<InstallEntryRecord>& entries,
                                           std::u16string_view registryPath,
                                           std::u16string_view valueName);

} // namespace vig
