#include "Package.h"

#include "Console.h"
#include "Files.h"
#include "SetupError.h"

namespace vigsim {
namespace {

// A package description is a page of text; anything larger is not one.
constexpr std::size_t kMaxPackageFileBytes = 64 * 1024;

} // namespace

Package LoadPackage(const std::wstring& folder)
{
    Package package;
    package.folder = FullPath(folder);
    const std::wstring path = JoinPath(package.folder, kPackageFileName);
    if (!FileExists(path)) FailWithError(L"no package description \"" + path + L"\"", ERROR_FILE_NOT_FOUND);

    const std::string text = ReadFileHead(path, kMaxPackageFileBytes, true);
    IniText ini;
    std::string error;
    if (!ParseIniText(text, ini, error) || !ReadPackageDescription(ini, package.description, error))
        throw SetupError(L"\"" + path + L"\": " + Widen(error));
    return package;
}

} // namespace vigsim
