/*
 * Loads a DLL on construction and frees it on destruction, so the bound pointers must not be
 * called after the object is gone; a failed load or a missing ordinal throws nothing and makes
 * Bound() return false.
 */
#include "ProgressLibrary.h"

namespace vigsim::test {
namespace {

template <typename T>
void Bind(HMODULE module, WORD ordinal, T& function)
{
    // The cast hides the real signature: a wrong type in T still compiles and fails only when
    // called.
    function = reinterpret_cast<T>(reinterpret_cast<void*>(::GetProcAddress(module, MAKEINTRESOURCEA(ordinal))));
}

} // namespace

// The constructor repeats these ordinals, so change both together.
const ProgressLibrary::Export ProgressLibrary::kExports[9] = {
    {53, "NVMA_Open"},           {4, "NVMA_Close"},           {5, "NVMA_Test"},
    {102, "NVMA_GetCurrentJob"}, {103, "NVMA_TestJob"},       {200, "NVMA_SetJobInfo"},
    {202, "NVMA_GetJobInfo"},    {300, "NVMA_StartProgress"}, {301, "NVMA_EndProgress"}};

ProgressLibrary::ProgressLibrary(const wchar_t* file)
{
    module = ::LoadLibraryW(file);
    // The pointers keep their null initializers.
    if (module == nullptr) return;
    Bind(module, 53, NVMA_Open);
    Bind(module, 4, NVMA_Close);
    Bind(module, 5, NVMA_Test);
    Bind(module, 102, NVMA_GetCurrentJob);
    Bind(module, 103, NVMA_TestJob);
    Bind(module, 200, NVMA_SetJobInfo);
    Bind(module, 202, NVMA_GetJobInfo);
    Bind(module, 300, NVMA_StartProgress);
    Bind(module, 301, NVMA_EndProgress);
}

ProgressLibrary::~ProgressLibrary()
{
    if (module != nullptr) ::FreeLibrary(module);
}

bool ProgressLibrary::Bound() const
{
    return NVMA_Open && NVMA_Close && NVMA_Test && NVMA_GetCurrentJob && NVMA_TestJob && NVMA_SetJobInfo &&
           NVMA_GetJobInfo && NVMA_StartProgress && NVMA_EndProgress;
}

} // namespace vigsim::test
