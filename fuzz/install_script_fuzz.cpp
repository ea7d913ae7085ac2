// Feeds arbitrary bytes to the install-script parser and checks what every kept record promises.
#include "portable/InstallScript.h"
#include "portable/Text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Check(bool ok)
{
    if (!ok) std::abort();
}

// Null is a valid answer and ends the check. A hit must point into the caller's own vector rather
// than at a copy, so it is good only while that vector lives unchanged.
void CheckLookup(const std::vector<vig::InstallPathRecord>& paths,
                 const std::vector<vig::InstallEntryRecord>& entries,
                 std::u16string_view registryPath,
                 std::u16string_view valueName)
{
    const vig::InstallEntryRecord* found = vig::FindInstallEntry(paths, entries, registryPath, valueName);
    if (!found) return;
    Check(found >= entries.data() && found < entries.data() + entries.size());
    Check(vig::EqualsNoCase(found->valueName, valueName));
    // Several records may give the same path under different aliases, so the whole list is scanned
    // and one match is enough. Paths and value names compare without case, aliases exactly.
    bool pathHasAlias = false;
    for (const vig::InstallPathRecord& path : paths)
        if (vig::EqualsNoCase(path.path, registryPath) && path.alias == found->alias) pathHasAlias = true;
    Check(pathHasAlias);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const vig::InstallScriptContext context{u"C:\\Drivers\\Vig", u"C:\\Windows\\System32",
                                                   vig::PlatformInfo{true, 5, 1, false}};
    const std::u16string script = vig::BytesToU16(std::string_view(reinterpret_cast<const char*>(data), size));

    const std::vector<vig::InstallPathRecord> paths = vig::ParseRegPaths(script);
    const std::vector<vig::InstallEntryRecord> entries = vig::ParseRegEntries(script, context);

    for (const vig::InstallPathRecord& path : paths) Check(!path.alias.empty() && !path.path.empty());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const vig::InstallEntryRecord& entry = entries[i];
        Check(!entry.alias.empty() && !entry.valueName.empty());
        // Only a Dword entry may be kept with an empty text.
        Check(entry.type == vig::RegValueType::Dword || !entry.text.empty());
        // Only neighbours are compared: A/Path followed directly by A/Path aborts, while A/Path,
        // B/Path, A/Path passes.
        if (i > 0) Check(entries[i - 1].alias != entry.alias || entries[i - 1].valueName != entry.valueName);
    }

    CheckLookup(paths, entries, u"SOFTWARE\\Vig\\Monitor", u"Path");
    // Kept value names were just shown to be non-empty, so a hit for the empty name would fail the
    // name comparison in CheckLookup.
    CheckLookup(paths, entries, u"", u"");
    // At most four paths are looked up, which bounds the work for one input. With four paths and
    // two entries, the modulo below picks names 0, 1, 0, 1; it needs the test for an empty list,
    // as a remainder by zero is undefined.
    const std::size_t lookups = paths.size() < 4 ? paths.size() : 4;
    for (std::size_t i = 0; i < lookups; ++i) {
        CheckLookup(paths, entries, paths[i].path, u"Path");
        if (!entries.empty()) CheckLookup(paths, entries, paths[i].path, entries[i % entries.size()].valueName);
    }
    return 0;
}
