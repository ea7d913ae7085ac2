#pragma once
// Whether the progress interface of a job is reached on the print server rather than loaded here:
// a shared printer ("\\server\printer") whose job was spooled as EMF is rendered on the server,
// unless this system despools EMF itself.

#include <string>
#include <string_view>

namespace vig {

struct RemoteInterfaceFacts {
    std::u16string_view printerName;
    bool emfJob = false;           // the start job's data type begins with "NT EMF"
    unsigned osMajorVersion = 0;
    bool emfDespooling = false;    // the printer's EMFDespoolingSetting is non-zero
};

// The server's name when the interface is remote, else empty.
std::u16string RemoteInterfaceServer(const RemoteInterfaceFacts& facts);

} // namespace vig
