#pragma once
// What the instance map tests share: fresh map names and a reading of a map's records from outside.

#include "portable/TraceSink.h"

#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace vigtest {

// A map name of its own for each call, so no test sees another's records.
std::wstring FreshMapName(const wchar_t* what);

// The used records of a named map as another process sees them: each key (upper case) with the number
// of records holding it; empty when the map cannot be opened.
std::map<std::wstring, int> RecordsByKey(const std::wstring& mapName);

// The 64-bit value of one slot (byte offset 1042, 1050 or 1058 of a record) in the first record of `key`
// (compared ignoring case); 0 when the map or the key is missing.
long long SlotValue(const std::wstring& mapName, const std::wstring& key, std::size_t slotOffset);

// Collects the trace lines given to it, without their line ends.
class RecordingSink final : public vig::TraceSink {
public:
    void Write(std::u16string_view line) override;
    std::vector<std::wstring> lines;
};

std::string Narrow(const std::wstring& text);

} // namespace vigtest
