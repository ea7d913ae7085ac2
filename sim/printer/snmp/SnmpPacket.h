#pragma once
// SNMPv1 GetRequests as the monitor sends them, and the GetResponses that answer them:
//   SEQUENCE { INTEGER version 0, OCTET STRING community,
//              PDU { INTEGER request id, INTEGER error status, INTEGER error index,
//                    SEQUENCE { SEQUENCE { OBJECT IDENTIFIER, value } } } }

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vigsim::printer::snmp {

inline constexpr std::uint8_t kNoSuchName = 2;
inline constexpr std::uint8_t kGenErr = 5;

struct GetRequest {
    std::vector<std::uint8_t> community;
    std::vector<std::uint8_t> requestId;  // the INTEGER's contents, echoed as they came
    std::vector<std::uint8_t> oid;        // the OBJECT IDENTIFIER's contents, echoed as they came
    std::vector<std::uint32_t> subIdentifiers;
};

// nullopt (with why set) for anything but one well-formed GetRequest of version 0 with exactly one
// binding whose value is NULL, filling the datagram exactly.
std::optional<GetRequest> DecodeGetRequest(std::span<const std::uint8_t> datagram, std::string& why);

// The GetResponse to request: its community, request id and OID; value nullopt sends NULL.
std::vector<std::uint8_t> EncodeGetResponse(const GetRequest& request, std::uint8_t errorStatus,
                                            std::uint8_t errorIndex,
                                            std::optional<std::span<const std::uint8_t>> value);

} // namespace vigsim::printer::snmp
