#pragma once
// The communication library's size protocol, the one way this library reads an answer of unknown
// size from it: a first call without a buffer answers the size it needs; a zeroed buffer one byte
// larger is allocated and a second call fills it. What the caller makes of each call's result
// (and the trace lines around them) stays with the caller.
//
// The library is as hostile as any other source: a size above the caller's cap is refused before
// anything is allocated, and the answer's length is what the library reports through the size
// after the second call, never more than it asked for at first. The library is told the whole
// buffer; what it wrote past the answer's length is zeroed again, so a zero byte always follows
// the answer and ends it when it is read as text.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <string_view>
#include <vector>

namespace vig {

// Caps on the size the library may ask for, by what is asked.
// Status replies, device IDs and channel lists: a few hundred bytes.
inline constexpr std::uint32_t kMaxAnswerBytes = 1u << 20;
// Replies to remote-mode commands: on the network channel a reply is one UDP datagram, which
// cannot be larger than this; local replies are shorter still.
inline constexpr std::uint32_t kMaxCommandReplyBytes = 0x10000;

// Whether a buffer for an answer of `asked` bytes (and the zero after it) may be allocated.
bool SizeBelievable(std::uint32_t asked, std::uint32_t cap) noexcept;
// The answer's length after the second call: the size the library reported then, never more than
// the size it asked for before.
std::uint32_t BelievedLength(std::uint32_t asked, std::uint32_t reported) noexcept;

// An answer read as text: up to its first zero byte, and never beyond the answer.
std::string_view TextOfAnswer(std::span<const std::uint8_t> answer) noexcept;

// How the second call went.
enum class SizeStep {
    Fetched,  // made; Result() and Answer() hold what it gave
    Refused,  // not made: the size asked for is above the cap
    NoMemory, // not made: the buffer could not be allocated
};

// Size: the library's size type (an unsigned 32-bit number, DWORD on Windows). A call is
// int(std::uint8_t* buffer, Size* size): the library's function with everything else bound.
template <typename Size>
class SizeProtocol {
    static_assert(sizeof(Size) == 4 && static_cast<Size>(-1) > 0, "the library's sizes are unsigned 32-bit");

public:
    explicit SizeProtocol(std::uint32_t cap) noexcept : m_dwCap(cap) {}

    // The first call, without a buffer; its result.
    template <typename Call>
    int AskSize(Call&& call)
    {
        Size size = 0;
        m_iFirst = call(nullptr, &size);
        m_dwAsked = static_cast<std::uint32_t>(size);
        return m_iFirst;
    }
    int First() const noexcept { return m_iFirst; }
    std::uint32_t Asked() const noexcept { return m_dwAsked; }
    bool Believable() const noexcept { return SizeBelievable(m_dwAsked, m_dwCap); }
    // The bytes of the buffer that the second call needs.
    std::size_t BufferBytes() const noexcept { return static_cast<std::size_t>(m_dwAsked) + 1; }

    // The second call, into a buffer of this object's own.
    template <typename Call>
    SizeStep Fetch(Call&& call)
    {
        if (!Believable()) return SizeStep::Refused;
        try {
            m_Own.assign(BufferBytes(), 0);
        } catch (const std::bad_alloc&) {
            return SizeStep::NoMemory;
        }
        return FetchInto(call, m_Own.data());
    }

    // The second call, into the caller's buffer of BufferBytes() bytes: for an answer that is to
    // belong to someone else.
    template <typename Call>
    SizeStep FetchInto(Call&& call, std::uint8_t* buffer)
    {
        if (!Believable()) return SizeStep::Refused;
        m_pBuffer = buffer;
        Size size = static_cast<Size>(BufferBytes());
        m_iResult = call(buffer, &size);
        m_dwLength = BelievedLength(m_dwAsked, static_cast<std::uint32_t>(size));
        // Whatever the library wrote past the believed length is not part of the answer.
        std::fill(buffer + m_dwLength, buffer + BufferBytes(), std::uint8_t{0});
        return SizeStep::Fetched;
    }

    // The second call's result.
    int Result() const noexcept { return m_iResult; }
    std::uint32_t Length() const noexcept { return m_dwLength; }
    // Length() bytes, followed by at least one zero byte.
    std::span<const std::uint8_t> Answer() const noexcept { return {m_pBuffer, m_pBuffer ? m_dwLength : 0}; }

private:
    std::uint32_t m_dwCap;
    int m_iFirst = 0;
    std::uint32_t m_dwAsked = 0;
    int m_iResult = 0;
    std::uint32_t m_dwLength = 0;
    std::vector<std::uint8_t> m_Own;
    const std::uint8_t* m_pBuffer = nullptr;
};

} // namespace vig
