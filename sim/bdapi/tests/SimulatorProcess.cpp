/*
 * Runs the simulator as a child process for a test and talks to it over a socket. Start gives it a
 * scratch folder, polls a file there until the simulator has written its ports, and then connects
 * to the control port. Control and MapReferencePrinters depend on what Start stored, and Stop
 * takes it all down in reverse, deleting the folder last. RunProgram is separate: it runs one
 * program to its end and captures what it prints in a scratch folder of its own.
 */
#include "SimulatorProcess.h"

#include <array>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace vigsim::test {
namespace {

using namespace std::chrono_literals;

// Under i386 emulation a program takes a minute or more to start.
constexpr auto kStartWait = 180s;

// Characters outside ASCII become '?', which no Windows file name can hold, so the paths opened
// through streams here must be ASCII.
std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (const wchar_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

std::wstring Widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The simulator named at build time (a Linux path, reached through drive Z:) when it exists,
// else the one beside this program.
std::wstring SimulatorProgram()
{
    const std::string configured = VIGSIM_TEST_SIMULATOR;
    if (!configured.empty() && configured.front() == '/') {
        // For example, "/out/sim.exe" becomes "Z:\out\sim.exe".
        std::wstring path = L"Z:" + Widen(configured);
        for (wchar_t& c : path)
            if (c == L'/') c = L'\\';
        if (::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return path;
    }
    return ProgramFolder() + L"vigsim-printer.exe";
}

std::string ReadWholeFile(const std::wstring& path)
{
    // A missing file gives an empty string, not an error; Start relies on this while it polls for
    // a file that does not exist yet.
    std::ifstream file(Narrow(path), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

Handle& Handle::operator=(Handle&& other) noexcept
{
    // Without this check, assigning a handle to itself would close it and lose the value.
    if (this != &other) {
        Reset();
        m_handle = other.m_handle;
        other.m_handle = nullptr;
    }
    return *this;
}

void Handle::Reset()
{
    // Both values mean "no handle": CreateFileW reports failure as INVALID_HANDLE_VALUE,
    // CreateJobObjectW as null.
    if (m_handle != nullptr && m_handle != INVALID_HANDLE_VALUE) ::CloseHandle(m_handle);
    m_handle = nullptr;
}

std::wstring ProgramFolder()
{
    std::array<wchar_t, MAX_PATH + 1> path{};
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), MAX_PATH);
    std::wstring folder(path.data(), length);
    // For "C:\t\a.exe" the last separator is at index 4, so five characters remain: "C:\t\".
    // Without a separator, npos + 1 wraps to 0 and the result is empty.
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

std::wstring MakeScratchFolder(const wchar_t* prefix)
{
    std::array<wchar_t, MAX_PATH + 1> temp{};
    ::GetTempPathW(MAX_PATH, temp.data());
    // The process id keeps programs running at once apart, the counter the folders of one process:
    // vigrun42_0, then vigrun42_1. Creating the folder is itself the test for a free name, so two
    // callers cannot get the same one.
    for (unsigned i = 0;; ++i) {
        const std::wstring folder = std::wstring(temp.data()) + prefix + std::to_wstring(::GetCurrentProcessId()) + L"_" +
                                    std::to_wstring(i);
        if (::CreateDirectoryW(folder.c_str(), nullptr)) return folder + L"\\";
        // Another number helps only against a name already taken; any other error would repeat
        // forever, so it ends the search with an empty string.
        if (::GetLastError() != ERROR_ALREADY_EXISTS) return {};
    }
}

void RemoveScratchFolder(const std::wstring& folder)
{
    // With an empty name the pattern below would be "*" and the files of the current directory
    // would be deleted.
    if (folder.empty()) return;
    struct SearchCloser {
        void operator()(HANDLE search) const
        {
            // unique_ptr calls its deleter for any non-null pointer, and a failed search is
            // INVALID_HANDLE_VALUE, which is not null.
            if (search != INVALID_HANDLE_VALUE) ::FindClose(search);
        }
    };
    // A program that has just ended may hold its files a moment longer.
    for (int attempt = 0; attempt < 20; ++attempt) {
        WIN32_FIND_DATAW found{};
        const std::unique_ptr<void, SearchCloser> search(::FindFirstFileW((folder + L"*").c_str(), &found));
        if (search.get() != INVALID_HANDLE_VALUE) {
            do {
                if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                    ::DeleteFileW((folder + found.cFileName).c_str());
            } while (::FindNextFileW(search.get(), &found));
        }
        // Only an empty folder can be removed, so success here also proves that every file went.
        // Twenty tries 100 ms apart give up after about two seconds, without a report.
        if (::RemoveDirectoryW(folder.c_str())) return;
        std::this_thread::sleep_for(100ms);
    }
}

long RunProgram(const std::wstring& commandLine, DWORD waitMs, std::string* output)
{
    // The program's output goes to a file, so a program that hangs cannot hang the reader.
    const std::wstring folder = MakeScratchFolder(L"vigrun");
    const std::wstring outputPath = folder + L"output.txt";
    // TRUE makes the file handle inheritable; the child could not write to it otherwise.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    Handle file(::CreateFileW(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.Get() == INVALID_HANDLE_VALUE) {
        file = Handle();
        RemoveScratchFolder(folder);
        return -1;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = file.Get();
    startup.hStdError = file.Get();
    PROCESS_INFORMATION info{};
    // CreateProcessW may write into the command line it is given, so it gets a copy.
    std::wstring line = commandLine;
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                          &info)) {
        file.Reset();
        RemoveScratchFolder(folder);
        return -1;
    }
    Handle process(info.hProcess);
    Handle thread(info.hThread);
    // The child has its own inherited handle; closing this one lets the file be deleted once the
    // child has ended.
    file.Reset();
    long code = -1;
    if (::WaitForSingleObject(process.Get(), waitMs) == WAIT_OBJECT_0) {
        DWORD exitCode = 0;
        ::GetExitCodeProcess(process.Get(), &exitCode);
        code = static_cast<long>(exitCode);
    } else {
        ::TerminateProcess(process.Get(), 1);
    }
    // Read after a time-out too, so the caller sees what a hung program had written by then.
    if (output != nullptr) *output = ReadWholeFile(outputPath);
    RemoveScratchFolder(folder);
    return code;
}

SimulatorProcess::~SimulatorProcess() { Stop(); }

bool SimulatorProcess::Start(const std::vector<std::string>& printers, std::string& error)
{
    m_folder = MakeScratchFolder(L"vigsim");
    if (m_folder.empty()) {
        error = "no scratch folder";
        return false;
    }
    const std::wstring ready = m_folder + L"ready.txt";
    std::wstring line = L"\"" + SimulatorProgram() + L"\" --control 0 --no-stdin --ready-file \"" +
                        ready + L"\" --log \"" + m_folder + L"simulator.log\"";
    // The printer texts are not quoted, so they must not contain blanks.
    for (const std::string& printer : printers) line += L" --printer " + Widen(printer);
    m_job = Handle(::CreateJobObjectW(nullptr, nullptr));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (m_job.Get() != nullptr)
        ::SetInformationJobObject(m_job.Get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // Wine's process start now and then fails with ERROR_INTERNAL_ERROR on a loaded machine (seen
    // with many test programs starting at once); a second start then succeeds.
    bool started = false;
    for (int attempt = 0; attempt < 2 && !started; ++attempt) {
        // Started suspended, the simulator joins the job before it runs any code of its own.
        started = ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW | CREATE_SUSPENDED,
                                   nullptr, nullptr, &startup, &info) != FALSE;
        if (!started && ::GetLastError() != ERROR_INTERNAL_ERROR) break;
    }
    if (!started) {
        error = "vigsim-printer.exe does not start (error " + std::to_string(::GetLastError()) + ")";
        return false;
    }
    m_process = Handle(info.hProcess);
    Handle thread(info.hThread);
    if (m_job.Get() != nullptr) ::AssignProcessToJobObject(m_job.Get(), m_process.Get());
    ::ResumeThread(thread.Get());

    const auto until = std::chrono::steady_clock::now() + kStartWait;
    std::string text;
    // The ports are parsed from the same text in which "ready" was found, so their lines must come
    // before it. The file is read as binary, so the line must end in a bare "\n".
    while (text.find("ready\n") == std::string::npos) {
        if (std::chrono::steady_clock::now() > until || ::WaitForSingleObject(m_process.Get(), 0) == WAIT_OBJECT_0) {
            error = "the simulator did not get ready; its log:\n" + Log();
            return false;
        }
        std::this_thread::sleep_for(100ms);
        text = ReadWholeFile(ready);
    }
    std::istringstream lines(text);
    std::string kind;
    // A line "printer local 9100" stores 9100 under "local"; the word "ready" matches neither
    // branch and is passed over.
    while (lines >> kind) {
        if (kind == "printer") {
            std::string name;
            unsigned port = 0;
            lines >> name >> port;
            m_ports[name] = static_cast<std::uint16_t>(port);
        } else if (kind == "control") {
            unsigned port = 0;
            lines >> port;
            m_controlPort = static_cast<std::uint16_t>(port);
        }
    }
    net::Connect result = net::Connect::Failed;
    m_control = net::ConnectTo(net::kLoopback, m_controlPort, net::DeadlineIn(10s), result);
    if (!m_control.Valid()) {
        error = "the control port does not answer";
        return false;
    }
    return true;
}

// Also cleans up after a Start that failed halfway; a second call finds nothing left to do.
void SimulatorProcess::Stop()
{
    if (m_process.Get() != nullptr) {
        if (m_control.Valid()) Control({"quit"});
        m_control.Close();
        if (::WaitForSingleObject(m_process.Get(), 20000) != WAIT_OBJECT_0) {
            ::TerminateProcess(m_process.Get(), 1);
            ::WaitForSingleObject(m_process.Get(), 5000);
        }
        m_process.Reset();
    }
    // Closing the job kills whatever still runs in it, so this must follow the wait for an orderly
    // exit.
    m_job.Reset();
    if (m_mapped) ::SetEnvironmentVariableW(L"BDAPISIM_INI", nullptr);
    m_mapped = false;
    RemoveScratchFolder(m_folder);
    m_folder.clear();
}

bool SimulatorProcess::MapReferencePrinters(DWORD callTimeoutMs)
{
    const std::string local = "127.0.0.1:" + std::to_string(PrinterPort("local"));
    const std::string net = "127.0.0.1:" + std::to_string(PrinterPort("net"));
    const std::wstring mapping = m_folder + L"BDAPISIM.INI";
    std::ofstream file(Narrow(mapping), std::ios::trunc);
    file << "[Printers]\nNORVA PX-S100=" << local << "\nNORVA PX-S100 (Network)=" << net << "\n"
         << "[Ports]\nUSB001=" << local << "\nNVNET_127.0.0.1=" << net << "\n"
         << "[Options]\nTimeout=" << callTimeoutMs << "\n";
    // Closing flushes the buffer, so the check below also catches a failed write.
    file.close();
    m_mapped = !file.fail() && ::SetEnvironmentVariableW(L"BDAPISIM_INI", mapping.c_str());
    return m_mapped;
}

std::uint16_t SimulatorProcess::PrinterPort(const std::string& name) const
{
    const auto found = m_ports.find(name);
    // Port 0 stands for a name Start did not read from the ready file.
    return found == m_ports.end() ? 0 : found->second;
}

// After an "error: ..." answer the remaining commands are still sent. A failed send or receive
// returns at once and leaves output untouched.
bool SimulatorProcess::Control(const std::vector<std::string>& lines, std::string* output)
{
    bool ok = true;
    std::string received;
    std::string pending;
    for (const std::string& line : lines) {
        const std::string request = line + "\n";
        const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(request.data()), request.size());
        if (net::SendAll(m_control, bytes, net::DeadlineIn(10s), nullptr) != net::Io::Done) return false;
        // Output lines are indented; the answer ends with "ok" or "error: ...".
        for (;;) {
            const std::size_t end = pending.find('\n');
            if (end == std::string::npos) {
                std::array<std::uint8_t, 512> buffer{};
                std::size_t count = 0;
                if (net::ReceiveSome(m_control, buffer, 30000, count) != net::Io::Done) return false;
                pending.append(reinterpret_cast<const char*>(buffer.data()), count);
                continue;
            }
            const std::string got = pending.substr(0, end);
            // One receive may bring part of a line or several. With "  a\nok\n" pending, the first
            // pass takes "  a" and the second takes "ok", which ends this command.
            pending.erase(0, end + 1);
            received += got + "\n";
            if (got == "ok") break;
            if (got.rfind("error: ", 0) == 0) {
                ok = false;
                break;
            }
        }
    }
    if (output != nullptr) *output = received;
    return ok;
}

// Useful only before Stop, which deletes the folder holding the log.
std::string SimulatorProcess::Log() const { return ReadWholeFile(m_folder + L"simulator.log"); }

} // namespace vigsim::test
