// The live ink queries: PrGetInkStatus (one status reply: levels, conditions and the printer's
// genuine verdicts, with the maintenance tanks) and PrGetInkStatusEx (the cartridges' chips read
// one by one: logo verdicts, logos, production dates and names). Both run a cartridge check
// while they hold the communication library's use lock.

#include "api/vigcore.h"

#include "api/InkNameLookup.h"
#include "api/InkQuery.h"
#include "api/InkQueryEntry.h"
#include "cartridge/ChipIIStatusCheck.h"
#include "cartridge/ChipStatusCheck.h"
#include "cartridge/ChipTableLookup.h"
#include "cartridge/portable/ChipCheckPlan.h"
#include "cartridge/portable/InkPosition.h"
#include "cartridge/portable/InkQueryResults.h"
#include "cartridge/portable/InkSlots.h"
#include "status/CPrinterStatus.h"
#include "trace/TraceScope.h"
#include "win/WinText.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using namespace vig;

constexpr DWORD kIcStatusBytes = sizeof(IcStatus) * kInkPositions;
constexpr DWORD kIcStatusExBytes = sizeof(IcStatusEx) * kInkPositions;
// Callers allocate these arrays from the sizes reported to them, so a change to either entry's
// layout or to kInkPositions stops the build here.
static_assert(kIcStatusBytes == 288 && kIcStatusExBytes == 552);

// The record's fields are read and written one by one, so that what the caller keeps in the
// others (padding, pointers) is never touched.
template <typename T>
void WriteField(LPVOID record, std::size_t offset, const T& value)
{
    std::memcpy(static_cast<BYTE*>(record) + offset, &value, sizeof value);
}

template <typename Record>
Record ReadRecord(LPCVOID data)
{
    // Copying bytes means `data` needs no particular alignment. The result is a snapshot: later
    // WriteField calls change the caller's record but not this copy.
    Record record;
    std::memcpy(&record, data, sizeof record);
    return record;
}

// What both live queries do before their check: the printer's context, its resource module as the
// current one, the use lock and the model check. 0 lets the query go on; the model check's result
// is the caller's to judge.
int PrepareLiveQuery(InkQuery& query, int& model)
{
    // The order matters: Resolve finds the path LoadResources uses, and the lock has to be held
    // before CheckModel talks to the printer through the library. All of it stays in force as long
    // as the caller's `query` lives.
    if (const int resolved = query.Resolve(ContextFiles::DataFileRequired); resolved != kInkOk) return resolved;
    if (const int loaded = query.LoadResources(); loaded != kInkOk) return loaded;
    if (const int taken = query.TakeLibrary(); taken != kInkOk) return taken;
    // `model` is set only here, so it means something only when the result is kInkOk, and it can
    // still be negative then.
    model = query.CheckModel();
    return kInkOk;
}

void TraceIcStatus(TraceScope& trace, int position, const IcStatus& status)
{
    trace.Print(L"%d : IcStatus::szName = %s\n", position, status.szName);
    trace.Print(L"%d : IcStatus::dwColorCode = %#x\n", position, static_cast<unsigned>(status.dwColorCode));
    trace.Print(L"%d : IcStatus::byRemain = 0x%x\n", position, status.byRemain);
    trace.Print(L"%d : IcStatus::byCondition = 0x%x\n", position, status.byCondition);
    trace.Print(L"%d : IcStatus::byGenuine = 0x%x\n", position, status.byGenuine);
    trace.Print(L"%d : IcStatus::byCapacity = 0x%x\n", position, status.byCapacity);
}

void TraceIcStatusEx(TraceScope& trace, int position, const IcStatusEx& status)
{
    trace.Print(L"%d : IcStatusEx::byGenuine = 0x%x\n", position, status.byGenuine);
    trace.Print(L"%d : IcStatusEx::Logo = %s\n", position, status.Logo);
    trace.Print(L"%d : IcStatusEx::szName = %s\n", position, status.szName);
    trace.Print(L"%d : IcStatusEx::dwColorCode = %#x\n", position, static_cast<unsigned>(status.dwColorCode));
    trace.Print(L"%d : IcStatusEx::byYear = 0x%x\n", position, status.byYear);
    trace.Print(L"%d : IcStatusEx::byMonth = 0x%x\n", position, status.byMonth);
}

