#pragma once
// The progress interface: the driver's library that reports spooled jobs and takes job commands.
// Loaded here and bound by ordinal, or (for a shared printer whose job the server renders) reached
// on the print server. The meter only sees this interface; which one it got is NVMA_Load's choice.

#include <windows.h>

#include <memory>
#include <string>

namespace vig {

using NvmaHandle = void*;

class IProgressInterface {
public:
    // NVMA_Free.
    virtual ~IProgressInterface() = default;

    // A handle following the jobs of the printer, starting at spooler job *jobId; null on failure.
    virtual NvmaHandle Open(const wchar_t* printer, const wchar_t* port, DWORD level, DWORD* jobId) = 0;
    virtual void Close(NvmaHandle handle) = 0;
    // Non-zero while there is work.
    virtual DWORD Test(NvmaHandle handle) = 0;
    virtual DWORD GetCurrentJob(NvmaHandle handle) = 0;
    // Non-zero while the job runs.
    virtual DWORD TestJob(NvmaHandle handle, DWORD job) = 0;
    // `valueBytes` is what the value holds (a remote call carries it).
    virtual bool SetJobInfo(NvmaHandle handle, DWORD job, DWORD item, const void* value, DWORD valueBytes) = 0;
    virtual bool GetJobInfo(NvmaHandle handle, DWORD job, DWORD item, void* buffer, DWORD size, DWORD* needed) = 0;
    virtual void StartProgress(NvmaHandle handle, DWORD job) = 0;
    virtual void EndProgress(NvmaHandle handle, DWORD job) = 0;
};

// Where the interface of a printer's jobs comes from. Null when it cannot be had.
struct ProgressInterfaceRequest {
    std::wstring library;     // loaded from the running program's folder
    std::wstring printerName;
    DWORD startJobId = 0;
    std::wstring serviceName; // the print server's service, for the remote interface
};
std::unique_ptr<IProgressInterface> NVMA_Load(const ProgressInterfaceRequest& request);

// The remote interface on `server`. It is not available in this build: null (logged).
std::unique_ptr<IProgressInterface> LoadRemoteProgressInterface(const std::wstring& server,
                                                                const ProgressInterfaceRequest& request);

} // namespace vig
