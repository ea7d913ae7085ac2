#pragma once
// The ink query exports as an outside program calls them, against the simulated printers: the
// library's seven exports bound by name, the test packages' printers sent to the simulated ones,
// and the records as the exports' callers lay them out, byte for byte.
//
// The records are built and read as bytes at the offsets written below, never through the
// library's own declarations, so that a layout that drifted would show.

#include "ExportsTest.h"
#include "ReferencePrinter.h"

#include "win/ProcAddress.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace inktest {

using Bytes = std::vector<std::uint8_t>;

// The packages of packages/ and the reference package.
inline constexpr wchar_t kSixPrinter[] = L"VIG Ink Six Printer";
inline constexpr wchar_t kSixNetPrinter[] = L"VIG Ink Six Printer (Network)";
inline constexpr wchar_t kPlainPrinter[] = L"VIG Ink Plain Printer";
inline constexpr wchar_t kPlainNetPrinter[] = L"VIG Ink Plain Printer (Network)";
inline constexpr wchar_t kOtherPrinter[] = L"VIG Ink Other Printer";
inline constexpr wchar_t kBarePrinter[] = L"VIG Ink Bare Printer";
inline constexpr wchar_t kNoProfilePrinter[] = L"VIG Ink NoProfile Printer";
inline constexpr wchar_t kNoUsrPrinter[] = L"VIG Ink NoUsr Printer";
inline constexpr wchar_t kNoSuchPrinter[] = L"VIG Ink No Such Printer";

// Results.
inline constexpr int kOk = 0;
inline constexpr int kNull = -50;
inline constexpr int kEmpty = -51;
inline constexpr int kNoModelId = -54;
inline constexpr int kOtherModel = -55;
inline constexpr int kNoDataFile = -56;
inline constexpr int kTooSmall = -57;
inline constexpr int kLevel = -58;
inline constexpr int kNoChannel = -61;
inline constexpr int kNoStatus = -63;
inline constexpr int kCommandFailed = -65;
inline constexpr int kChipUnreadable = -66;
inline constexpr int kNoColour = -68;
inline constexpr int kNoUsrDat = -69;
inline constexpr int kNoResources = -71;
inline constexpr int kBusy = -72;

// Offsets and sizes of the records, as the callers' headers lay them out for each architecture.
namespace layout {
inline constexpr std::size_t kPointer = sizeof(void*);

inline constexpr std::size_t kVigSpec1 = 560;
inline constexpr std::size_t kTimeOut = 0, kNvwver = 4, kDrvName = 36, kChip = 556, kIInum = 557, kTanks = 558;

inline constexpr std::size_t kStaticInkInfo = 44; // six of them
inline constexpr std::size_t kStaticName = 0, kStaticColour = 40;

inline constexpr std::size_t kIcStatus = 48; // six of them
inline constexpr std::size_t kIcName = 0, kIcColour = 40, kIcRemain = 44, kIcCondition = 45, kIcGenuine = 46,
                             kIcCapacity = 47;

inline constexpr std::size_t kIcStatusEx = 92; // six of them
inline constexpr std::size_t kExGenuine = 0, kExLogo = 2, kExName = 42, kExColour = 84, kExYear = 88, kExMonth = 89;

inline constexpr std::size_t kCheckValid = 0, kCbIcStatus = 4, kPIcStatus = 8;
inline constexpr std::size_t kChecked = 0, kCbIcStatusEx = 4, kPIcStatusEx = 8;
#if defined(_WIN64)
inline constexpr std::size_t kInkStatus = 40, kStatus1F = 16, kCbMainte = 28, kPMainte = 32;
inline constexpr std::size_t kInkStatusEx = 16;
#else
inline constexpr std::size_t kInkStatus = 32, kStatus1F = 12, kCbMainte = 24, kPMainte = 28;
inline constexpr std::size_t kInkStatusEx = 12;
#endif
} // namespace layout

// A record's expected bytes: all `fill` but the fields given.
class Record {
public:
    explicit Record(std::size_t size, std::uint8_t fill = 0) : m_bytes(size, fill) {}
    Record& U8(std::size_t offset, std::uint8_t value)
    {
        m_bytes.at(offset) = value;
        return *this;
    }
    Record& U32(std::size_t offset, std::uint32_t value)
    {
        for (std::size_t i = 0; i < 4; ++i) m_bytes.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
        return *this;
    }
    // A text field of `chars` UTF-16 characters: the text, then zeros.
    Record& Wide(std::size_t offset, std::size_t chars, std::wstring_view text)
    {
        for (std::size_t i = 0; i < chars; ++i) {
            const wchar_t c = i < text.size() ? text[i] : L'\0';
            m_bytes.at(offset + 2 * i) = static_cast<std::uint8_t>(c & 0xFF);
            m_bytes.at(offset + 2 * i + 1) = static_cast<std::uint8_t>(c >> 8);
        }
        return *this;
    }
    Record& Raw(std::size_t offset, const Bytes& bytes)
    {
        for (std::size_t i = 0; i < bytes.size(); ++i) m_bytes.at(offset + i) = bytes[i];
        return *this;
    }
    Record& Pointer(std::size_t offset, const void* pointer)
    {
        std::memcpy(&m_bytes.at(offset), &pointer, layout::kPointer);
        return *this;
    }
    const Bytes& Get() const { return m_bytes; }
    Bytes& Mutable() { return m_bytes; }

private:
    Bytes m_bytes;
};

