#pragma once
// Remote-mode commands carried in the object identifier of a GetRequest. Every command byte is one
// sub-identifier (so bytes of 0x80 and more arrive as 0x81, byte - 0x80). Two forms, E being the
// maker's enterprise number:
//   D4 form     1.3.6.1.4.1.E.1.2.2.44.1.1.2.1 . command bytes               (any command)
//   older form  1.3.6.1.4.1.E.1.2.2.40.1.1.2 . 3+n . 8 . 0 . n . command bytes   ("rj" only, n bytes)

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vigsim::printer::snmp {

enum class OidForm { D4, Older };

// The command bytes when the sub-identifiers are a command of that form; nullopt (with why set)
// otherwise.
std::optional<std::vector<std::uint8_t>> CommandFromOid(std::span<const std::uint32_t> subIdentifiers,
                                                        std::uint32_t enterprise, OidForm form, std::string& why);

const char* OidFormName(OidForm form);

} // namespace vigsim::printer::snmp
