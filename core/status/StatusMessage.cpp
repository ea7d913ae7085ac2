// The status message of the status view: the detail text, with the names of the cartridges it is
// about filled in where the text asks for them.

#include "status/CPrinterStatus.h"

#include "datfile/DriverFiles.h"
#include "resource/ResString.h"
#include "status/InkInfoName.h"
#include "status/portable/StatusClassify.h"
#include "trace/TraceScope.h"
#include "win/WinText.h"

#include <iterator>
#include <new>

namespace vig {
namespace {

constexpr std::size_t kMaxCartridgeNameChars = 259;
constexpr DWORD kInkInfoValueChars = 259;

// The template's first "%s" takes `insert`; "%%" is a percent sign; any other "%" stays as it is, so
// a resource text can never make the formatting read arguments it was not given.
std::wstring FillTemplate(const std::wstring& text, const std::wstring& insert)
{
    std::wstring result;
    bool inserted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'%' && i + 1 < text.size()) {
            if (text[i + 1] == L'%') {
                result += L'%';
                ++i;
                continue;
            }
            if (text[i + 1] == L's' && !inserted) {
                result += insert;
                inserted = true;
                ++i;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

} // namespace

int CPrinterStatus::GetStatusMessage(const wchar_t* printerName, std::wstring& message) const
{
    TraceScope trace(L"CPrinterStatus::GetStatusMessage");
    message.clear();
    try {
        const int detailId = m_Row.detailId;
        const InkPositionChoice choice = ChooseInkPositions(detailId, m_Buff.dwInkStateBits, m_Buff.dwWarningBits);
        std::wstring text;
        if (detailId <= 0 || !LoadResString(text, static_cast<UINT>(detailId))) return 0;
        if (!choice.templated) {
            message = std::move(text);
            return static_cast<int>(message.size());
        }

        DriverFiles files;
        if (printerName && *printerName && !FindDriverFilesByPrinter(printerName, files)) files = DriverFiles{};
        std::wstring list;
        for (int i = 0; i < kMessageInkPositions; ++i) {
            if ((choice.positions & (1u << i)) == 0) continue;
            const CartridgeNameRow* row = FindCartridgeName(i, m_Buff.wInkCode[static_cast<std::size_t>(i)]);
            if (!row) continue;
            std::wstring name;
            LoadResString(name, static_cast<UINT>(row->stringId));
            name += ReadInkInfoName(files.dataFile, row->keyIndex, kInkInfoValueChars);
            if (name.size() > kMaxCartridgeNameChars) name.resize(kMaxCartridgeNameChars);
            if (name.empty()) continue;
            list += name;
            list += L"\r\n";
        }
        trace.Print(L"csSubMsg = %s\n", list.c_str());
        message = FillTemplate(text, list);
        return static_cast<int>(message.size());
    } catch (const std::bad_alloc&) {
        message.clear();
        return 0;
    }
}

} // namespace vig
