// The progress interface's functions (WINAPI, C names, exported by ordinal and name through
// progif.def). README.md gives their arguments and results. Each call that talks to the printer is
// one job request on the simulator's wire, within the mapping file's call time-out.

#include "OpenInterfaces.h"

#include "BdResults.h"
#include "Settings.h"
#include "wire/JobWire.h"

#include <windows.h>

#include <chrono>
#include <cstring>

namespace {

using namespace vigsim;
using progif::OpenInterface;
using progif::OpenInterfaces;
using wire::JobAction;
using wire::JobRequest;

constexpr std::size_t kNumberSize = 4;
constexpr std::uint32_t kItemRemainingSeconds = 104;

DWORD LinkError(int error)
{
    switch (error) {
    case bdapi::kUnreachable:
        return ERROR_NOT_READY;
    case bdapi::kTimedOut:
        return ERROR_TIMEOUT;
    default:
        return ERROR_INVALID_DATA;
    }
}

DWORD OutcomeError(wire::Outcome outcome)
{
    switch (outcome) {
    case wire::Outcome::Nothing:
        return ERROR_NOT_FOUND;
    case wire::Outcome::Busy:
        return ERROR_BUSY;
    case wire::Outcome::BadRequest:
        return ERROR_INVALID_PARAMETER;
    default:
        return ERROR_INVALID_DATA;
    }
}

// Questions about jobs; their answers do not change the printer, so they may be asked again.
bool IsQuestion(JobAction action)
{
    return action == JobAction::Unfinished || action == JobAction::Current || action == JobAction::Running ||
           action == JobAction::Get;
}

// One request and its answer; the answer's bytes when the printer said ok and sent `size` bytes
// (any number when size is 0). Otherwise nullopt, with the reason as the thread's last error.
// A job outlives its printer's power-off, as a spooled job does: while nothing listens at the
// printer's port, a question asked before gets the answer it got last time.
std::optional<std::vector<std::uint8_t>> Ask(OpenInterface& open, const JobRequest& request, std::size_t size)
{
    std::lock_guard lock(open.mutex);
    const net::Deadline deadline = net::DeadlineIn(std::chrono::milliseconds(open.timeoutMs));
    const bool question = IsQuestion(request.action);
    const bool wasConnected = open.link.Connected();
    const std::vector<std::uint8_t> payload = wire::EncodeJobRequest(request);
    bdapi::LinkAnswer answer = open.link.Exchange(wire::Op::Job, payload, deadline, nullptr);
    // A printer that was switched off ended the connection this handle had: ask once more on a new
    // one, which tells whether anything listens now.
    if (answer.error == bdapi::kProtocol && wasConnected && question)
        answer = open.link.Exchange(wire::Op::Job, payload, deadline, nullptr);
    const auto key = std::make_tuple(static_cast<std::uint8_t>(request.action), request.job, request.item);
    // The job is held while the printer is off: how long it still takes is not known meanwhile.
    const bool heldJobRemaining = request.action == JobAction::Get && request.item == kItemRemainingSeconds;
    if (answer.error == bdapi::kUnreachable && question && !heldJobRemaining) {
        const auto known = open.lastAnswers.find(key);
        if (known != open.lastAnswers.end()) return known->second;
    }
    DWORD error = ERROR_SUCCESS;
    if (answer.error != 0)
        error = LinkError(answer.error);
    else if (answer.outcome != wire::Outcome::Ok)
        error = OutcomeError(answer.outcome);
    else if (size != 0 && answer.payload.size() != size)
        error = ERROR_INVALID_DATA;
    if (error != ERROR_SUCCESS) {
        ::SetLastError(error);
        return std::nullopt;
    }
    if (question) open.lastAnswers[key] = answer.payload;
    return std::move(answer.payload);
}

// A request whose answer is one 32-bit number; 0 when it fails.
DWORD AskNumber(void* handle, JobAction action, DWORD job)
{
    const std::shared_ptr<OpenInterface> open = OpenInterfaces::Instance().Find(handle);
    if (open == nullptr) {
        ::SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    const std::optional<std::vector<std::uint8_t>> answer = Ask(*open, {action, job, 0, {}}, kNumberSize);
    return answer ? *wire::ReadLe32(*answer, 0) : 0;
}

void Notify(void* handle, JobAction action, DWORD job)
{
    if (const std::shared_ptr<OpenInterface> open = OpenInterfaces::Instance().Find(handle))
        Ask(*open, {action, job, 0, {}}, 0);
}

// The printer by its name in [Printers], else by its port in [Ports].
std::optional<wire::Endpoint> MappedPrinter(const wchar_t* printer, const wchar_t* port)
{
    std::optional<wire::Endpoint> endpoint = bdapi::FindPrinter(bdapi::kKindPrinter, printer);
    if (!endpoint && port != nullptr) endpoint = bdapi::FindPrinter(bdapi::kKindPort, port);
    return endpoint;
}

} // namespace

extern "C" {

void* WINAPI NVMA_Open(const wchar_t* printer, const wchar_t* port, DWORD level, DWORD* jobId)
{
    if (printer == nullptr || jobId == nullptr || (level != 1 && level != 2)) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::optional<wire::Endpoint> endpoint = MappedPrinter(printer, port);
    if (!endpoint) {
        ::SetLastError(ERROR_INVALID_PRINTER_NAME);
        return nullptr;
    }
    auto open =
        std::make_shared<OpenInterface>(OpenInterfaces::Instance().Network(), *endpoint, bdapi::CallTimeoutMs());
    // A handle only for a job the printer knows; the connection stays for the handle's calls.
    if (!Ask(*open, {JobAction::Find, *jobId, 0, {}}, kNumberSize)) return nullptr;
    return OpenInterfaces::Instance().Add(std::move(open));
}

BOOL WINAPI NVMA_Close(void* handle)
{
    const std::shared_ptr<OpenInterface> open = OpenInterfaces::Instance().Remove(handle);
    if (open == nullptr) {
        ::SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard lock(open->mutex);
    open->link.Disconnect();
    return TRUE;
}

DWORD WINAPI NVMA_Test(void* handle) { return AskNumber(handle, JobAction::Unfinished, 0); }

DWORD WINAPI NVMA_GetCurrentJob(void* handle) { return AskNumber(handle, JobAction::Current, 0); }

DWORD WINAPI NVMA_TestJob(void* handle, DWORD job) { return AskNumber(handle, JobAction::Running, job); }

BOOL WINAPI NVMA_SetJobInfo(void* handle, DWORD job, DWORD item, const void* value)
{
    const std::shared_ptr<OpenInterface> open = OpenInterfaces::Instance().Find(handle);
    if (open == nullptr) {
        ::SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const std::optional<wire::ItemRule> rule = wire::FindItem(item);
    if (value == nullptr || !rule || !rule->set) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(value);
    JobRequest request{JobAction::Set, job, item, std::vector<std::uint8_t>(bytes, bytes + rule->size)};
    return Ask(*open, request, 0) ? TRUE : FALSE;
}

BOOL WINAPI NVMA_GetJobInfo(void* handle, DWORD job, DWORD item, void* buffer, DWORD size, DWORD* needed)
{
    const std::shared_ptr<OpenInterface> open = OpenInterfaces::Instance().Find(handle);
    if (open == nullptr) {
        ::SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const std::optional<wire::ItemRule> rule = wire::FindItem(item);
    if (!rule || !rule->get) {
        ::SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (buffer == nullptr || size < rule->size) {
        if (needed != nullptr) *needed = rule->size;
        ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = Ask(*open, {JobAction::Get, job, item, {}}, rule->size);
    if (!bytes) return FALSE;
    std::memcpy(buffer, bytes->data(), bytes->size());
    if (needed != nullptr) *needed = rule->size;
    return TRUE;
}

void WINAPI NVMA_StartProgress(void* handle, DWORD job) { Notify(handle, JobAction::StartProgress, job); }

void WINAPI NVMA_EndProgress(void* handle, DWORD job) { Notify(handle, JobAction::EndProgress, job); }

} // extern "C"
