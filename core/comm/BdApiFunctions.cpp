#include "comm/BdApiFunctions.h"

namespace vig {

namespace {

template <typename Fn>
bool Lookup(HMODULE module, const char* name, Fn& fn)
{
    fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
    return fn != nullptr;
}

} // namespace

bool BdApiFunctions::Resolve(HMODULE module)
{
    const bool all = module && Lookup(module, "BDInitialize", BDInitialize) & Lookup(module, "BDRelease", BDRelease) &
                     Lookup(module, "BDGetDeviceID", BDGetDeviceID) &
                     Lookup(module, "BDGetAvailableChannel", BDGetAvailableChannel) &
                     Lookup(module, "BDOpenChannel", BDOpenChannel) &
                     Lookup(module, "BDCloseChannel", BDCloseChannel) & Lookup(module, "BDSetOption", BDSetOption) &
                     Lookup(module, "BDGetOption", BDGetOption) &
                     Lookup(module, "BDReceiveCancel", BDReceiveCancel) & Lookup(module, "BDGetStatus", BDGetStatus) &
                     Lookup(module, "BDReceive", BDReceive) & Lookup(module, "BDSend", BDSend);
    if (!all) Clear();
    return all;
}

} // namespace vig
