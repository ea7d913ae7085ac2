/*
 * Checks the binary status reply and the channel list byte for byte. Each table case alters a copy
 * of the idle status and gives the field area it should produce; the parameterised test puts the
 * fixed header and the length in front and compares the whole reply. Separate tests cover the
 * largest ink list and the channel encoding.
 */
#include "ByteText.h"

#include "model/StatusFields.h"
#include "reply/StatusReply.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>

namespace vigsim::printer {
namespace {

using test::Bytes;
using test::Concat;
using V = std::vector<std::uint8_t>;

const V kHeader = Bytes("@BDC ST2\r\n");

// A case's change is applied to IdleStatus(), so it sets only what differs from idle. The field
// area leaves out header and length, which the test adds.
struct BinaryCase {
    const char* name;
    std::function<void(StatusFields&)> change;
    V fieldArea;
};

// The four full inks of the reference model: cartridge code, colour code, level.
const V kFourInks{0x0F, 13, 3, 0x01, 0x00, 100, 0x03, 0x01, 100, 0x04, 0x02, 100, 0x05, 0x03, 100};

const BinaryCase kCases[] = {
    {"idle", [](StatusFields&) {}, Concat({{0x01, 1, 0x04}, kFourInks})},
    {"no state field", [](StatusFields& s) { s.printerState.reset(); }, kFourInks},
    {"error and warnings", [](StatusFields& s) {
         // Zero is a real state and still gets a field, unlike the reset state of the case before.
         s.printerState = 0;
         s.errorCode = 4;
         s.warnings = {0x10, 0x21};
     }, Concat({{0x01, 1, 0x00, 0x02, 1, 0x04, 0x04, 2, 0x10, 0x21}, kFourInks})},
    {"special levels", [](StatusFields& s) {
         // A special level puts a letter in the level byte; the entry keeps its size of 3.
         s.inks[0].level = kLevelNotAvailable;
         s.inks[1].level = kLevelReplace;
         s.inks[2].level = kLevelWrong;
         s.inks[3].level = kLevelUnrecognised;
     }, V{0x01, 1, 0x04, 0x0F, 13, 3, 0x01, 0x00, 'n', 0x03, 0x01, 'r', 0x04, 0x02, 'w', 0x05, 0x03, 'i'}},
    {"four-byte ink entries", [](StatusFields& s) {
         // The field length is 1 + 2 * 4 = 9, the 1 being the entry-size byte. The extra byte
         // follows the level, and a level of 0x96 (150) is sent unclamped.
         s.inks.resize(2);
         s.inkEntrySize = 4;
         s.inks[0].extra = 0xA0;
         s.inks[1].extra = 0xA1;
         s.inks[1].level = 0x96;
     }, V{0x01, 1, 0x04, 0x0F, 9, 4, 0x01, 0x00, 100, 0xA0, 0x03, 0x01, 0x96, 0xA1}},
    {"no inks", [](StatusFields& s) { s.inks.clear(); }, V{0x01, 1, 0x04}},
    {"cancel requested", [](StatusFields& s) {
         s.inks.clear();
         s.cancel = true;
     }, V{0x01, 1, 0x04, 0x13, 1, 0x81}},
    {"cancel not requested", [](StatusFields& s) {
         // False still sends field 0x13 with 0x00; the field is absent only when cancel is unset,
         // as in the idle case.
         s.inks.clear();
         s.cancel = false;
     }, V{0x01, 1, 0x04, 0x13, 1, 0x00}},
    {"raw fields in code order", [](StatusFields& s) {
         // Filled out of order on purpose: the reply must merge raw fields with the built ones
         // (0x0F, 0x13) by ascending code. An empty raw field is sent with length 0.
         s.inks.resize(1);
         s.rawFields[0x24] = {0x00, 0x00, 0x01, 0x02};
         s.rawFields[0x06] = {0x02};
         s.rawFields[0x19] = {0x01, 0x78, 0x56, 0x34, 0x12, 0xAB};
         s.rawFields[0x0E] = {0x3F};
         s.rawFields[0x1F] = {};
         s.cancel = true;
         s.rawFields[0x18] = {0x07};
     }, V{0x01, 1, 0x04, 0x06, 1, 0x02, 0x0E, 1, 0x3F, 0x0F, 4, 3, 0x01, 0x00, 100, 0x13, 1, 0x81, 0x18, 1, 0x07,
          0x19, 6, 0x01, 0x78, 0x56, 0x34, 0x12, 0xAB, 0x1F, 0, 0x24, 4, 0x00, 0x00, 0x01, 0x02}},
    {"maintenance tanks after the raw fields below them", [](StatusFields& s) {
         // The tanks go out as field 0x25, so they belong between raw fields 0x24 and 0x30.
         s.inks.clear();
         s.tanks = {10, 0x6E};
         s.rawFields[0x24] = {0x01, 0x02};
         s.rawFields[0x30] = {0x09};
     }, V{0x01, 1, 0x04, 0x24, 2, 0x01, 0x02, 0x25, 2, 10, 0x6E, 0x30, 1, 0x09}},
    {"nothing at all", [](StatusFields& s) {
         // With no fields the reply is still the header and a length of 00 00.
         s.printerState.reset();
         s.inks.clear();
     }, V{}},
};

class BinaryReplyTest : public testing::TestWithParam<BinaryCase> {};

TEST_P(BinaryReplyTest, EncodesHeaderLengthAndFields)
{
    StatusFields status = IdleStatus();
    GetParam().change(status);
    const V& area = GetParam().fieldArea;
    // The length is two bytes, low byte first: the idle area of 3 + 15 = 18 bytes gives 12 00.
    const V expected = Concat({kHeader, {static_cast<std::uint8_t>(area.size() & 0xFF), static_cast<std::uint8_t>(area.size() >> 8)}, area});
    EXPECT_EQ(EncodeBinaryReply(status), expected);
    EXPECT_EQ(EncodeStatusReply(status, ReplyFormat::Binary), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BinaryReplyTest, testing::ValuesIn(kCases), [](const auto& info) {
    std::string name = info.param.name;
    // GoogleTest accepts only letters, digits and underscores in test names, so spaces and hyphens
    // are replaced.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

TEST(BinaryReply, TwelveInksFitOneField)
{
    StatusFields status = IdleStatus();
    status.inks.assign(kMaxInks, *KnownInk("LM"));
    status.inkEntrySize = 4;
    const V reply = EncodeBinaryReply(status);
    // header 10, length 2, state field 3, ink field 2 + 1 + 12 * 4
    ASSERT_EQ(reply.size(), 10u + 2 + 3 + 2 + 1 + 48);
    // Index 15 is just past the header, length and state field; the ink field's length is 1 + 48 =
    // 49.
    EXPECT_EQ(reply[15], 0x0F);
    EXPECT_EQ(reply[16], 49);
}

TEST(ChannelList, EightBytesPerChannelLittleEndian)
{
    // Each of the two numbers takes four bytes, low byte first, so 0x10000005 becomes 05 00 00 10.
    // The reply format is not part of the encoding.
    const Channel channels[] = {{0x4, 0x4, ReplyFormat::Binary}, {0x10000005, 0x8007, ReplyFormat::Text}};
    EXPECT_EQ(EncodeChannelList(channels), (V{0x04, 0, 0, 0, 0x04, 0, 0, 0, 0x05, 0, 0, 0x10, 0x07, 0x80, 0, 0}));
    EXPECT_TRUE(EncodeChannelList({}).empty());
}

} // namespace
} // namespace vigsim::printer
