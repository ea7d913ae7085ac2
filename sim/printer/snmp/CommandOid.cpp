/*
 * Recovers a remote-mode command from the sub-identifiers of a requested object. CommandFromOid
 * strips the prefix in stages, enterprise first and then the branch of the chosen form, and Bytes
 * turns what is left into command bytes. Each refusal leaves its reason in why for the caller.
 */
#include "CommandOid.h"

#include <algorithm>
#include <array>

namespace vigsim::printer::snmp {
namespace {

constexpr std::array<std::uint32_t, 6> kEnterprises{1, 3, 6, 1, 4, 1};
constexpr std::array<std::uint32_t, 8> kD4Branch{1, 2, 2, 44, 1, 1, 2, 1};
constexpr std::array<std::uint32_t, 7> kOlderBranch{1, 2, 2, 40, 1, 1, 2};
constexpr std::size_t kOlderHeader = 4;  // 3 + n, 8, 0, n

bool StartsWith(std::span<const std::uint32_t> values, std::span<const std::uint32_t> prefix)
{
    return values.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), values.begin());
}

std::optional<std::vector<std::uint8_t>> Bytes(std::span<const std::uint32_t> values, std::string& why)
{
    // An OID that ends at the prefix is refused, not taken as an empty command.
    if (values.empty()) {
        why = "no command after the prefix";
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    for (const std::uint32_t value : values) {
        if (value > 0xFF) {
            why = "a command sub-identifier above 255";
            return std::nullopt;
        }
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}

std::optional<std::vector<std::uint8_t>> Fail(std::string& why, const char* reason)
{
    why = reason;
    return std::nullopt;
}

} // namespace

std::optional<std::vector<std::uint8_t>> CommandFromOid(std::span<const std::uint32_t> subIdentifiers,
                                                        std::uint32_t enterprise, OidForm form, std::string& why)
{
    std::span<const std::uint32_t> rest = subIdentifiers;
    // The order matters: the prefix and size tests must pass before the enterprise number is
    // indexed.
    if (!StartsWith(rest, kEnterprises) || rest.size() == kEnterprises.size() || rest[kEnterprises.size()] != enterprise)
        return Fail(why, "not the maker's enterprise branch");
    rest = rest.subspan(kEnterprises.size() + 1);
    if (form == OidForm::D4) {
        if (!StartsWith(rest, kD4Branch)) return Fail(why, "not the D4 command object");
        return Bytes(rest.subspan(kD4Branch.size()), why);
    }
    if (!StartsWith(rest, kOlderBranch)) return Fail(why, "not the older command object");
    rest = rest.subspan(kOlderBranch.size());
    // Guarantees at least one command byte and keeps the subtraction below from wrapping.
    if (rest.size() <= kOlderHeader) return Fail(why, "no command after the older form's header");
    const std::size_t n = rest.size() - kOlderHeader;
    // The header states the length twice. A 12-byte command needs 15, 8, 0, 12 before it.
    if (rest[0] != 3 + n || rest[1] != 8 || rest[2] != 0 || rest[3] != n)
        return Fail(why, "the older form's header does not match its command");
    std::optional<std::vector<std::uint8_t>> command = Bytes(rest.subspan(kOlderHeader), why);
    // The size test comes first so that a one-byte command is refused without reading its second
    // byte. If Bytes failed, its own reason stays in why.
    if (command && (command->size() < 2 || (*command)[0] != 'r' || (*command)[1] != 'j'))
        return Fail(why, "the older form carries only rj");
    return command;
}

const char* OidFormName(OidForm form) { return form == OidForm::D4 ? "D4" : "older"; }

} // namespace vigsim::printer::snmp
