/*
 * Turns the parsed sections of a package.ini into a PackageDescription and stops at the first
 * broken rule. ReadPackageDescription clears the output and gives it, with the error string, to a
 * Reader, whose section methods run in a fixed order. Files must run after Driver, because it
 * looks up the file names that Driver stored; the later sections depend on neither. The list
 * sections check an entry before they append it, so duplicate tests compare with accepted entries.
 * After a failure the output holds whatever was read so far and is meaningful only when the result
 * is true.
 */
#include "PackageDescription.h"

#include <optional>
#include <string_view>
#include <utility>

namespace vigsim {
namespace {

// Windows drops trailing dots and blanks from a file name, so "a.dll." and "a.dll" would reach one
// file while the duplicate tests here took them for two. Such names are refused.
bool IsPlainFileName(std::string_view name) noexcept
{
    if (name.empty() || name.size() > kMaxFileName || name == "." || name == "..") return false;
    // front() and back() need a non-empty name, which the line above has made sure of.
    if (name.front() == ' ' || name.back() == ' ' || name.back() == '.') return false;
    // Barring both slashes and the colon keeps a name from reaching another folder, a drive or an
    // alternate data stream.
    return name.find_first_of("\\/:*?\"<>|\t") == std::string_view::npos;
}

// A plain file name, or "FOLDER\NAME" with both plain: one level below the driver directory.
bool IsInstalledName(std::string_view name) noexcept
{
    // The first backslash splits; another one stays in the second part and is refused there.
    // "A\B\C" becomes "A" and "B\C", and "\B" fails because its first part is empty. The length
    // limit holds for each part by itself.
    const std::size_t slash = name.find('\\');
    if (slash == std::string_view::npos) return IsPlainFileName(name);
    return IsPlainFileName(name.substr(0, slash)) && IsPlainFileName(name.substr(slash + 1));
}

// Also used for driver and port names. The comma is barred because Printers splits its entries at
// one, the backslash because it introduces a server name in a printer path.
bool IsPrinterName(std::string_view name) noexcept
{
    return !name.empty() && name.size() <= kMaxPrinterName && name.find_first_of("\\,\t") == std::string_view::npos;
}

// Ignores case, as Windows file names do: "A.DLL" and "a.dll" count as the same entry.
bool Contains(const std::vector<std::string>& list, std::string_view name) noexcept
{
    for (const std::string& item : list)
        if (EqualsNoCase(item, name)) return true;
    return false;
}

// Holds references only, so the description and the error string must outlive it. A section method
// returns true to let the next one run, or false with the message set.
class Reader {
public:
    Reader(PackageDescription& out, std::string& error) : out_(out), error_(error) {}

    // The constant false result lets a check set its message and leave in one return statement.
    bool Fail(const std::string& message)
    {
        error_ = message;
        return false;
    }

    // The keys may come in any order, so mandatory ones are tested after the loop, where a key
    // that never came shows as an empty field.
    bool Driver(const IniSection* section)
    {
        if (!section) return Fail("section [Driver] is missing");
        for (const IniEntry& entry : section->entries) {
            std::string* target = nullptr;
            if (EqualsNoCase(entry.key, "Name")) target = &out_.driverName;
            else if (EqualsNoCase(entry.key, "DriverFile")) target = &out_.driverFile;
            else if (EqualsNoCase(entry.key, "ConfigFile")) target = &out_.configFile;
            else if (EqualsNoCase(entry.key, "DataFile")) target = &out_.dataFile;
            else if (EqualsNoCase(entry.key, "HelpFile")) target = &out_.helpFile;
            else return Fail(Where(entry) + "unknown key \"" + entry.key + "\" in [Driver]");
            // A non-empty field marks a key that was seen before; no separate flags are kept.
            if (!target->empty()) return Fail(Where(entry) + "\"" + entry.key + "\" given twice");
            *target = entry.value;
        }
        // An absent Name is still empty here, and IsPrinterName refuses empty text, so one test
        // covers both cases.
        if (!IsPrinterName(out_.driverName)) return Fail("[Driver] Name is missing or not a valid driver name");
        for (const std::string* file : {&out_.driverFile, &out_.configFile, &out_.dataFile})
            if (!IsPlainFileName(*file)) return Fail("[Driver] DriverFile, ConfigFile and DataFile must be plain file names");
        if (!out_.helpFile.empty() && !IsPlainFileName(out_.helpFile))
            return Fail("[Driver] HelpFile must be a plain file name");
        return true;
    }

