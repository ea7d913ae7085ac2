/*
 * Fills the function table from a loaded module, all or nothing: when one name is missing, Clear
 * nulls every pointer. The table does not own the module, so its pointers are valid only while the
 * module stays loaded.
 */
#include "comm/BdApiFunctions.h"

#include "win/ProcAddress.h"

namespace vig {

bool BdApiFunctions::Resolve(HMODULE module)
{
    // The operator & does not short-circuit as && would, so each name is looked up even after
    // another has failed.
    const bool all = BindProc(module, "BDInitialize", BDInitialize) & BindProc(module, "BDRelease", BDRelease) &
                     BindProc(module, "BDGetDeviceID", BDGetDeviceID) &
                     BindProc(module, "BDGetAvailableChannel", BDGetAvailableChannel) &
                     BindProc(module, "BDOpenChannel", BDOpenChannel) &
                     BindProc(module, "BDCloseChannel", BDCloseChannel) & BindProc(module, "BDSetOption", BDSetOption) &
                     BindProc(module, "BDGetOption", BDGetOption) &
                     BindProc(module, "BDReceiveCancel", BDReceiveCancel) &
                     BindProc(module, "BDGetStatus", BDGetStatus) & BindProc(module, "BDReceive", BDReceive) &
                     BindProc(module, "BDSend", BDSend);
    if (!all) Clear();
    return all;
}

bool BdApiFunctions::ResolveQuerySet(HMODULE module)
{
    // Only seven pointers are bound below; clearing first keeps the other five from holding
    // addresses of an earlier module.
    Clear();
    const bool all = BindProc(module, "BDInitialize", BDInitialize) & BindProc(module, "BDRelease", BDRelease) &
                     BindProc(module, "BDGetAvailableChannel", BDGetAvailableChannel) &
                     BindProc(module, "BDOpenChannel", BDOpenChannel) &
                     BindProc(module, "BDCloseChannel", BDCloseChannel) &
                     BindProc(module, "BDGetStatus", BDGetStatus) & BindProc(module, "BDGetDeviceID", BDGetDeviceID);
    if (!all) Clear();
    return all;
}

} // namespace vig
