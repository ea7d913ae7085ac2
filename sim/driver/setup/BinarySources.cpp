/*
 * Decides which driver architectures a setup run installs and from which folder each takes its
 * binaries. ChooseArchitectures settles this process's own architecture first, from its
 * command-line folder or the program's own, then the other one, from its option or a neighbouring
 * build tree. CheckBinaries examines a folder and returns the first problem as text instead of
 * throwing, which leaves the consequence to the caller: a problem in the own part ends the setup,
 * while the other part can be left out with a warning.
 */
#include "BinarySources.h"

#include "Console.h"
#include "Files.h"
#include "PeMachine.h"
#include "SetupError.h"

namespace vigsim {
namespace {

const std::wstring& OptionFor(const CommandLine& commandLine, const Architecture& architecture)
{
    // Compares addresses, not contents, so callers must pass kX64 or kX86 themselves; a copy of
    // kX64 would get the 32-bit option.
    return &architecture == &kX64 ? commandLine.bin64 : commandLine.bin32;
}

// The matching build tree next to this program's: ...\build\win64\bin -> ...\build\win32\bin.
std::wstring SiblingBuildFolder(const Architecture& architecture)
{
    const std::wstring tree = ParentFolder(ParentFolder(ProgramFolder()));
    if (tree.empty()) return {};
    return JoinPath(JoinPath(tree, architecture.buildFolder), L"bin");
}

// Empty when each binary `architecture` receives is in `folder` and built for it, else what is wrong.
std::wstring CheckBinaries(const std::wstring& folder, const Architecture& architecture,
                           const PackageDescription& package)
{
    for (const BinaryFile& binary : package.BinariesFor(architecture.bitness)) {
        const std::wstring path = JoinPath(folder, Widen(binary.source));
        if (!FileExists(path)) return L"\"" + path + L"\" is missing";
        // The head of the file is enough, since the machine type is stored there.
        const auto machine = PeMachine(ReadFileHead(path, kPeHeadBytes, false));
        if (!machine) return L"\"" + path + L"\" is not a Windows binary";
        if (*machine != architecture.machine)
            return L"\"" + path + L"\" is not built for " + architecture.name + L" Windows";
    }
    return {};
}

} // namespace

std::vector<ArchitecturePart> ChooseArchitectures(const CommandLine& commandLine, const PackageDescription& package)
{
    std::vector<ArchitecturePart> parts;

    const Architecture& own = OwnArchitecture();
    const std::wstring& ownOption = OptionFor(commandLine, own);
    const std::wstring ownFolder = FullPath(ownOption.empty() ? ProgramFolder() : ownOption);
    if (const std::wstring problem = CheckBinaries(ownFolder, own, package); !problem.empty())
        throw SetupError(L"cannot install the " + std::wstring(own.name) + L" part: " + problem);
    // The own part is the first entry, and the list is never returned without it. The stored
    // pointer stays valid because the architectures are constants.
    parts.push_back({&own, ownFolder});

    const Architecture& other = OtherArchitecture();
    const std::wstring& otherOption = OptionFor(commandLine, other);
    const std::wstring guess = otherOption.empty() ? SiblingBuildFolder(other) : otherOption;
    // An empty guess is not passed to FullPath; it stays empty and is reported as a folder that
    // does not exist.
    const std::wstring otherFolder = guess.empty() ? std::wstring() : FullPath(guess);
    const std::wstring hint = std::wstring(L" (build the ") + other.buildFolder + L" preset, or name the folder with " +
                              other.option + L")";
    if (otherFolder.empty() || !FolderExists(otherFolder)) {
        Warn(L"the " + std::wstring(other.name) + L" part is NOT installed: its binary folder \"" + otherFolder +
             L"\" does not exist" + hint);
        return parts;
    }
    if (const std::wstring problem = CheckBinaries(otherFolder, other, package); !problem.empty()) {
        // A folder named on the command line must be right; a guessed one may be something else.
        if (!otherOption.empty())
            throw SetupError(L"cannot install the " + std::wstring(other.name) + L" part: " + problem);
        Warn(L"the " + std::wstring(other.name) + L" part is NOT installed: " + problem + hint);
        return parts;
    }
    parts.push_back({&other, otherFolder});
    return parts;
}

} // namespace vigsim
