#pragma once
// Replaces one imported function of a loaded module for the life of the object, by rewriting that
// module's import address table. For a system function that Wine only stubs (EnumJobsW always
// fails), so that the library's own code runs unchanged over a spooler the test describes.

#include <windows.h>

namespace vigtest {

class ImportPatch {
public:
    // `library` as the import table names it (case ignored), `function` by name.
    ImportPatch(HMODULE module, const char* library, const char* function, const void* replacement);
    ~ImportPatch();
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;

    // False when the module does not import the function by name.
    bool Patched() const { return m_slot != nullptr; }

private:
    void** m_slot = nullptr;
    void* m_original = nullptr;
};

} // namespace vigtest
