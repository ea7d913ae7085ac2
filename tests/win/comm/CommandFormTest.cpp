// Which form a remote-mode command takes on which channel, and the byte strings the queues keep.
// No printer needed: the forms themselves are tested byte by byte with the command builders.
#include "comm/portable/CommandForm.h"
#include "comm/portable/CountedBytes.h"
#include "comm/portable/RemoteCommands.h"
#include "comm/portable/RjCommand.h"
#include "comm/portable/SnmpRequest.h"
#include "comm/portable/SubIdentifierEscape.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using vig::CommandBytes;
using vig::CommandForm;

// Checks how a command gets its form and what bytes that form gives. RjCommandForm and
// FixedCommandForm turn a channel and a print server type into a CommandForm, and the two Build
// functions turn that form into bytes, either bare or inside an SNMP packet. The form is a plain
// value between the two steps, so each step is tested alone. The last test covers CountedBytes,
// which keeps byte strings by count.
constexpr std::uint32_t kLocalChannel = 0x10000005;
constexpr std::uint32_t kOtherChannel = 0x10010003;

TEST(CommandForm, ChannelAndPrintServerTypeChooseTheForm)
{
    struct Case {
        std::uint32_t channel;
        int type;
        CommandForm rj;
        CommandForm fixed;
    };
    // A form other than Local needs the network channel, so type D4 on 0x10010003 or on 0 still
    // gives Local. The two columns differ in one row: without D4, the rj command becomes SnmpOlder
    // while a fixed command stays Local.
    const Case cases[] = {
        {vig::kNetworkChannel, vig::kPrintServerD4, CommandForm::SnmpD4, CommandForm::SnmpD4},
        {vig::kNetworkChannel, vig::kPrintServerWithoutD4, CommandForm::SnmpOlder, CommandForm::Local},
        {vig::kNetworkChannel, vig::kPrintServerUnknown, CommandForm::Local, CommandForm::Local},
        {vig::kNetworkChannel, 2, CommandForm::Local, CommandForm::Local},
        {kLocalChannel, vig::kPrintServerD4, CommandForm::Local, CommandForm::Local},
        {kLocalChannel, vig::kPrintServerWithoutD4, CommandForm::Local, CommandForm::Local},
        {kLocalChannel, vig::kPrintServerUnknown, CommandForm::Local, CommandForm::Local},
        {kOtherChannel, vig::kPrintServerD4, CommandForm::Local, CommandForm::Local},
        {0, vig::kPrintServerD4, CommandForm::Local, CommandForm::Local},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "channel " << std::hex << c.channel << std::dec << ", type " << c.type);
        EXPECT_EQ(vig::RjCommandForm(c.channel, c.type), c.rj);
        EXPECT_EQ(vig::FixedCommandForm(c.channel, c.type), c.fixed);
    }
}

TEST(CommandForm, RjIsBuiltInTheChosenForm)
{
    const vig::SnmpSettings settings;
    // 0x90 has its high bit set, so the name needs escaping just as the job id does; 'h' passes
    // unchanged.
    const std::uint8_t name[] = {'h', 0x90};
    EXPECT_EQ(vig::BuildRjCommandIn(CommandForm::Local, 0x8001, 1, name, settings),
              vig::BuildLocalRJcommand(0x8001, 1, name));
    EXPECT_EQ(vig::BuildRjCommandIn(CommandForm::SnmpD4, 0x8001, 1, name, settings),
              vig::BuildNetWkRJcommandMibD4(0x8001, 1, name, settings));

    // The older form: 2 + 2 + 1 + 1 unescaped, job id 01 81 00 00 00, name 68 81 10.
    const CommandBytes older = vig::BuildRjCommandIn(CommandForm::SnmpOlder, 0x8001, 1, name, settings);
    EXPECT_EQ(older, vig::BuildNetWkRJcommand(0x8001, 1, name, settings));
    // A byte of 0x80 or more becomes two base-128 digits: 0x80 turns into 81 00 and 0x90 into 81
    // 10. Twelve bytes grow to fourteen, yet the length stays 08 00, because it counts the eight
    // bytes behind it before escaping.
    const CommandBytes escaped = {0x72, 0x6A, 0x08, 0x00, 0x00, 0x01, 0x01, 0x81, 0x00, 0x00, 0x00, 0x68, 0x81, 0x10};
    ASSERT_EQ(older.size(), escaped.size() + 50);
    // The packet has 48 bytes before the command and 2 after it, which makes the 50 above.
    EXPECT_EQ(CommandBytes(older.begin() + 48, older.begin() + 48 + escaped.size()), escaped);
}

TEST(CommandForm, FixedCommandsAreWrappedOnlyInTheD4Form)
{
    const vig::SnmpSettings settings;
    const CommandBytes commands[] = {vig::StatusRequestCommand(), vig::InkInfoCommand(6), vig::ChipReplacementCommand()};
    for (const CommandBytes& command : commands) {
        EXPECT_EQ(vig::BuildFixedCommandIn(CommandForm::Local, command, settings), command);
        // SnmpOlder adds nothing to a fixed command, in line with FixedCommandForm giving Local
        // for that server type.
        EXPECT_EQ(vig::BuildFixedCommandIn(CommandForm::SnmpOlder, command, settings), command);
        const CommandBytes packet = vig::BuildFixedCommandIn(CommandForm::SnmpD4, command, settings);
        EXPECT_EQ(packet, vig::MakeSnmpPacket(vig::EscapeSubIdentifiers(command), settings));
        // No byte of these commands needs escaping: the command ends the object identifier as it is.
        ASSERT_EQ(packet.size(), command.size() + 47);
        // Here 45 bytes come first and 2 follow, so the command starts three bytes earlier than in
        // the older form.
        EXPECT_EQ(CommandBytes(packet.begin() + 45, packet.begin() + 45 + command.size()), command);
    }
    // Argument 7 has to end in an empty result, not in 47 bytes of packet around nothing.
    EXPECT_TRUE(vig::BuildFixedCommandIn(CommandForm::SnmpD4, vig::InkInfoCommand(7), settings).empty());
    EXPECT_TRUE(vig::BuildFixedCommandIn(CommandForm::Local, {}, settings).empty());
}

TEST(CountedBytes, KeepsAZeroByteAfterTheCount)
{
    // The third source has zeros at both ends; a length found by searching for a zero would be 0
    // instead of 3.
    const std::vector<std::vector<std::uint8_t>> sources = {{}, {0x41}, {0x00, 0xFF, 0x00}};
    for (const auto& source : sources) {
        const vig::CountedBytes bytes(source);
        ASSERT_EQ(bytes.Count(), source.size());
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.Bytes().begin(), bytes.Bytes().end()), source);
        ASSERT_NE(bytes.Data(), nullptr);
        // The added zero lies outside the count: for 00 FF 00 it is at index 3.
        EXPECT_EQ(bytes.Data()[bytes.Count()], 0);
    }
    const vig::CountedBytes none;
    EXPECT_TRUE(none.Empty());
    // A default-built object also points at a readable zero, so Data needs no null check.
    ASSERT_NE(none.Data(), nullptr);
    EXPECT_EQ(none.Data()[0], 0);
}

} // namespace
