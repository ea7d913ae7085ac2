// bdapi-probe: asks a printer through BDAPI.DLL the way the status monitor does, and prints what
// comes back. Also calls one function alone, for the fault hook (see ../README.md).

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Initialize = int(WINAPI*)();
using GetText = int(WINAPI*)(int, const char*, char*, DWORD*);
using GetList = int(WINAPI*)(int, const char*, BYTE*, DWORD*);
using Open = int(WINAPI*)(int, const char*, DWORD);
using OnHandle = int(WINAPI*)(int);
using GetStatus = int(WINAPI*)(int, BYTE*, DWORD*);
using SetOption = int(WINAPI*)(int, DWORD, void*, DWORD);
using GetOption = int(WINAPI*)(int, DWORD, void*, DWORD*);
using Receive = int(WINAPI*)(int, BYTE*, DWORD*, DWORD);
using Send = int(WINAPI*)(int, const BYTE*, DWORD);

// Load looks up each of these names and refuses the library when one is absent, so after a
// successful Load a Get of a listed name cannot return null.
const char* const kFunctions[] = {"BDInitialize",   "BDRelease",   "BDGetDeviceID",   "BDGetAvailableChannel",
                                  "BDOpenChannel",  "BDCloseChannel", "BDSetOption",  "BDGetOption",
                                  "BDReceiveCancel", "BDGetStatus", "BDReceive",       "BDSend"};

// Status channels in the order the status monitor prefers them.
const DWORD kStatusChannels[] = {0x4, 0x10000005, 0x10010003, 0x10000003, 0x2000001};

// Global because an exception filter receives nothing but the exception pointers; CallAlone sets
// it before it installs the filter.
const char* g_calling = "";

// Turns a fault raised inside the library into one line of output and an exit code equal to the
// exception code, so an access violation ends the program with 0xC0000005.
LONG WINAPI ReportException(EXCEPTION_POINTERS* pointers)
{
    const DWORD code = pointers->ExceptionRecord->ExceptionCode;
    std::printf("exception 0x%08lX in %s\n", static_cast<unsigned long>(code), g_calling);
    // The process ends in the next step without passing through exit(), so the line is pushed out
    // here in case stdout is a pipe or a file and therefore buffered.
    std::fflush(stdout);
    ::ExitProcess(code);
}

// Owns the loaded module and unloads it at the end of the scope. Function pointers taken through
// Get must not be used after that.
struct Library {
    HMODULE module = nullptr;
    ~Library()
    {
        if (module != nullptr) ::FreeLibrary(module);
    }
    template <typename T>
    T Get(const char* name) const
    {
        // The step through void* keeps compilers from warning about a cast between unrelated
        // function types. T has to match the export's real signature and calling convention, since
        // nothing checks it here.
        return reinterpret_cast<T>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
    }
};

void Dump(const std::vector<BYTE>& bytes)
{
    // One row per 16 bytes. With 20 bytes the second row starts at 0010 and has 4 filled cells and
    // 12 blank ones, which keep the text column aligned.
    for (std::size_t at = 0; at < bytes.size(); at += 16) {
        std::string hex;
        std::string text;
        for (std::size_t i = at; i < at + 16; ++i) {
            // Two hex digits, a blank and the terminator fill the four bytes exactly.
            char cell[4] = "   ";
            if (i < bytes.size()) {
                std::snprintf(cell, sizeof cell, "%02X ", bytes[i]);
                text += bytes[i] >= 0x20 && bytes[i] < 0x7F ? static_cast<char>(bytes[i]) : '.';
            }
            hex += cell;
        }
        std::printf("    %04X  %s %s\n", static_cast<unsigned>(at), hex.c_str(), text.c_str());
    }
}

// The size protocol: first without a buffer (-4 and the size), then with size + 1 zeroed bytes.
template <typename Call>
int TwoCalls(Call call, std::vector<BYTE>& out)
{
    out.clear();
    DWORD size = 0;
    int result = call(nullptr, &size);
    // Any answer but -4, success or error, is final: the caller gets it unchanged, with an empty
    // buffer.
    if (result != -4) return result;
    // The library is still told the size without the extra byte. That byte leaves a zero behind
    // the data during the call and makes the pointer non-null even for size 0.
    out.assign(size + 1, 0);
    result = call(out.data(), &size);
    // The second call may correct the size, so the buffer is cut to what it reports: with 20
    // announced and 18 delivered, 21 bytes shrink to 18. A negative result leaves nothing.
    out.resize(result >= 0 ? size : 0);
    return result;
}

