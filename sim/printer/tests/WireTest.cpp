/*
 * Tests the byte-level helpers of the wire protocol and the parser for endpoint addresses.
 * Encoding and decoding are checked against bytes written by hand, and the limits are tried from
 * both sides.
 */
#include "wire/SimWire.h"

#include <gtest/gtest.h>

namespace vigsim::wire {
namespace {

using V = std::vector<std::uint8_t>;

TEST(Wire, FrameCarriesCodeAndLength)
{
    const V payload{1, 2, 3};
    const V frame = EncodeFrame(static_cast<std::uint8_t>(Op::Open), payload);
    // Marker, version 1, code 3, then the length 3 as four bytes with the lowest first, then the
    // payload.
    EXPECT_EQ(frame, (V{'B', 'S', 1, 3, 3, 0, 0, 0, 1, 2, 3}));
    // The whole frame is passed, so bytes after the eight of the header must not disturb decoding.
    const std::optional<Header> header = DecodeHeader(frame);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->code, 3);
    EXPECT_EQ(header->length, 3u);
}

TEST(Wire, HeadersThatAreRefused)
{
    // Each entry breaks one rule. The length limit is inclusive: 00 00 01 00 is 65536 and passes
    // below, one more is refused.
    const V refused[] = {
        {'B', 'S', 1, 0, 0, 0, 0},                       // short
        {'X', 'S', 1, 0, 0, 0, 0, 0},                    // marker
        {'B', 'S', 2, 0, 0, 0, 0, 0},                    // version
        {'B', 'S', 1, 0, 0x01, 0x00, 0x01, 0x00},        // 64 KiB + 1
        {'B', 'S', 1, 0, 0xFF, 0xFF, 0xFF, 0xFF},        // 4 GiB
    };
    for (const V& bytes : refused) EXPECT_FALSE(DecodeHeader(bytes)) << bytes.size();
    EXPECT_TRUE(DecodeHeader(V{'B', 'S', 1, 0, 0x00, 0x00, 0x01, 0x00}));  // exactly 64 KiB
}

TEST(Wire, ReadLe32StaysInside)
{
    const V bytes{0x78, 0x56, 0x34, 0x12, 0xFF};
    EXPECT_EQ(ReadLe32(bytes, 0), 0x12345678u);
    // The last offset with four bytes left in a five-byte buffer. Offset 2 leaves three, and
    // offset 6 lies past the end, where size minus offset would wrap around.
    EXPECT_EQ(ReadLe32(bytes, 1), 0xFF123456u);
    EXPECT_FALSE(ReadLe32(bytes, 2));
    EXPECT_FALSE(ReadLe32(bytes, 6));
    EXPECT_FALSE(ReadLe32(V{}, 0));
}

TEST(Wire, KnownOps)
{
    EXPECT_FALSE(IsKnownOp(0));
    for (std::uint8_t code = 1; code <= 8; ++code) EXPECT_TRUE(IsKnownOp(code));
    EXPECT_FALSE(IsKnownOp(9));
}

} // namespace
} // namespace vigsim::wire

#include "wire/Endpoint.h"

namespace vigsim::wire {
namespace {

TEST(Endpoint, LoopbackAddressesOnly)
{
    EXPECT_EQ(ParseLoopbackEndpoint("127.0.0.1:9101"), (Endpoint{0x7F000001, 9101}));
    // Blanks and tabs around the text are ignored, and any address in 127.x.x.x will do.
    EXPECT_EQ(ParseLoopbackEndpoint("  127.1.2.3:65535\t"), (Endpoint{0x7F010203, 65535}));
    EXPECT_EQ(ParseLoopbackEndpoint("localhost:1"), (Endpoint{0x7F000001, 1}));
    // Covers ports out of range or with too many digits, wrong counts of address parts, parts
    // above 255, other networks and host names besides localhost.
    const char* const refused[] = {"",           "127.0.0.1",        "127.0.0.1:",       "127.0.0.1:0",
                                   "127.0.0.1:65536", "127.0.0.1:9101x", "10.0.0.1:9101",  "192.168.0.10:9101",
                                   "127.0.0:9101",    "127.0.0.1.1:9101", "127.0.0.256:9101", "127..0.1:9101",
                                   "printer:9101",    ":9101",           "127.0.0.1:-1",     "127.0.0.1:0009101"};
    for (const char* text : refused) EXPECT_FALSE(ParseLoopbackEndpoint(text)) << text;
    EXPECT_EQ(EndpointText(Endpoint{0x7F000001, 9101}), "127.0.0.1:9101");
}

} // namespace
} // namespace vigsim::wire
