#include "order/InkStatusUrl.h"

#include "base/CBaseInfo.h"
#include "cartridge/ChipCheckRegion.h"
#include "portable/TemplateText.h"
#include "portable/ids/StringIds.h"
#include "resource/ModulePaths.h"
#include "resource/ResString.h"
#include "status/CPrinterStatus.h"
#include "trace/TraceScope.h"

#include <windows.h>

#include <algorithm>

namespace vig::order {

namespace {

// Levels the printer reports as unknown (and a level the status does not hold).
constexpr unsigned char kFirstUnknownLevel = 252;
constexpr int kLevels = 6;
// Far beyond any address a browser takes; the part is cut there.
constexpr std::size_t kMaxInkStatusChars = 2048;

std::wstring LevelText(unsigned char level) { return level >= kFirstUnknownLevel ? L"NA" : std::to_wstring(level); }

bool ModelSwitch(const PrinterIdentity& id, const wchar_t* key)
{
    if (id.szDatFileName.empty() || id.szModelID.empty()) return false;
    return ::GetPrivateProfileIntW(id.szModelID.c_str(), key, 0, id.szDatFileName.c_str()) == 1;
}

// The header with the model's text and the nation (0 when unknown), each inserted as it is.
std::wstring Header(const PrinterIdentity& id, TraceScope& trace)
{
    if (!ModelSwitch(id, L"EnableStUrlHdr")) return {};
    const std::wstring pattern = ResText(kIdsInkStatusUrlHeader);
    if (pattern.empty()) return {};
    const std::wstring model = ReadProfileText(id.szDatFileName, id.szModelID, L"IOURLMDL");
    const int nation = std::max(ReadUserNation(trace), 0);
    std::wstring header = FormatTemplate(pattern, {model, nation}, kMaxInkStatusChars);
    trace.Print(L"InkStatusURL(header) = %s\n", header.c_str());
    return header;
}

} // namespace

bool IsInkStatusUrlOn()
{
    return !ResText(kIdsInkStatusUrl).empty() && ModelSwitch(CBaseInfo::Instance().Snapshot(), L"EnableStatUrl");
}

std::wstring GetInkStatusURL(const std::array<unsigned char, 6>& levels, bool withHeader)
{
    TraceScope trace(L"CPrinterStatus::GetInkStatusURL");
    const PrinterIdentity id = CBaseInfo::Instance().Snapshot();
    const std::wstring pattern = ResText(kIdsInkStatusUrl);
    if (pattern.empty() || !ModelSwitch(id, L"EnableStatUrl")) {
        trace.Print(L"IDS_INKSTATUSURL not found\n");
        return {};
    }
    const std::wstring header = withHeader ? Header(id, trace) : std::wstring();
    std::array<std::wstring, kLevels> texts;
    std::transform(levels.begin(), levels.end(), texts.begin(), LevelText);
    // The header is put in front as text: it is never read as a template again.
    const std::wstring text =
        header + FormatTemplate(pattern, {kLevels, texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]},
                                kMaxInkStatusChars - std::min(header.size(), kMaxInkStatusChars));
    trace.Print(L"InkStatusURL = %s\n", text.c_str());
    return text;
}

std::wstring GetInkStatusURL(const StatusBuff& buff, bool withHeader)
{
    TraceScope trace(L"CPrinterStatus::GetInkStatusURL");
    std::array<unsigned char, kLevels> levels{};
    levels.fill(kFirstUnknownLevel);
    const int count = std::min<int>(buff.byInkCount, kLevels);
    for (int i = 0; i < count; ++i) {
        levels[static_cast<std::size_t>(i)] = buff.byInkLevel[static_cast<std::size_t>(i)];
        trace.Print(L"iLoop = %d\n", i);
        trace.Print(L"pStatus->Ink[%d] = %d\n", i, levels[static_cast<std::size_t>(i)]);
    }
    return GetInkStatusURL(levels, withHeader);
}

std::wstring GetInkStatusURL(const CPrinterStatus& status, bool withHeader)
{
    // A status without a reply holds no level.
    return GetInkStatusURL(status.HasReply() ? status.Buff() : StatusBuff{}, withHeader);
}

} // namespace vig::order
