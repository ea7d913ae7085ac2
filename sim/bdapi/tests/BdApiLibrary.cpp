/*
 * Loads BDAPI.DLL at run time and wraps its calls for the tests. The constructor loads the library
 * and fills one pointer per function; Loaded must be checked before a pointer is used, as a
 * missing library or function leaves null. The four reading methods go through TwoCalls, which
 * plays the caller's side of the size protocol.
 */
#include "BdApiLibrary.h"

namespace vigsim::test {
namespace {

// The way through void* joins two unrelated function pointer types; a name not found leaves null.
template <typename T>
void Resolve(HMODULE module, const char* name, T& function)
{
    function = reinterpret_cast<T>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

template <typename Call>
int TwoCalls(Call call, std::vector<BYTE>& out)
{
    out.clear();
    DWORD size = 0;
    const int first = call(nullptr, &size);
    // -4 asks for a buffer. Other first results are final: an error, or 0 when there is nothing to
    // fetch.
    if (first != -4) return first;
    // The extra byte keeps data() non-null when the size is 0, since a null buffer would only ask
    // for the size again. The size passed on is still the exact one.
    std::vector<BYTE> buffer(size + 1, 0);
    const int second = call(buffer.data(), &size);
    if (second >= 0 && size <= buffer.size()) out.assign(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(size));
    return second;
}

} // namespace

const char* const BdApiLibrary::kNames[12] = {
    "BDInitialize",   "BDRelease", "BDGetDeviceID", "BDGetAvailableChannel", "BDOpenChannel", "BDCloseChannel",
    "BDSetOption",    "BDGetOption", "BDReceiveCancel", "BDGetStatus",     "BDReceive",     "BDSend"};

BdApiLibrary::BdApiLibrary()
{
    module = ::LoadLibraryW(L"BDAPI.DLL");
    if (module == nullptr) return;
    Resolve(module, "BDInitialize", BDInitialize);
    Resolve(module, "BDRelease", BDRelease);
    Resolve(module, "BDGetDeviceID", BDGetDeviceID);
    Resolve(module, "BDGetAvailableChannel", BDGetAvailableChannel);
    Resolve(module, "BDOpenChannel", BDOpenChannel);
    Resolve(module, "BDCloseChannel", BDCloseChannel);
    Resolve(module, "BDSetOption", BDSetOption);
    Resolve(module, "BDGetOption", BDGetOption);
    Resolve(module, "BDReceiveCancel", BDReceiveCancel);
    Resolve(module, "BDGetStatus", BDGetStatus);
    Resolve(module, "BDReceive", BDReceive);
    Resolve(module, "BDSend", BDSend);
}

BdApiLibrary::~BdApiLibrary()
{
    if (module != nullptr) ::FreeLibrary(module);
}

bool BdApiLibrary::Loaded() const
{
    for (const char* name : kNames)
        if (Find(name) == nullptr) return false;
    return true;
}

FARPROC BdApiLibrary::Find(const char* name) const { return module ? ::GetProcAddress(module, name) : nullptr; }

int BdApiLibrary::DeviceId(int kind, const char* name, std::string& out) const
{
    std::vector<BYTE> bytes;
    const int result = TwoCalls([&](BYTE* b, DWORD* s) { return BDGetDeviceID(kind, name, reinterpret_cast<char*>(b), s); }, bytes);
    out.assign(bytes.begin(), bytes.end());
    return result;
}

// The result counts entries while out holds bytes: two channels give 2 and 16 bytes.
int BdApiLibrary::Channels(int kind, const char* name, std::vector<BYTE>& out) const
{
    return TwoCalls([&](BYTE* b, DWORD* s) { return BDGetAvailableChannel(kind, name, b, s); }, out);
}

int BdApiLibrary::Status(int handle, std::vector<BYTE>& out) const
{
    return TwoCalls([&](BYTE* b, DWORD* s) { return BDGetStatus(handle, b, s); }, out);
}

// The wait happens in the first call; the second only collects the reply kept by it.
int BdApiLibrary::ReceiveReply(int handle, DWORD timeoutMs, std::vector<BYTE>& out) const
{
    return TwoCalls([&](BYTE* b, DWORD* s) { return BDReceive(handle, b, s, timeoutMs); }, out);
}

} // namespace vigsim::test