// The maintenance tanks as (value, 0) pairs, as many as the caller's buffer holds: the status
// record's tank bytes where it has them, 0xFF for the others.
void WriteMaintenancePairs(TraceScope& trace, const StatusBuff& buff, BYTE* pairs, DWORD bytes)
{
    // Two bytes make a pair, and an odd last byte is left alone: 5 bytes give 2 pairs.
    const DWORD count = bytes / 2;
    trace.Print(L"number of MaintenanceTank : %d\n", static_cast<int>(count));
    // The count comes from the status record and is limited to the array's size, so a larger count
    // cannot lead the loop past its end.
    const std::size_t known = std::min<std::size_t>(buff.bySecondInkCount, buff.bySecondInk.size());
    for (DWORD i = 0; i < count; ++i) {
        // With 2 known tanks and room for 3 pairs the bytes are tank 0, 0, tank 1, 0, 0xFF, 0.
        pairs[2 * i] = i < known ? buff.bySecondInk[i] : 0xFF;
        pairs[2 * i + 1] = 0;
    }
}

// A caller can learn the sizes in steps. A call with size 0 returns sizeof(InkStatus); a call with
// a record whose size fields are 0 returns 288 for the ink entries and two bytes per tank; a call
// with both buffers large enough gets the status. Each of these calls goes through the full
// preparation, model check included, so even a size question needs the printer to answer.
int InkStatus1(const std::wstring& printer, LPVOID lpData, LPDWORD lpdwData, TraceScope& trace)
{
    // Declared before the check and the name lookup, so it is destroyed after them and the lock
    // covers their whole life.
    InkQuery query(printer, trace);
    int model = 0;
    if (const int prepared = PrepareLiveQuery(query, model); prepared != kInkOk) return prepared;
    if (model < 0) return model;
    const std::wstring& datFile = query.Context().datFile;
    // The profile section is named after the model. A missing key gives 0, which asks for no tank
    // bytes, and the mask keeps the count within 0 to 255.
    const DWORD tanks =
        ::GetPrivateProfileIntW(query.Context().modelId.c_str(), L"MaintenanceTankNum", 0, datFile.c_str()) & 0xFF;

    if (!lpData || *lpdwData < sizeof(InkStatus)) {
        // Null with a sufficient size is a wrong argument; null with a smaller size is a question
        // about the size.
        if (*lpdwData >= sizeof(InkStatus)) return kInkNullArgument;
        // A record smaller than InkStatus has none of its size fields: only the size is written.
        *lpdwData = sizeof(InkStatus);
        return kInkTooSmall;
    }
    const InkStatus record = ReadRecord<InkStatus>(lpData);
    // Both sizes are tested before the check starts, so a short buffer costs no cartridge check.
    // Two tanks need a `cbMainte` of at least 4, even when `pMainte` is null.
    if (record.cbIcStatus < kIcStatusBytes || record.cbMainte < 2 * tanks) {
        *lpdwData = sizeof(InkStatus);
        // Both needed sizes are written, whichever was too small, so the caller can correct them
        // in one go.
        WriteField(lpData, offsetof(InkStatus, cbIcStatus), kIcStatusBytes);
        WriteField(lpData, offsetof(InkStatus, cbMainte), static_cast<DWORD>(2 * tanks));
        return kInkTooSmall;
    }

    ChipStatusCheck check;
    if (const int checked = check.CheckPrnStatus(printer, kCheckAllPositions); checked != kInkOk) {
        trace.Print(L"error ChipStatusCheck::CheckPrnStatus\n");
        return checked;
    }
    // Tested after the check, so a failing check is reported ahead of a missing entry buffer.
    if (!record.pIcStatus) return kInkNullArgument;
    const CPrinterStatus* status = check.Status();
    if (!status) return kCheckNoStatus;
    const StatusBuff& buff = status->Buff();

    // The entries are built here and copied out after the loop, so an exception while a name is
    // read leaves the caller's array untouched.
    IcStatus entries[kInkPositions];
    // Clears the padding as well, because whole structures are copied to the caller.
    std::memset(entries, 0, sizeof entries);
    const InkNameLookup names(printer);
    for (std::size_t p = 0; p < kInkPositions; ++p) {
        const InkPositionReport report = ReportInkPosition(buff, status->GetRealStatusNo(), p);
        IcStatus& entry = entries[p];
        entry.byRemain = report.remain;
        entry.byCondition = report.condition;
        entry.byCapacity = report.capacity;
        // The verdict combines the validity of the whole check with this position's own flag.
        entry.byGenuine = GenuineVerdict(check.Valid() != 0, check.Flags()[p]);
        entry.dwColorCode = ColourMaskOfCode(report.reportedCode);
        // A code without a colour mask leaves the name empty from the memset, and no lookup is
        // made.
        if (entry.dwColorCode != 0) CopyName(entry.szName, names.NameOf(report.reportedCode, static_cast<int>(p)));
        TraceIcStatus(trace, static_cast<int>(p), entry);
    }
    // The caller's buffer size, not the profile's tank count, decides how many pairs are written,
    // so a larger buffer is filled up with 0xFF pairs.
    if (record.pMainte && record.cbMainte != 0) {
        WriteMaintenancePairs(trace, buff, record.pMainte, record.cbMainte);
        // Reports the bytes really written, rounded down to whole pairs: 5 becomes 4.
        WriteField(lpData, offsetof(InkStatus, cbMainte), static_cast<DWORD>(record.cbMainte / 2 * 2));
    }
    WriteField(lpData, offsetof(InkStatus, bCheckValid), static_cast<BYTE>(check.Valid() != 0 ? 1 : 0));
    WriteField(lpData, offsetof(InkStatus, cbIcStatus), kIcStatusBytes);
    std::memcpy(record.pIcStatus, entries, sizeof entries);
    BYTE field1F[sizeof record.abyStatus1F];
    std::copy_n(buff.byField1F.begin(), sizeof field1F, field1F);
    // WriteField takes the array by reference, so its sizeof covers all the bytes and not just a
    // pointer.
    WriteField(lpData, offsetof(InkStatus, abyStatus1F), field1F);
    return kInkOk;
}

