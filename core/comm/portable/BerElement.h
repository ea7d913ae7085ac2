#pragma once
// Reads one BER element (tag, length, content) from bytes received from a printer.
//
// Only what an SNMP reply needs is accepted, and anything else is refused rather than guessed at:
// one-byte tags (a tag whose low five bits are all set, which continues into more tag bytes, is
// refused); the short length form (0 to 0x7F) and the long form with one or two length bytes
// (81 nn, 82 nn nn; not necessarily minimal). The indefinite form (80) and longer long forms
// (83 and above) are refused: no reply this system takes comes near 64 KiB.

#include <cstddef>
#include <cstdint>
#include <span>

namespace vig {

struct BerElement {
    std::uint8_t tag = 0;
    // Points into the source.
    std::span<const std::uint8_t> content;
};

// Reads the element at `pos` and moves `pos` past it. False, leaving `pos` and `element` as they
// were, when the element is refused or its content does not end inside `source`.
bool ReadBerElement(std::span<const std::uint8_t> source, std::size_t& pos, BerElement& element);

} // namespace vig