    // Takes the entries first and compares them with each other afterwards, because a file may be
    // listed before or after the folder it clashes with.
    bool Files(const IniSection* section)
    {
        if (!section) return Fail("section [Files] is missing");
        for (const IniEntry& entry : section->entries) {
            // The limit is shared by both lists: with 40 text files and 24 binaries stored, the
            // next entry fails.
            if (out_.files.size() + out_.binaries.size() >= kMaxListEntries)
                return Fail(Where(entry) + "too many files");
            if (EqualsNoCase(entry.key, "File")) {
                // A text file keeps its name; in a sub-folder it lies in the same one of the package.
                if (!IsInstalledName(entry.value)) return Fail(Where(entry) + "not a plain file name");
                // A text file goes into both driver directories, so it is passed without an
                // architecture and clashes with a name already taken in either.
                if (!Unlisted(entry, entry.value, std::nullopt)) return false;
                out_.files.push_back(entry.value);
                continue;
            }
            // Stays empty for the plain "Binary" key, which BinaryFile::For reads as both
            // architectures.
            std::optional<Bitness> only;
            if (EqualsNoCase(entry.key, "Binary64")) only = Bitness::Bit64;
            else if (EqualsNoCase(entry.key, "Binary32")) only = Bitness::Bit32;
            else if (!EqualsNoCase(entry.key, "Binary"))
                return Fail(Where(entry) + "unknown key \"" + entry.key + "\" in [Files]");
            // "BUILT > INSTALLED"; a plain file name holds no ">", so the first one separates.
            const std::size_t arrow = entry.value.find('>');
            // Without an arrow the position is npos and substr returns the whole value, so "a.dll"
            // becomes source and target alike. "b64.dll > SUB\a.dll" gives source "b64.dll" and
            // target "SUB\a.dll". A second ">" would remain in the target and be refused below.
            BinaryFile binary{Trimmed(entry.value.substr(0, arrow)), {}, only};
            binary.target = arrow == std::string::npos ? binary.source : Trimmed(entry.value.substr(arrow + 1));
            // Only a renamed file may go into a sub-folder: the built name is always plain.
            if (!IsPlainFileName(binary.source) || !IsInstalledName(binary.target))
                return Fail(
                    Where(entry) + "not a plain file name" +
                    (arrow == std::string::npos ? "" : " (expected \"BUILT NAME > [FOLDER\\]INSTALLED NAME\")"));
            // One build may be installed under several names; each installed name is checked once.
            if (!Unlisted(entry, binary.target, only)) return false;
            out_.binaries.push_back(std::move(binary));
        }
        // The folder clash is judged per directory: a 64-bit-only file "X" and a 32-bit-only
        // "X\a.dll" never meet and are accepted.
        const std::vector<std::string> files64 = out_.FilesFor(Bitness::Bit64);
        const std::vector<std::string> files32 = out_.FilesFor(Bitness::Bit32);
        for (const std::vector<std::string>* files : {&files64, &files32})
            for (const std::string& file : *files)
                if (const std::string folder = SubFolderOf(file); !folder.empty() && Contains(*files, folder))
                    return Fail("\"" + folder + "\" is installed as a file and used as a folder");
        for (const std::string* file : {&out_.driverFile, &out_.configFile, &out_.dataFile, &out_.helpFile}) {
            // Only the help file can be empty at this point, since Driver has refused the other
            // three when missing.
            if (file->empty()) continue;
            // Whole installed names are compared, so an entry "SUB\drv.dll" does not satisfy
            // DriverFile "drv.dll". For a renamed binary it is the installed name that counts, not
            // the built one.
            const bool in64 = Contains(files64, *file);
            const bool in32 = Contains(files32, *file);
            if (!in64 && !in32) return Fail("\"" + *file + "\" is not listed in [Files]");
            // The spooler names the driver's files alike in both environments.
            if (!in64 || !in32)
                return Fail("\"" + *file + "\" is not listed in [Files] for the " + (in64 ? "32" : "64") +
                            "-bit driver directory");
        }
        return true;
    }

    bool Ports(const IniSection* section)
    {
        // Unlike [Driver] and [Files], this section may be absent, which leaves the list empty.
        if (!section) return true;
        for (const IniEntry& entry : section->entries) {
            if (!EqualsNoCase(entry.key, "Port")) return Fail(Where(entry) + "unknown key \"" + entry.key + "\" in [Ports]");
            if (!IsPrinterName(entry.value)) return Fail(Where(entry) + "not a valid port name");
            if (Contains(out_.ports, entry.value)) return Fail(Where(entry) + "port listed twice");
            if (out_.ports.size() >= kMaxListEntries) return Fail(Where(entry) + "too many ports");
            out_.ports.push_back(entry.value);
        }
        return true;
    }