// Sizes are negotiated as in InkStatus1, with 552 bytes for the entries and no tank buffer. The
// chip check supplies verdict, logo, date and cartridge codes, while the colour comes from the
// printer status that the same check obtained.
int InkStatusEx1(const std::wstring& printer, LPVOID lpData, LPDWORD lpdwData, TraceScope& trace)
{
    InkQuery query(printer, trace);
    int model = 0;
    if (const int prepared = PrepareLiveQuery(query, model); prepared != kInkOk) return prepared;
    // InkStatus1 passes -1 on unchanged; here it becomes kInkOtherModel, which therefore also
    // covers a communication library that is not available. Other negative values are the
    // library's own and pass through.
    if (model == -1) return kInkOtherModel;
    if (model < 0) return model;

    if (!lpData || *lpdwData < sizeof(InkStatusEx)) {
        if (*lpdwData >= sizeof(InkStatusEx)) return kInkNullArgument;
        *lpdwData = sizeof(InkStatusEx);
        return kInkTooSmall;
    }
    // The snapshot supplies the entry buffer's size and address for the rest of the call.
    const InkStatusEx record = ReadRecord<InkStatusEx>(lpData);
    if (record.cbIcStatusEx < kIcStatusExBytes) {
        *lpdwData = sizeof(InkStatusEx);
        WriteField(lpData, offsetof(InkStatusEx, cbIcStatusEx), kIcStatusExBytes);
        return kInkTooSmall;
    }

    const std::wstring& datFile = query.Context().datFile;
    // The check takes the model profile's path, which is why PrepareLiveQuery demands a profile.
    ChipIIStatusCheck check(datFile);
    if (const int checked = check.CheckComInkStatus(printer, kCheckAllPositions, 0); checked != kInkOk) return checked;
    if (!record.pIcStatusEx) return kInkNullArgument;
    const CPrinterStatus* status = check.StatusCheck().Status();
    // The check can succeed without leaving a status object, and the colours below need one.
    if (!status) return kCheckNoStatus;

    IcStatusEx entries[kInkPositions];
    std::memset(entries, 0, sizeof entries);
    for (std::size_t p = 0; p < kInkPositions; ++p) {
        const ChipEntry& chip = check.Entries()[p];
        IcStatusEx& entry = entries[p];
        // Only flag 1 yields kNotGenuine; any other value counts as genuine.
        entry.byGenuine = check.Flags()[p] == 1 ? kNotGenuine : kGenuine;
        CopyName(entry.Logo, ToWide(ChipLogoText(chip.logo)));
        entry.byYear = chip.byYear;
        entry.byMonth = chip.byMonth;
        // Colour and name have different sources: the status reply's ink code gives the colour,
        // the chip's two codes give the name. Without a known colour the name stays empty, though
        // logo and date are still filled in.
        entry.dwColorCode = ColourMaskOfCode(status->Buff().wInkCode[p]);
        if (entry.dwColorCode != 0)
            CopyName(entry.szName, LookupCartridgeName(datFile, chip.wChipCode1, chip.wChipCode2));
        TraceIcStatusEx(trace, static_cast<int>(p), entry);
    }
    WriteField(lpData, offsetof(InkStatusEx, dwChecked), static_cast<DWORD>(check.CheckedCount()));
    WriteField(lpData, offsetof(InkStatusEx, cbIcStatusEx), kIcStatusExBytes);
    // Copied last, from a complete local array, as in InkStatus1.
    std::memcpy(record.pIcStatusEx, entries, sizeof entries);
    return kInkOk;
}

