/*
 * Installs and uninstalls a package as a fixed order of steps, reporting progress through Say.
 * Install removes the package's printers, copies files and registers the driver for each chosen
 * architecture, writes registry values, adds ports and then creates the printers, which need
 * driver and port to exist. Uninstall also begins with the printers, then takes away
 * registrations, files, registry values and ports, going through both architectures whatever was
 * installed. Drivers share a directory, so both consult FilesOfOtherDrivers about files that
 * another driver may own.
 */
#include "Installer.h"

#include "Console.h"
#include "Files.h"
#include "Ports.h"
#include "RegistryValues.h"
#include "SetupError.h"
#include "Spooler.h"

#include <map>
#include <utility>
#include <vector>

namespace vigsim {
namespace {

// Files compared for sharing are driver binaries and text files; larger ones are not expected.
constexpr std::size_t kMaxCompareBytes = 32u << 20;

// Folds A to Z only and leaves other characters as they are. Map keys and the names looked up must
// both pass through here, or a difference in case would hide a shared file.
std::wstring Lower(std::wstring text)
{
    for (wchar_t& c : text)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    return text;
}

std::wstring FileNameOf(const std::wstring& path)
{
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// File names (lower case) in the driver directory that other drivers' registrations name, with
// the driver naming each. All drivers of an environment share one directory.
std::map<std::wstring, std::wstring> FilesOfOtherDrivers(const Architecture& architecture, const std::wstring& driverName)
{
    // Keys are bare names: a path ending in \Common.DLL is stored as common.dll. emplace keeps the
    // first driver found for a name, which is enough to protect the file and to name an owner in a
    // message.
    std::map<std::wstring, std::wstring> files;
    for (const DriverFiles& driver : ListDrivers(architecture)) {
        // The package's own registration is left out; otherwise files from its earlier
        // installation would look like another driver's and could be neither updated nor removed.
        if (::lstrcmpiW(driver.name.c_str(), driverName.c_str()) == 0) continue;
        std::vector<std::wstring> paths = {driver.driverPath, driver.dataFile, driver.configFile};
        paths.insert(paths.end(), driver.dependentFiles.begin(), driver.dependentFiles.end());
        for (const std::wstring& path : paths)
            if (!path.empty()) files.emplace(Lower(FileNameOf(path)), driver.name);
    }
    return files;
}

// Fills the four named roles from the description and lists the remaining top-level files for this
// architecture as dependent files.
DriverRegistration RegistrationOf(const PackageDescription& package, Bitness bitness)
{
    DriverRegistration driver{Widen(package.driverName), Widen(package.driverFile), Widen(package.configFile),
                              Widen(package.dataFile), Widen(package.helpFile), {}};
    for (const std::string& file : package.FilesFor(bitness)) {
        // Files of a sub-folder are the package's own, put there as a driver's installer would.
        if (!SubFolderOf(file).empty()) continue;
        const std::wstring name = Widen(file);
        // Role names are compared without case, so a file written Foo.dll in one place and foo.dll
        // in another does not turn up again as a dependent file.
        bool named = false;
        for (const std::wstring* role : {&driver.driverFile, &driver.configFile, &driver.dataFile, &driver.helpFile})
            named = named || Lower(*role) == Lower(name);
        if (!named) driver.dependentFiles.push_back(name);
    }
    return driver;
}

// Works in three passes: collect the copies, check them, then carry them out. Package files keep
// their names, while a binary may change from its source name to its target name on the way.
void CopyPackageFiles(const Package& package, const ArchitecturePart& part, const std::wstring& directory)
{
    const PackageDescription& description = package.description;
    struct Copy {
        std::wstring from;
        std::wstring to;
        bool inSubFolder;
    };
    std::vector<Copy> copies;
    for (const std::string& file : description.files)
        copies.push_back(
            {JoinPath(package.folder, Widen(file)), JoinPath(directory, Widen(file)), !SubFolderOf(file).empty()});
    for (const BinaryFile& binary : description.BinariesFor(part.architecture->bitness))
        copies.push_back({JoinPath(part.binaryFolder, Widen(binary.source)), JoinPath(directory, Widen(binary.target)),
                          !SubFolderOf(binary.target).empty()});

    // All checks before the first copy, so a refused package leaves the directory as it was.
    const auto shared = FilesOfOtherDrivers(*part.architecture, Widen(description.driverName));
    for (const Copy& copy : copies) {
        if (!FileExists(copy.from))
            FailWithError(L"package file \"" + copy.from + L"\" is missing", ERROR_FILE_NOT_FOUND);
        // Another driver's file of the same name may only be replaced by the same bytes. Only the
        // directory's own files are registered, so only they can be another driver's.
        if (copy.inSubFolder) continue;
        const auto other = shared.find(Lower(FileNameOf(copy.to)));
        // Equal bytes pass because replacing them changes nothing for the other driver, and so
        // does a registered name with no file on disk. Both files are read whole, so one above
        // kMaxCompareBytes ends in an error, not in a partial comparison.
        if (other != shared.end() && FileExists(copy.to) &&
            ReadFileHead(copy.from, kMaxCompareBytes, true) != ReadFileHead(copy.to, kMaxCompareBytes, true))
            throw SetupError(L"\"" + copy.to + L"\" belongs to driver \"" + other->second +
                             L"\" as well and differs; give the package's file another name");
    }
    for (const Copy& copy : copies) {
        // A target in a sub-folder may be the first one there, so its folder is made before the
        // copy.
        MakeFolders(ParentFolder(copy.to));
        CopyOver(copy.from, copy.to);
    }
    Say(L"  copied " + std::to_wstring(copies.size()) + L" files to " + directory);
}

// Copies before touching the registration, so a package refused by the file checks leaves the
// earlier registration in place, and the new one names files that are already there.
void InstallArchitecture(const Package& package, const ArchitecturePart& part)
{
    const Architecture& architecture = *part.architecture;
    const std::wstring directory = DriverDirectory(architecture);
    Say(L"driver for " + std::wstring(architecture.environment) + L" (" + architecture.name + L" binaries from " +
        part.binaryFolder + L"):");
    CopyPackageFiles(package, part, directory);
    const DriverRegistration driver = RegistrationOf(package.description, architecture.bitness);
    // Registered anew, so a changed package.ini takes effect.
    if (UnregisterDriver(architecture, driver.name)) Say(L"  removed the earlier registration");
    RegisterDriver(architecture, driver);
    Say(L"  registered driver \"" + driver.name + L"\"");
}

// Reads the printer's driver back the way the product does and checks its files are there.
void CheckPrinter(const std::wstring& printerName)
{
    DWORD error = ERROR_SUCCESS;
    const auto driver = PrinterDriver(printerName, error);
    if (!driver) FailWithError(L"printer \"" + printerName + L"\" was added but its driver cannot be read", error);
    // Reading the driver back is not enough, as a registration can outlive its files. Only the
    // driver file and the data file are looked for.
    if (!FileExists(driver->driverPath) || !FileExists(driver->dataFile))
        throw SetupError(L"printer \"" + printerName + L"\": driver files missing (" + driver->driverPath + L", " +
                         driver->dataFile + L")");
}

// Where each registry section of package.ini goes.
struct RegistrySection {
    // Both pointers refer to data owned elsewhere. The values belong to the PackageDescription,
    // which must outlive the list and stay unchanged while it is used.
    const RegistryPlace* place;
    const std::vector<RegistryValue>* values;
};

// Machine values are listed twice because 64-bit and 32-bit programs see separate registry views;
// user values go to one place.
std::vector<RegistrySection> RegistrySections(const PackageDescription& package)
{
    return {{&kMachine64View, &package.machineValues},
            {&kMachine32View, &package.machineValues},
            {&kCurrentUser, &package.userValues}};
}

} // namespace

// Nothing is rolled back when a step throws. A new run can start from what is left, since it
// removes the package's printers and registration again, overwrites files and accepts existing
// ports.
void Install(const Package& package, const std::vector<ArchitecturePart>& parts)
{
    const PackageDescription& description = package.description;
    const std::wstring driverName = Widen(description.driverName);
    Say(L"installing \"" + driverName + L"\" from " + package.folder);

    // The package's printers go first, so nothing holds on to the driver while it is replaced.
    for (const PrinterEntry& printer : description.printers)
        if (RemovePrinter(Widen(printer.name))) Say(L"removed earlier printer \"" + Widen(printer.name) + L"\"");

    for (const ArchitecturePart& part : parts) InstallArchitecture(package, part);

    for (const RegistrySection& section : RegistrySections(description)) {
        if (section.values->empty()) continue;
        WriteRegistryValues(*section.place, *section.values);
        Say(L"set " + std::to_wstring(section.values->size()) + L" registry values in " + section.place->name);
    }

    // The result only picks the wording; a port that already exists is used as it is.
    for (const std::string& port : description.ports)
        Say((AddLocalPort(Widen(port)) ? L"added port " : L"port exists: ") + Widen(port));

    for (const PrinterEntry& printer : description.printers) {
        const std::wstring name = Widen(printer.name);
        CreatePrinter(name, Widen(printer.port), driverName);
        // Checked straight after creation, so an unusable driver stops the run before the next
        // printer is added.
        CheckPrinter(name);
        Say(L"added printer \"" + name + L"\" on port " + Widen(printer.port));
    }
    Say(L"installed");
}

// Works from the names in the description and needs no binary folders. Missing files and folders
// are passed over, which allows it to run after a partial installation.
void Uninstall(const Package& package)
{
    const PackageDescription& description = package.description;
    const std::wstring driverName = Widen(description.driverName);
    Say(L"uninstalling \"" + driverName + L"\"");

    for (const PrinterEntry& printer : description.printers)
        if (RemovePrinter(Widen(printer.name))) Say(L"removed printer \"" + Widen(printer.name) + L"\"");

    for (const Architecture* architecture : {&kX64, &kX86}) {
        // The registration goes before the files, so a failure in between does not leave a
        // registered driver whose files have been deleted.
        if (UnregisterDriver(*architecture, driverName))
            Say(L"removed driver registration for " + std::wstring(architecture->environment));
        const std::wstring directory = DriverDirectory(*architecture);
        const auto shared = FilesOfOtherDrivers(*architecture, driverName);
        unsigned removed = 0;
        std::vector<std::wstring> subFolders;
        for (const std::string& file : description.FilesFor(architecture->bitness)) {
            const std::wstring name = Widen(file);
            // The map holds bare names, so a file listed with a sub-folder does not match another
            // driver's top-level file of the same name.
            if (shared.count(Lower(name))) continue; // still another driver's
            if (RemoveFile(JoinPath(directory, name))) ++removed;
            if (const std::string folder = SubFolderOf(file); !folder.empty())
                subFolders.push_back(JoinPath(directory, Widen(folder)));
        }
        if (removed > 0) Say(L"removed " + std::to_wstring(removed) + L" files from " + directory);
        // Folders are tried only after the file loop, when they may have become empty. One that
        // held several files is listed several times; once it is gone, further tries return false
        // and print nothing.
        for (const std::wstring& folder : subFolders)
            if (RemoveEmptyFolder(folder)) Say(L"removed folder " + folder);
    }

    for (const RegistrySection& section : RegistrySections(description)) {
        const RemovedRegistry removed = RemoveRegistryValues(*section.place, *section.values);
        if (removed.values > 0 || removed.keys > 0)
            Say(L"removed " + std::to_wstring(removed.values) + L" registry values and " +
                std::to_wstring(removed.keys) + L" emptied keys from " + section.place->name);
    }

    // Listed after the package's printers were removed, so a port still named here is in use by
    // some other printer and has to stay.
    const std::vector<PrinterSummary> remaining = ListPrinters();
    for (const std::string& port : description.ports) {
        const std::wstring name = Widen(port);
        bool inUse = false;
        for (const PrinterSummary& printer : remaining) inUse = inUse || ::lstrcmpiW(printer.port.c_str(), name.c_str()) == 0;
        if (inUse) Say(L"port " + name + L" kept: another printer uses it");
        else if (RemoveLocalPort(name)) Say(L"removed port " + name);
    }
    Say(L"uninstalled");
}

} // namespace vigsim
