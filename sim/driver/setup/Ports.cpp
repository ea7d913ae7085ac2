/*
 * Looks up, adds and removes spooler ports. Adding and removing first ask PortExists, then send
 * one command to the Local Port monitor. A status saying that the port already exists, or is not
 * found, counts as no change, since another process may act between the two steps.
 */
#include "Ports.h"

#include "Owned.h"
#include "SetupError.h"
#include "SpoolerBuffer.h"

#include <winspool.h>

namespace vigsim {
namespace {

// Sends one command with a port name to the local port monitor; answers the monitor's status.
DWORD LocalMonitorCommand(const wchar_t* command, const std::wstring& port)
{
    // An array rather than a literal, because OpenPrinterW takes a non-const pointer. Nothing
    // before the comma means the local machine.
    wchar_t monitor[] = L",XcvMonitor Local Port";
    PRINTER_DEFAULTSW access{nullptr, nullptr, SERVER_ACCESS_ADMINISTER};
    OwnedPrinter handle;
    if (!::OpenPrinterW(monitor, handle.Receive(), &access)) FailWithLastError(L"cannot open the local port monitor");
    DWORD needed = 0;
    DWORD status = ERROR_SUCCESS;
    // Counts bytes and includes the terminating null: "LPT9:" has 5 characters and gives 12.
    const DWORD bytes = static_cast<DWORD>((port.size() + 1) * sizeof(wchar_t));
    // The return value tells whether the call itself worked; the monitor's own verdict arrives in
    // status and is left to the caller.
    if (!::XcvDataW(handle.Get(), command, reinterpret_cast<BYTE*>(const_cast<wchar_t*>(port.c_str())), bytes, nullptr,
                    0, &needed, &status)) {
        // Saved before the message is built, because the string allocations could change the last
        // error.
        const DWORD error = ::GetLastError();
        FailWithError(std::wstring(L"the local port monitor refused ") + command + L" for \"" + port + L"\"", error);
    }
    return status;
}

} // namespace

bool PortExists(const std::wstring& name)
{
    SpoolerBuffer buffer;
    DWORD count = 0;
    if (!buffer.Fill([&](BYTE* data, DWORD size, DWORD* needed) {
            return ::EnumPortsW(nullptr, 1, data, size, needed, &count);
        }))
        FailWithLastError(L"cannot list the ports");
    const auto* ports = buffer.Records<PORT_INFO_1W>(count);
    for (DWORD i = 0; ports && i < count; ++i)
        if (::lstrcmpiW(buffer.String(ports[i].pName).c_str(), name.c_str()) == 0) return true;
    return false;
}

bool AddLocalPort(const std::wstring& name)
{
    if (PortExists(name)) return false;
    const DWORD status = LocalMonitorCommand(L"AddPort", name);
    if (status == ERROR_ALREADY_EXISTS) return false;
    if (status != ERROR_SUCCESS) FailWithError(L"cannot add port \"" + name + L"\"", status);
    return true;
}

bool RemoveLocalPort(const std::wstring& name)
{
    if (!PortExists(name)) return false;
    const DWORD status = LocalMonitorCommand(L"DeletePort", name);
    if (status == ERROR_FILE_NOT_FOUND) return false;
    if (status != ERROR_SUCCESS) FailWithError(L"cannot remove port \"" + name + L"\"", status);
    return true;
}

} // namespace vigsim