// Gives the function a printer name not meant to exist, or handle 0, with null or tiny buffers, so
// no real printer is needed. Returns 0 once the function has come back, whatever its result, which
// is only printed; 2 means an unknown function name.
int CallAlone(const Library& library, const char* function)
{
    g_calling = function;
    ::SetUnhandledExceptionFilter(ReportException);
    DWORD size = 0;
    BYTE byte = 0;
    int result = 0;
    const std::string name = function;
    if (name == "BDInitialize") result = library.Get<Initialize>("BDInitialize")();
    else if (name == "BDRelease") result = library.Get<Initialize>("BDRelease")();
    else if (name == "BDGetDeviceID") result = library.Get<GetText>("BDGetDeviceID")(1, "no such printer", nullptr, &size);
    else if (name == "BDGetAvailableChannel") result = library.Get<GetList>("BDGetAvailableChannel")(1, "no such printer", nullptr, &size);
    else if (name == "BDOpenChannel") result = library.Get<Open>("BDOpenChannel")(1, "no such printer", 4);
    else if (name == "BDCloseChannel") result = library.Get<OnHandle>("BDCloseChannel")(0);
    else if (name == "BDReceiveCancel") result = library.Get<OnHandle>("BDReceiveCancel")(0);
    else if (name == "BDGetStatus") result = library.Get<GetStatus>("BDGetStatus")(0, nullptr, &size);
    else if (name == "BDSetOption") result = library.Get<SetOption>("BDSetOption")(0, 0, nullptr, 0);
    else if (name == "BDGetOption") result = library.Get<GetOption>("BDGetOption")(0, 0, nullptr, &size);
    else if (name == "BDReceive") result = library.Get<Receive>("BDReceive")(0, nullptr, &size, 0);
    else if (name == "BDSend") result = library.Get<Send>("BDSend")(0, &byte, 1);
    else {
        std::fprintf(stderr, "bdapi-probe: no function %s\n", function);
        return 2;
    }
    std::printf("%s: %d\n", function, result);
    return 0;
}

struct ProbeOptions {
    // First argument of the library's printer calls: 1 by default, 0 with --port.
    int kind = 1;
    const char* name = nullptr;
    DWORD channel = 0;  // 0: the first status channel in the monitor's order
    // Counts the first status reply too, so 3 means one full dump and two further one-line polls.
    unsigned repeat = 1;
    DWORD intervalMs = 1000;
    unsigned cycles = 1;  // the whole probe, again and again
    bool reload = false;  // load the library afresh for each cycle
};

int Probe(const Library& library, const ProbeOptions& options)
{
    const auto getDeviceId = library.Get<GetText>("BDGetDeviceID");
    const auto getChannels = library.Get<GetList>("BDGetAvailableChannel");
    const auto open = library.Get<Open>("BDOpenChannel");
    const auto close = library.Get<OnHandle>("BDCloseChannel");
    const auto getStatus = library.Get<GetStatus>("BDGetStatus");

    const int kind = options.kind;
    const char* name = options.name;
    std::vector<BYTE> id;
    const int idResult = TwoCalls([&](BYTE* b, DWORD* s) { return getDeviceId(kind, name, reinterpret_cast<char*>(b), s); }, id);
    // The precision limits the output to the bytes received, because the vector no longer holds a
    // terminator after TwoCalls has trimmed it.
    std::printf("device ID: result %d: %.*s\n", idResult, static_cast<int>(id.size()), reinterpret_cast<const char*>(id.data()));

    std::vector<BYTE> list;
    const int count = TwoCalls([&](BYTE* b, DWORD* s) { return getChannels(kind, name, b, s); }, list);
    std::printf("channels: result %d\n", count);
    DWORD chosen = 0;
    // Preference is the outer loop, so it outranks the order of the library's list: if 0x2000001
    // is listed before 0x4 and both qualify, 0x4 is chosen.
    for (const DWORD wanted : kStatusChannels) {
        // Entries are 8 bytes apart, with the channel number at offset 0 and the mode at offset 4;
        // the last two bytes are not read. An incomplete entry at the end is ignored, so 20 bytes
        // give two entries.
        for (std::size_t at = 0; at + 8 <= list.size(); at += 8) {
            DWORD number = 0;
            WORD mode = 0;
            std::memcpy(&number, &list[at], 4);
            std::memcpy(&mode, &list[at + 4], 2);
            // Printed during the first pass only, otherwise each entry would appear once per
            // preferred channel.
            if (wanted == kStatusChannels[0]) std::printf("    0x%08lX mode 0x%04X\n", static_cast<unsigned long>(number), mode);
            if (chosen == 0 && number == wanted && (mode & 0x4) != 0) chosen = number;
        }
    }
    // A channel from the command line wins even if the list lacks it or its mode would have ruled
    // it out.
    if (options.channel != 0) chosen = options.channel;
    if (chosen == 0) {
        std::printf("no status channel\n");
        return 1;
    }
    const int handle = open(kind, name, chosen);
    std::printf("open 0x%lX: result %d\n", static_cast<unsigned long>(chosen), handle);
    // Zero counts as a failure as well, and there is nothing to close.
    if (handle <= 0) return 1;
    std::vector<BYTE> status;
    const int statusResult = TwoCalls([&](BYTE* b, DWORD* s) { return getStatus(handle, b, s); }, status);
    std::printf("status: result %d, %u bytes\n", statusResult, static_cast<unsigned>(status.size()));
    Dump(status);
    // Polling as the monitor does, one line per reply.
    for (unsigned i = 1; i < options.repeat; ++i) {
        ::Sleep(options.intervalMs);
        const int again = TwoCalls([&](BYTE* b, DWORD* s) { return getStatus(handle, b, s); }, status);
        std::printf("status %u: result %d, %u bytes\n", i + 1, again, static_cast<unsigned>(status.size()));
        std::fflush(stdout);
    }
    std::printf("close: result %d\n", close(handle));
    // The first status reply alone decides the verdict, and a result of 0 is not enough. Later
    // polls are printed but do not change it.
    return statusResult > 0 ? 0 : 1;
}

