#pragma once
// A driver package on disk: its folder and what its package.ini says.

#include "PackageDescription.h"

#include <string>

namespace vigsim {

inline constexpr wchar_t kPackageFileName[] = L"package.ini";
inline constexpr wchar_t kDefaultPackageFolder[] = L"simdriver";

struct Package {
    std::wstring folder;
    PackageDescription description;
};

// Reads and checks FOLDER\package.ini; throws SetupError with the reason when it is unusable.
Package LoadPackage(const std::wstring& folder);

} // namespace vigsim
