#pragma once
// Ports of the spooler's "Local Port" monitor. It keeps any name as a port, which is how the
// package's network port (named after its address) comes to exist.

#include <string>

namespace vigsim {

bool PortExists(const std::wstring& name);
// True when the port was created, false when it was there already.
bool AddLocalPort(const std::wstring& name);
// True when the port was there and is gone.
bool RemoveLocalPort(const std::wstring& name);

} // namespace vigsim
