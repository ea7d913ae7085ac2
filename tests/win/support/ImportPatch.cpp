/*
 * Walks a loaded module's import descriptors to the named library and function, puts the
 * replacement's address in that slot and restores the old one on destruction. Calls that other
 * modules make through their own tables are not affected. The module must stay loaded as long as
 * the object lives, because the destructor writes into it.
 */
#include "ImportPatch.h"

#include <cstring>

namespace vigtest {

namespace {

void Store(void** slot, void* value)
{
    DWORD protection = 0;
    // The table may lie on a read-only page, so it is made writable for the store and then given
    // its former protection again.
    if (!::VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection)) return;
    *slot = value;
    ::VirtualProtect(slot, sizeof *slot, protection, &protection);
}

} // namespace

ImportPatch::ImportPatch(HMODULE module, const char* library, const char* function, const void* replacement)
{
    if (!module) return;
    auto* base = reinterpret_cast<BYTE*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (directory.VirtualAddress == 0) return;
    // Addresses in the image are offsets from its base; a descriptor with a zero Name ends the
    // array.
    for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         entry->Name != 0; ++entry) {
        if (_stricmp(reinterpret_cast<const char*>(base + entry->Name), library) != 0) continue;
        // The names are in the lookup table; the bound addresses in the address table beside it.
        const DWORD names = entry->OriginalFirstThunk ? entry->OriginalFirstThunk : entry->FirstThunk;
        auto* lookup = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + names);
        auto* address = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
        // Both tables run in parallel, so the entry that holds the name has its address at the
        // same index.
        for (; lookup->u1.AddressOfData != 0; ++lookup, ++address) {
            // An import by ordinal has no name, and its value must not be followed as an offset.
            if (IMAGE_SNAP_BY_ORDINAL(lookup->u1.Ordinal)) continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + lookup->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) != 0) continue;
            m_slot = reinterpret_cast<void**>(&address->u1.Function);
            m_original = *m_slot;
            Store(m_slot, const_cast<void*>(replacement));
            return;
        }
    }
}

ImportPatch::~ImportPatch()
{
    if (m_slot) Store(m_slot, m_original);
}

} // namespace vigtest
