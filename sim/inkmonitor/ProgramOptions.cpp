#include "ProgramOptions.h"

#include "ParameterFileBytes.h"

#include <windows.h>

namespace vigsim {

namespace {

constexpr DWORD kMaxFileBytes = 1u << 16; // a parameter file holds a few lines

std::u16string U16(std::wstring_view text) { return std::u16string(text.begin(), text.end()); }

} // namespace

std::wstring WideText(std::u16string_view text) { return std::wstring(text.begin(), text.end()); }

std::wstring OptionValue(const std::vector<LauncherOption>& options, std::u16string_view name)
{
    return WideText(LastValue(options, name).value_or(u""));
}

bool ReadProgramOptions(const std::wstring& commandLine, const InkMonitorLog& log, ProgramOptions& read)
{
    log.Line(L"start", commandLine);
    read.options = ParseOptions(SkipProgramName(U16(commandLine)));
    const std::optional<std::u16string> fileName = LastValue(read.options, u"FU");
    if (!fileName) return true;
    read.fileName = WideText(*fileName);
    std::string bytes;
    if (!ReadWholeFile(read.fileName, kMaxFileBytes, bytes)) {
        log.Line(L"outcome", L"parameter file not read: " + read.fileName);
        return false;
    }
    read.fileText = ParameterFileText(bytes);
    log.Line(L"file", read.fileName);
    log.Line(L"text", WideText(read.fileText));
    const std::vector<LauncherOption> fromFile = ParseOptions(read.fileText);
    read.options.insert(read.options.end(), fromFile.begin(), fromFile.end());
    // The file is this program's now.
    ::DeleteFileW(read.fileName.c_str());
    return true;
}

} // namespace vigsim