// Every byte that differs, with its offset; empty when none does.
inline std::string Differences(const Bytes& actual, const Bytes& expected)
{
    std::string text;
    if (actual.size() != expected.size())
        return "size " + std::to_string(actual.size()) + " != " + std::to_string(expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (actual[i] == expected[i]) continue;
        char line[64];
        std::snprintf(line, sizeof line, "  offset %zu: 0x%02X, expected 0x%02X\n", i, actual[i], expected[i]);
        text += line;
    }
    return text;
}

#define EXPECT_BYTES(actual, expected) EXPECT_EQ(inktest::Differences((actual), (expected)), "")

struct InkLibrary {
    using LevelFn = int(WINAPI*)(LPCWSTR, DWORD, LPDWORD, LPVOID, LPDWORD);
    using NameFn = int(WINAPI*)(LPCWSTR, DWORD, LPWSTR, LPDWORD);
    using TimerFn = int(WINAPI*)(LPCWSTR, LPDWORD, LPDWORD);
    using SpoolFn = int(WINAPI*)(LPCWSTR, HWND);

    HMODULE module = nullptr;
    LevelFn vigSpec = nullptr;
    LevelFn staticInkInfo = nullptr;
    LevelFn inkStatus = nullptr;
    LevelFn inkStatusEx = nullptr;
    NameFn inkName = nullptr;
    TimerFn monitorTimer = nullptr;
    SpoolFn displaySpoolJob = nullptr;

    bool Load()
    {
        module = ::LoadLibraryW(VIGCORE_NAME);
        if (!module) return false;
        return vig::BindProc(module, "PrGetVigSpec", vigSpec) &
               vig::BindProc(module, "PrGetStaticInkInfo", staticInkInfo) &
               vig::BindProc(module, "PrGetInkStatus", inkStatus) &
               vig::BindProc(module, "PrGetInkStatusEx", inkStatusEx) & vig::BindProc(module, "PrGetInkName", inkName) &
               vig::BindProc(module, "PrGetVigMonitorTimer", monitorTimer) &
               vig::BindProc(module, "PrDisplaySpoolJob", displaySpoolJob);
    }
};

// One call of a level export: its result and what it left in the size variable and the record.
struct LevelCall {
    int result = 0;
    DWORD size = 0;
    DWORD supportLevel = 0;
    Bytes record;
};

class InkQueryTest : public vigtest::ExportsTest<InkLibrary> {
protected:
    // The simulated printers are six-ink printers here; the test packages' printers reach them.
    static void SetUpTestSuite()
    {
        ExportsTest::SetUpTestSuite();
        if (!s_error.empty()) return;
        const bool mapped = s_printers.MapPrinter("VIG Ink Six Printer", "INKSIX01", "local") &&
                            s_printers.MapPrinter("VIG Ink Six Printer (Network)", "INKSIXNET01", "net") &&
                            s_printers.MapPrinter("VIG Ink Plain Printer", "INKPLAIN01", "local") &&
                            s_printers.MapPrinter("VIG Ink Plain Printer (Network)", "INKPLAINNET01", "net") &&
                            s_printers.MapPrinter("VIG Ink Other Printer", "INKOTHER01", "local");
        if (!mapped)
            s_error = "the test printers cannot be mapped";
        else if (!s_printers.Control({"printer local", "model six", "printer net", "model six"}))
            s_error = "the simulated printers cannot be made six-ink printers";
    }

    // Control lines for one printer of the simulator ("local" or "net").
    static void Sim(const char* printer, std::vector<std::string> lines)
    {
        lines.insert(lines.begin(), std::string("printer ") + printer);
        std::string output;
        ASSERT_TRUE(s_printers.Control(lines, &output)) << output;
    }

    // A level export with a record of `recordSize` bytes (null for 0), pre-filled with `fill`.
    static LevelCall Call(InkLibrary::LevelFn fn, const wchar_t* printer, DWORD size, std::size_t recordSize,
                          std::uint8_t fill = 0xCC)
    {
        LevelCall call;
        call.size = size;
        call.record.assign(recordSize, fill);
        call.result = fn(printer, 1, &call.supportLevel, recordSize ? call.record.data() : nullptr, &call.size);
        return call;
    }

    static LevelCall CallWith(InkLibrary::LevelFn fn, const wchar_t* printer, DWORD size, Bytes record)
    {
        LevelCall call;
        call.size = size;
        call.record = std::move(record);
        call.result = fn(printer, 1, &call.supportLevel, call.record.data(), &call.size);
        return call;
    }
};

} // namespace inktest