bool Load(Library& library)
{
    library.module = ::LoadLibraryW(L"BDAPI.DLL");
    if (library.module == nullptr) {
        std::fprintf(stderr, "bdapi-probe: BDAPI.DLL does not load (error %lu)\n", ::GetLastError());
        return false;
    }
    for (const char* function : kFunctions) {
        // On failure the module stays in the Library object, whose destructor unloads it.
        if (::GetProcAddress(library.module, function) == nullptr) {
            std::fprintf(stderr, "bdapi-probe: BDAPI.DLL lacks %s\n", function);
            return false;
        }
    }
    return true;
}

void Usage()
{
    std::fputs("usage: bdapi-probe [--port] NAME [--channel 0xN] [--repeat N] [--interval MS] [--cycles N [--reload]]\n"
               "                                                  device ID, channels and status replies\n"
               "       bdapi-probe --call FUNCTION                 call one function alone (fault hook)\n"
               "BDAPI.DLL and BDAPISIM.INI are taken from this program's folder (or BDAPISIM_INI).\n",
               stderr);
}

} // namespace

int main(int argc, char** argv)
{
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    ProbeOptions options;
    const char* call = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port") options.kind = 0;
        else if (arg == "--call" && i + 1 < argc) call = argv[++i];
        else if (arg == "--channel" && i + 1 < argc) options.channel = std::strtoul(argv[++i], nullptr, 0);
        else if (arg == "--repeat" && i + 1 < argc) options.repeat = std::strtoul(argv[++i], nullptr, 0);
        else if (arg == "--interval" && i + 1 < argc) options.intervalMs = std::strtoul(argv[++i], nullptr, 0);
        else if (arg == "--cycles" && i + 1 < argc) options.cycles = std::strtoul(argv[++i], nullptr, 0);
        else if (arg == "--reload") options.reload = true;
        else if (arg.rfind("--", 0) != 0 && options.name == nullptr) options.name = argv[i];
        else {
            Usage();
            return 2;
        }
    }
    // Exactly one of a printer name and --call must be given; both or neither is an error.
    if ((options.name == nullptr) == (call == nullptr)) {
        Usage();
        return 2;
    }
    if (call != nullptr) {
        Library library;
        if (!Load(library)) return 1;
        // Here BDInitialize is itself the call to observe, so it must not already have run outside
        // the exception filter.
        if (std::strcmp(call, "BDInitialize") == 0) return CallAlone(library, call);
        if (library.Get<Initialize>("BDInitialize")() != 0) return 1;
        const int result = CallAlone(library, call);
        library.Get<Initialize>("BDRelease")();
        return result;
    }
    // Each cycle loads the library afresh with --reload, as the monitor does when its last user goes.
    Library kept;
    int result = 0;
    // Stops after the first cycle that fails, and that cycle's result becomes the exit code.
    for (unsigned cycle = 0; cycle < options.cycles && result == 0; ++cycle) {
        // Destroyed at the end of each cycle, after BDRelease, which is what unloads the library
        // for --reload. Otherwise it stays empty and kept, loaded in the first cycle, serves them
        // all.
        Library fresh;
        Library& library = options.reload ? fresh : kept;
        if (library.module == nullptr && !Load(library)) return 1;
        const int initialized = library.Get<Initialize>("BDInitialize")();
        std::printf("BDInitialize: %d\n", initialized);
        if (initialized != 0) return 1;
        result = Probe(library, options);
        std::printf("BDRelease: %d\n", library.Get<Initialize>("BDRelease")());
    }
    return result;
}