// The workers: every exit, also an unexpected one, ends with the exit line.
int GetInkStatus1(const std::wstring& printer, LPVOID lpData, LPDWORD lpdwData)
{
    TraceScope trace(L"GetInkStatus1");
    // The guard turns an exception into a result code, so control comes back here and the exit
    // line is traced.
    const int result = RunInkWorker([&] { return InkStatus1(printer, lpData, lpdwData, trace); });
    trace.Print(L"Exit  GetInkStatus1\n");
    return result;
}

int GetInkStatusEx1(const std::wstring& printer, LPVOID lpData, LPDWORD lpdwData)
{
    TraceScope trace(L"GetInkStatusEx1");
    const int result = RunInkWorker([&] { return InkStatusEx1(printer, lpData, lpdwData, trace); });
    trace.Print(L"Exit GetInkStatusEx1\n");
    return result;
}

} // namespace

extern "C" int WINAPI PrGetInkStatus(LPCWSTR FriendlyName, DWORD Level, LPDWORD lpdwSupportLevel, LPVOID lpData,
                                     LPDWORD lpdwData)
{
    // Converting FriendlyName to a std::wstring allocates and can throw. That happens inside
    // RunLevelExport's own guard, since the guard in GetInkStatus1 starts only after the
    // conversion.
    return RunLevelExport(L"PrGetInkStatus", FriendlyName, Level, lpdwSupportLevel, lpData, lpdwData,
                          [&] { return GetInkStatus1(FriendlyName, lpData, lpdwData); });
}

extern "C" int WINAPI PrGetInkStatusEx(LPCWSTR FriendlyName, DWORD Level, LPDWORD lpdwSupportLevel, LPVOID lpData,
                                       LPDWORD lpdwData)
{
    // `lpData` reaches the worker unchecked; InkStatusEx1 decides whether null is an error or a
    // size question.
    return RunLevelExport(L"PrGetInkStatusEx", FriendlyName, Level, lpdwSupportLevel, lpData, lpdwData,
                          [&] { return GetInkStatusEx1(FriendlyName, lpData, lpdwData); });
}
