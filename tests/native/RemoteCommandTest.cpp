/*
 * Compares printer commands, and the SNMP requests that carry them, with expected bytes written
 * out as hex. A command is two letters, a 16-bit little-endian length and a payload; the SNMP
 * builders place it at the end of an object identifier, where job-id and name bytes from 0x80 up
 * must be split in two. The tests follow that path from plain commands through escaping to whole
 * packets. A builder refuses input it cannot encode by returning an empty vector.
 */
#include "HexBytes.h"

#include "comm/portable/RemoteCommands.h"
#include "comm/portable/RjCommand.h"
#include "comm/portable/SnmpRequest.h"
#include "comm/portable/SnmpSettings.h"
#include "comm/portable/SubIdentifierEscape.h"

#include <gtest/gtest.h>

#include <string>

using vigtest::Bytes;
using vigtest::Hex;
using vigtest::Join;

namespace {

Bytes Text(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Community "public" (70 75 62 6C 69 63) and enterprise number 4660 (A4 34).
const vig::SnmpSettings kDefaults{};

} // namespace

TEST(RemoteCommands, FixedCommandBytes)
{
    EXPECT_EQ(vig::StatusRequestCommand(), Hex("73 74 01 00 01"));
    // The status window's buttons.
    EXPECT_EQ(vig::SwitchCommand('p', 'j'), Hex("70 6A 01 00 01"));
    EXPECT_EQ(vig::SwitchCommand('r', 's'), Hex("72 73 01 00 01"));
    EXPECT_EQ(vig::SwitchCommand('p', 'e'), Hex("70 65 01 00 01"));
    EXPECT_EQ(vig::ChipReplacementCommand(), Hex("65 78 06 00 00 00 00 00 19 00"));
    for (int slot = 1; slot <= 6; ++slot) {
        Bytes expected = Hex("69 69 02 00 01");
        expected.push_back(static_cast<std::uint8_t>(slot));
        EXPECT_EQ(vig::InkInfoCommand(slot), expected) << "slot " << slot;
    }
    // The range has to be checked on the int: cut to a byte, 256 would become 0 and -1 would
    // become FF.
    for (int slot : {-1, 0, 7, 256}) EXPECT_TRUE(vig::InkInfoCommand(slot).empty()) << "slot " << slot;
}

TEST(SubIdentifierEscape, BytesFromTheTopBitUpTakeTwoBytes)
{
    // An identifier byte carries seven bits and its top bit means that more follow, so C3 becomes
    // 81 43: 1 * 128 + 0x43 = 0xC3. 7F is the last value that stays one byte.
    EXPECT_EQ(vig::EscapeSubIdentifiers(Hex("00 01 7F 80 81 C3 FF 41")), Hex("00 01 7F 81 00 81 01 81 43 81 7F 41"));
    EXPECT_TRUE(vig::EscapeSubIdentifiers({}).empty());
    // The fixed commands need no escaping.
    for (const Bytes& command : {vig::StatusRequestCommand(), vig::InkInfoCommand(6), vig::ChipReplacementCommand()})
        EXPECT_EQ(vig::EscapeSubIdentifiers(command), command);
}

TEST(RjCommand, LocalAndEscapedForms)
{
    struct Case {
        std::uint32_t jobId;
        std::uint8_t type;
        Bytes name;
        Bytes local;
        Bytes escaped;
    };
    // The length is 6 plus the name: a zero byte, the type, four job-id bytes with the lowest
    // first, then the name. It counts the unescaped bytes, so job id 0x8001 keeps 06 00 even
    // though its 80 is sent as 81 00.
    const Case cases[] = {
        {0, 0, {}, Hex("72 6A 06 00 00 00 00 00 00 00"), Hex("72 6A 06 00 00 00 00 00 00 00")},
        {0x12345678, 2, Text("ab"), Hex("72 6A 08 00 00 02 78 56 34 12 61 62"),
         Hex("72 6A 08 00 00 02 78 56 34 12 61 62")},
        {0x8001, 1, {}, Hex("72 6A 06 00 00 01 01 80 00 00"), Hex("72 6A 06 00 00 01 01 81 00 00 00")},
        {0xFFFFFFFF, 1, Hex("80 7F FF"), Hex("72 6A 09 00 00 01 FF FF FF FF 80 7F FF"),
         Hex("72 6A 09 00 00 01 81 7F 81 7F 81 7F 81 7F 81 00 7F 81 7F")},
        // The type byte is carried as it is, even from 0x80 up.
        {7, 0x85, Text("x"), Hex("72 6A 07 00 00 85 07 00 00 00 78"), Hex("72 6A 07 00 00 85 07 00 00 00 78")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(vig::BuildLocalRJcommand(c.jobId, c.type, c.name), c.local);
        EXPECT_EQ(vig::BuildEscapedRJcommand(c.jobId, c.type, c.name), c.escaped);
    }
}

TEST(RjCommand, SixteenBitLengthField)
{
    // 250 + 6 = 0x100 needs the high length byte; the length bytes themselves are never escaped.
    const Bytes name(250, 0x41);
    const Bytes local = vig::BuildLocalRJcommand(1, 0, name);
    ASSERT_EQ(local.size(), 260u);
    EXPECT_EQ(Bytes(local.begin(), local.begin() + 4), Hex("72 6A 00 01"));
    // Job id 1 and the 0x41 name hold nothing from 0x80 up, so both forms must agree.
    EXPECT_EQ(vig::BuildEscapedRJcommand(1, 0, name), local);

    // The name limit comes from the length field: FF FF less the six fixed bytes leaves 65529.
    const Bytes longest(vig::kMaxRjJobNameBytes, 0x20);
    const Bytes full = vig::BuildLocalRJcommand(1, 0, longest);
    ASSERT_EQ(full.size(), vig::kMaxRjJobNameBytes + 10);
    EXPECT_EQ(Bytes(full.begin(), full.begin() + 4), Hex("72 6A FF FF"));

    // One more byte would carry the 16-bit length past FF FF to 00 00, so both forms refuse the
    // name instead of cutting it.
    const Bytes tooLong(vig::kMaxRjJobNameBytes + 1, 0x20);
    EXPECT_TRUE(vig::BuildLocalRJcommand(1, 0, tooLong).empty());
    EXPECT_TRUE(vig::BuildEscapedRJcommand(1, 0, tooLong).empty());
}

TEST(SnmpSettings, DefaultsAndEnterpriseBytes)
{
    EXPECT_EQ(Bytes(kDefaults.community.begin(), kDefaults.community.end()), Text("public"));
    EXPECT_EQ(kDefaults.enterpriseNumber, vig::kDefaultEnterpriseNumber);

    // The number must take exactly two base-128 bytes, which means 128 to 16383. 4660 is 36 * 128
    // + 52, giving 0x80 + 36 = A4 and 52 = 34.
    struct Case {
        std::uint32_t number;
        bool fits;
        std::uint8_t e1;
        std::uint8_t e2;
    };
    const Case cases[] = {
        {0, false, 0, 0},        {127, false, 0, 0},      {128, true, 0x81, 0x00}, {4660, true, 0xA4, 0x34},
        {16383, true, 0xFF, 0x7F}, {16384, false, 0, 0}, {0xFFFFFFFF, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "number " << c.number);
        std::uint8_t e1 = 0;
        std::uint8_t e2 = 0;
        EXPECT_EQ(vig::EnterpriseSubIdentifiers(c.number, e1, e2), c.fits);
        if (c.fits) {
            EXPECT_EQ(e1, c.e1);
            EXPECT_EQ(e2, c.e2);
        }
    }
}

TEST(SnmpRequest, D4FormOfEachCommand)
{
    struct Case {
        const char* name;
        Bytes suffix;
        Bytes expected;
    };
    const Bytes header = Hex("02 01 00 04 06 70 75 62 6C 69 63");
    const Bytes ids = Hex("02 01 01 02 01 00 02 01 00");
    const Bytes oid = Hex("2B 06 01 04 01 A4 34 01 02 02 2C 01 01 02 01");
    // Lengths nest, so a longer command raises five of them together. For the five-byte status
    // command the identifier is 15 + 5 = 0x14, the binding 2 + 20 + 2 = 0x18, the list 0x1A, the
    // PDU 9 + 2 + 26 = 0x25 and the message 11 + 2 + 37 = 0x32. The closing 05 00 is the null
    // value of a request.
    const Case cases[] = {
        {"st", vig::StatusRequestCommand(),
         Join({Hex("30 32"), header, Hex("A0 25"), ids, Hex("30 1A 30 18 06 14"), oid, Hex("73 74 01 00 01 05 00")})},
        {"ii 3", vig::InkInfoCommand(3),
         Join({Hex("30 33"), header, Hex("A0 26"), ids, Hex("30 1B 30 19 06 15"), oid,
               Hex("69 69 02 00 01 03 05 00")})},
        {"ex", vig::ChipReplacementCommand(),
         Join({Hex("30 37"), header, Hex("A0 2A"), ids, Hex("30 1F 30 1D 06 19"), oid,
               Hex("65 78 06 00 00 00 00 00 19 00 05 00")})},
        {"empty", {}, Join({Hex("30 2D"), header, Hex("A0 20"), ids, Hex("30 15 30 13 06 0F"), oid, Hex("05 00")})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes packet = vig::MakeSnmpPacket(c.suffix, kDefaults);
        EXPECT_EQ(packet, c.expected);
        EXPECT_EQ(packet.size(), c.suffix.size() + 47);
    }
}

TEST(SnmpRequest, SettingsGoIntoThePacket)
{
    vig::SnmpSettings settings;
    settings.community = {'s', 'e', 'c', 'r', 'e', 't'};
    // The highest number that fits becomes FF 7F. The community has six letters like the default,
    // so the length bytes stay those of the default status packet.
    settings.enterpriseNumber = 16383;
    const Bytes expected = Join({Hex("30 32 02 01 00 04 06 73 65 63 72 65 74 A0 25"), Hex("02 01 01 02 01 00 02 01 00"),
                                 Hex("30 1A 30 18 06 14 2B 06 01 04 01 FF 7F 01 02 02 2C 01 01 02 01"),
                                 Hex("73 74 01 00 01 05 00")});
    EXPECT_EQ(vig::MakeSnmpPacket(vig::StatusRequestCommand(), settings), expected);

    for (std::uint32_t number : {0u, 127u, 16384u}) {
        settings.enterpriseNumber = number;
        EXPECT_TRUE(vig::MakeSnmpPacket(vig::StatusRequestCommand(), settings).empty()) << number;
        EXPECT_TRUE(vig::BuildNetWkRJcommand(1, 0, {}, settings).empty()) << number;
        EXPECT_TRUE(vig::BuildNetWkRJcommandMibD4(1, 0, {}, settings).empty()) << number;
    }
}

TEST(SnmpRequest, OlderFormRjEscapesTheJobId)
{
    // Job id 0x8001: the job-id bytes are 01, 81 00, 00, 00; plain length 12, escaped 13.
    const Bytes expected = Join({Hex("30 3D 02 01 00 04 06 70 75 62 6C 69 63 A0 30"), Hex("02 01 01 02 01 00 02 01 00"),
                                 Hex("30 25 30 23 06 1F 2B 06 01 04 01 A4 34 01 02 02 28 01 01 02"),
                                 Hex("0F 08 00 0C"), Hex("72 6A 08 00 00 01 01 81 00 00 00 41 42"), Hex("05 00")});
    // The 50 bytes around the escaped command are three more than in the D4 form: 18 identifier
    // bytes come before the command here, against 15. The last of them, 0C, is the plain length
    // 12.
    const Bytes packet = vig::BuildNetWkRJcommand(0x8001, 1, Text("AB"), kDefaults);
    EXPECT_EQ(packet, expected);
    EXPECT_EQ(packet.size(), 13u + 50);
}

TEST(SnmpRequest, D4FormRj)
{
    const Bytes expected = Join({Hex("30 3A 02 01 00 04 06 70 75 62 6C 69 63 A0 2D"), Hex("02 01 01 02 01 00 02 01 00"),
                                 Hex("30 22 30 20 06 1C 2B 06 01 04 01 A4 34 01 02 02 2C 01 01 02 01"),
                                 Hex("72 6A 08 00 00 01 01 81 00 00 00 41 42"), Hex("05 00")});
    EXPECT_EQ(vig::BuildNetWkRJcommandMibD4(0x8001, 1, Text("AB"), kDefaults), expected);
}

// Every length byte stays at 0x7F or less; a command that would need more is refused.
TEST(SnmpRequest, CommandsTooLongForOneLengthByteAreRefused)
{
    // The limit follows from the outer length: 0x7F, plus 2 for tag and length, less 47 leaves 82
    // command bytes with these settings.
    const Bytes longest = vig::MakeSnmpPacket(Bytes(vig::kMaxD4SuffixBytes, 0x41), kDefaults);
    ASSERT_EQ(longest.size(), vig::kMaxD4SuffixBytes + 47);
    EXPECT_EQ(longest[1], 0x7F);
    EXPECT_TRUE(vig::MakeSnmpPacket(Bytes(vig::kMaxD4SuffixBytes + 1, 0x41), kDefaults).empty());

    struct Case {
        Bytes name;
        bool olderFits;
        bool d4Fits;
    };
    // i is the escaped command length, 10 plus the name, where a C1 counts twice. The older form
    // fits up to 127 + 2 - 50 = 79 and the D4 form up to 82, so i = 80 to 82 separates them.
    const Case cases[] = {
        {Bytes(69, 0x41), true, true},   // i = 79
        {Bytes(70, 0x41), false, true},  // i = 80
        {Bytes(72, 0x41), false, true},  // i = 82
        {Bytes(73, 0x41), false, false}, // i = 83
        {Bytes(34, 0xC1), true, true},   // i = 10 + 68 escaped
        {Bytes(35, 0xC1), false, true},  // i = 10 + 70 escaped
        {Bytes(37, 0xC1), false, false}, // i = 10 + 74 escaped
        {Bytes(300, 0x41), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        // No byte of this job id reaches 0x80, so it takes four bytes and the name alone decides.
        const Bytes older = vig::BuildNetWkRJcommand(0x01020304, 0, c.name, kDefaults);
        EXPECT_EQ(!older.empty(), c.olderFits);
        if (!older.empty()) {
            EXPECT_LE(older[1], 0x7F);
            EXPECT_EQ(older.size(), older[1] + 2u);
        }
        const Bytes d4 = vig::BuildNetWkRJcommandMibD4(0x01020304, 0, c.name, kDefaults);
        EXPECT_EQ(!d4.empty(), c.d4Fits);
        if (!d4.empty()) EXPECT_EQ(d4.size(), d4[1] + 2u);
    }
    // A job id needing escapes takes room too: 69 name bytes plus one escaped job-id byte is i = 80.
    EXPECT_TRUE(vig::BuildNetWkRJcommand(0x80, 0, Bytes(69, 0x41), kDefaults).empty());
    // 7F is the highest byte that needs no escape, so the same name fits again at i = 79.
    EXPECT_FALSE(vig::BuildNetWkRJcommand(0x7F, 0, Bytes(69, 0x41), kDefaults).empty());
}
