#pragma once
// Printers that a test adds to the spooler and deletes again itself.

#include <string>

namespace vigtest {

// Adds a local printer of an installed driver on `port` (true also when it exists already).
bool AddPrinterForDriver(const std::wstring& name, const std::wstring& driver, const std::wstring& port);
bool DeletePrinterByName(const std::wstring& name);

} // namespace vigtest