    bool Printers(const IniSection* section)
    {
        if (!section) return true;
        for (const IniEntry& entry : section->entries) {
            if (!EqualsNoCase(entry.key, "Printer"))
                return Fail(Where(entry) + "unknown key \"" + entry.key + "\" in [Printers]");
            // The first comma separates. "A, B, C" gives the name "A" and the port "B, C", which
            // IsPrinterName refuses for its comma.
            const std::size_t comma = entry.value.find(',');
            if (comma == std::string::npos) return Fail(Where(entry) + "expected \"PRINTER NAME, PORT NAME\"");
            PrinterEntry printer{Trimmed(entry.value.substr(0, comma)), Trimmed(entry.value.substr(comma + 1))};
            if (!IsPrinterName(printer.name)) return Fail(Where(entry) + "not a valid printer name");
            // Only the form of the port name is checked; it need not appear in [Ports].
            if (!IsPrinterName(printer.port)) return Fail(Where(entry) + "not a valid port name");
            for (const PrinterEntry& other : out_.printers)
                if (EqualsNoCase(other.name, printer.name)) return Fail(Where(entry) + "printer listed twice");
            if (out_.printers.size() >= kMaxListEntries) return Fail(Where(entry) + "too many printers");
            out_.printers.push_back(std::move(printer));
        }
        return true;
    }

    // Serves both registry sections, each with its own list, so the same key and value name may
    // appear once in each of them.
    bool Registry(const IniSection* section, std::vector<RegistryValue>& values)
    {
        if (!section) return true;
        for (const IniEntry& entry : section->entries) {
            if (!EqualsNoCase(entry.key, "Value"))
                return Fail(Where(entry) + "unknown key \"" + entry.key + "\" in [" + section->name + "]");
            RegistryValue value;
            std::string problem;
            if (!ParseRegistryValue(entry.value, value, problem)) return Fail(Where(entry) + problem);
            // Key and name together identify a value; type and data play no part, so two entries
            // that differ only in data are duplicates.
            for (const RegistryValue& other : values)
                if (EqualsNoCase(other.key, value.key) && EqualsNoCase(other.name, value.name))
                    return Fail(Where(entry) + "value \"" + value.name + "\" of \"" + value.key + "\" listed twice");
            if (values.size() >= kMaxListEntries) return Fail(Where(entry) + "too many values");
            values.push_back(std::move(value));
        }
        return true;
    }

private:
    static std::string Where(const IniEntry& entry) { return "line " + std::to_string(entry.line) + ": "; }

    // Whether two selections share an architecture; an empty one means both.
    static bool Overlap(std::optional<Bitness> a, std::optional<Bitness> b) noexcept { return !a || !b || *a == *b; }

    // True when no driver directory that `only` selects receives `target` yet.
    bool Unlisted(const IniEntry& entry, const std::string& target, std::optional<Bitness> only)
    {
        // Must run before the entry is appended, or the entry would find itself. After "Binary32 =
        // a.dll", "Binary64 = a.dll" passes because only the 64-bit list is searched, but "Binary
        // = a.dll" fails on the 32-bit one.
        for (const Bitness bitness : kBitnesses)
            if (Overlap(only, bitness) && Contains(out_.FilesFor(bitness), target))
                return Fail(Where(entry) + "\"" + target + "\" listed twice");
        return true;
    }

    // Returns an owned string because callers pass the temporary result of substr, which a
    // returned view would outlive.
    static std::string Trimmed(std::string_view s)
    {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
        return std::string(s);
    }

    PackageDescription& out_;
    std::string& error_;
};

} // namespace

std::vector<BinaryFile> PackageDescription::BinariesFor(Bitness bitness) const
{
    std::vector<BinaryFile> list;
    for (const BinaryFile& binary : binaries)
        if (binary.For(bitness)) list.push_back(binary);
    return list;
}

// Built anew on each call from the current lists, so Unlisted sees the entries accepted up to that
// moment.
std::vector<std::string> PackageDescription::FilesFor(Bitness bitness) const
{
    std::vector<std::string> all = files;
    for (const BinaryFile& binary : binaries)
        if (binary.For(bitness)) all.push_back(binary.target);
    return all;
}

// Relies on the single backslash that IsInstalledName allows: "SUB\a.dll" gives "SUB".
std::string SubFolderOf(const std::string& target)
{
    const std::size_t slash = target.find('\\');
    return slash == std::string::npos ? std::string() : target.substr(0, slash);
}

bool ReadPackageDescription(const IniText& ini, PackageDescription& out, std::string& error)
{
    // Entries left from an earlier read would otherwise count as duplicates and towards the
    // limits.
    out = PackageDescription{};
    Reader reader(out, error);
    // The && chain ends at the first false, so the error string holds the first problem and no
    // later section overwrites it.
    return reader.Driver(ini.Find("Driver")) && reader.Files(ini.Find("Files")) && reader.Ports(ini.Find("Ports")) &&
           reader.Printers(ini.Find("Printers")) && reader.Registry(ini.Find("Registry"), out.machineValues) &&
           reader.Registry(ini.Find("UserRegistry"), out.userValues);
}

} // namespace vigsim
