/*
 * Reads an instance map from outside through a read-only view of its own, without using the map
 * class, so the tests can check what is really stored. RecordsByKey and SlotValue both go through
 * VisitRecords, which walks the records and hands over each used one with its key in upper case.
 * No lock is taken, so the results are steady only while nobody writes to the map.
 */
#include "InstanceMapTestSupport.h"

#include "win/Handles.h"

#include <cwctype>

#include <functional>

namespace vigtest {

// The process id keeps parallel runs apart and the counter the calls within one: "claims" gives
// VigTestMap_claims_4321_1 in process 4321.
std::wstring FreshMapName(const wchar_t* what)
{
    static int counter = 0;
    return std::wstring(L"VigTestMap_") + what + L"_" + std::to_wstring(::GetCurrentProcessId()) + L"_" +
           std::to_wstring(++counter);
}

namespace {

// The 520 key units fill bytes 0 to 1039; the three 8-byte slots start at 1042 and end at 1066,
// the record size.
constexpr std::size_t kRecords = 500, kRecordSize = 1066, kKeyUnits = 520;

// Calls `visit`(upper-case key, record bytes) for each used record, read as another process reads it.
void VisitRecords(const std::wstring& mapName, const std::function<void(const std::wstring&, const unsigned char*)>& visit)
{
    const vig::UniqueHandle mapping(::OpenFileMappingW(FILE_MAP_READ, FALSE, mapName.c_str()));
    if (!mapping) return;
    const vig::UniqueMappedView view(::MapViewOfFile(mapping.Get(), FILE_MAP_READ, 0, 0, kRecords * kRecordSize));
    if (!view) return;
    const auto* bytes = static_cast<const unsigned char*>(view.Get());
    for (std::size_t r = 0; r < kRecords; ++r) {
        const unsigned char* record = bytes + r * kRecordSize;
        const auto first = static_cast<wchar_t>(record[0] | (record[1] << 8));
        // A first unit of 255 ends the list, while 0 marks a free record with used ones possibly
        // behind it.
        if (first == 255) break;
        if (first == 0) continue;
        std::wstring key;
        for (std::size_t i = 0; i < kKeyUnits; ++i) {
            const auto unit = static_cast<wchar_t>(record[2 * i] | (record[2 * i + 1] << 8));
            if (unit == 0) break;
            key.push_back(static_cast<wchar_t>(std::towupper(unit)));
        }
        visit(key, record);
    }
}

} // namespace

std::map<std::wstring, int> RecordsByKey(const std::wstring& mapName)
{
    std::map<std::wstring, int> keys;
    VisitRecords(mapName, [&](const std::wstring& key, const unsigned char*) { ++keys[key]; });
    return keys;
}

long long SlotValue(const std::wstring& mapName, const std::wstring& key, std::size_t slotOffset)
{
    std::wstring wanted;
    for (wchar_t c : key) wanted.push_back(static_cast<wchar_t>(std::towupper(c)));
    long long value = 0;
    bool found = false;
    VisitRecords(mapName, [&](const std::wstring& recordKey, const unsigned char* record) {
        // The last slot just fits: 1058 + 8 = 1066.
        if (found || recordKey != wanted || slotOffset + 8 > kRecordSize) return;
        found = true;
        unsigned long long bits = 0;
        // Lowest byte first in the map, so the loop starts at the highest.
        for (int i = 7; i >= 0; --i) bits = (bits << 8) | record[slotOffset + static_cast<std::size_t>(i)];
        value = static_cast<long long>(bits);
    });
    return value;
}

void RecordingSink::Write(std::u16string_view line)
{
    if (!line.empty() && line.back() == u'\n') line.remove_suffix(1);
    lines.emplace_back(line.begin(), line.end());
}

std::string Narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

} // namespace vigtest
