/*
 * Prints the program's messages one line at a time, flushing after each, and builds text for them.
 */
#include "Console.h"

#include <cstdio>

namespace vigsim {
namespace {

void WriteLine(FILE* stream, const std::wstring& line)
{
    std::fputws(line.c_str(), stream);
    std::fputwc(L'\n', stream);
    std::fflush(stream);
}

} // namespace

void Say(const std::wstring& line) { WriteLine(stdout, line); }

void Warn(const std::wstring& line) { WriteLine(stderr, L"warning: " + line); }

std::wstring DescribeError(const std::wstring& text, DWORD error)
{
    wchar_t message[512] = {};
    DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                    message, static_cast<DWORD>(std::size(message)), nullptr);
    // System messages end in a line break, which would split the bracketed text. When no message
    // is found, length is 0 and only the number is shown.
    while (length > 0 && (message[length - 1] == L'\n' || message[length - 1] == L'\r' || message[length - 1] == L' '))
        --length;
    std::wstring out = text + L" (error " + std::to_wstring(error);
    if (length > 0) out += L": " + std::wstring(message, length);
    return out + L")";
}

std::wstring Widen(const std::string& ascii)
{
    std::wstring wide;
    wide.reserve(ascii.size());
    // Going through unsigned char keeps a byte such as 0xe9 at 0x00e9; a signed char would be
    // extended to 0xffe9.
    for (const char c : ascii) wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return wide;
}

} // namespace vigsim
