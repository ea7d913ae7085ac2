#pragma once
// "show": the local printers with their drivers' files, and the drivers of both environments.

namespace vigsim {

void ShowPrinters();

} // namespace vigsim
