/*
 * Finds the printer's driver data file once, at construction, then answers each lookup by choosing
 * the ink row for a position and code and reading the name under that row's key index.
 */
#include "api/InkNameLookup.h"

#include "cartridge/portable/InkSlots.h"
#include "datfile/DriverFiles.h"
#include "status/InkInfoName.h"

namespace vig {
namespace {

constexpr DWORD kMaxInkNameChars = 127;

} // namespace

InkNameLookup::InkNameLookup(const std::wstring& printerName)
{
    DriverFiles files;
    if (!printerName.empty() && FindDriverFilesByPrinter(printerName, files)) m_szDataFile = files.dataFile;
}

std::wstring InkNameLookup::NameOf(unsigned reportedCode, int slot) const
{
    const InkSlotRow* row = NameRowOf(slot, reportedCode);
    return row ? ReadInkInfoName(m_szDataFile, row->keyIndex, kMaxInkNameChars) : std::wstring();
}

} // namespace vig
