// Choosing, opening and closing a printer's channel, and the calls on an open channel.
#include "BdApiTestSupport.h"

#include "comm/CBdApiChannel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace bdapitest;
using vig::CBdApi;
using vig::CBdApiChannel;
using vig::kAddressByPort;
using vig::kAddressByPrinter;

class BdApiChannelTest : public BdApiTest {};

// The reference printer's status reply when it is ready, and with a paper jam, byte by byte.
const std::vector<BYTE> kReadyReply = {0x40, 0x42, 0x44, 0x43, 0x20, 0x53, 0x54, 0x32, 0x0D, 0x0A,
                                       0x12, 0x00, 0x01, 0x01, 0x04, 0x0F, 0x0D, 0x03, 0x01, 0x00,
                                       0x64, 0x03, 0x01, 0x64, 0x04, 0x02, 0x64, 0x05, 0x03, 0x64};
// At 33 bytes this is longer than the 30 of the ready reply, so a reader that kept the earlier
// size would fail on it.
const std::vector<BYTE> kPaperJamReply = {0x40, 0x42, 0x44, 0x43, 0x20, 0x53, 0x54, 0x32, 0x0D, 0x0A, 0x15,
                                          0x00, 0x01, 0x01, 0x00, 0x02, 0x01, 0x04, 0x0F, 0x0D, 0x03, 0x01,
                                          0x00, 0x64, 0x03, 0x01, 0x64, 0x04, 0x02, 0x64, 0x05, 0x03, 0x64};

// A status reply through the size protocol: the size first, then the reply in a zeroed buffer
// one byte larger. The result of the first call when it gives no size.
int ReadStatus(CBdApi& handle, int channel, std::vector<BYTE>& reply)
{
    // Cleared first, so after any failure the caller finds an empty reply and not the one from the
    // call before.
    reply.clear();
    DWORD size = 0;
    const int first = handle.BDGetStatus(channel, nullptr, &size);
    // Faults such as a busy printer come out here, from the call without a buffer. If the library
    // reports more data but gives the size 0, that result is returned as it is and no second call
    // is made.
    if (first != vig::kBdMoreData || size == 0) return first;
    std::vector<BYTE> buffer(size + 1, 0);
    DWORD bufferSize = size + 1;
    const int result = handle.BDGetStatus(channel, buffer.data(), &bufferSize);
    // The bytes are copied only when the result is a count that fits the buffer. A ready reply of
    // 30 bytes is read into 31, and the result 30 leaves the extra zero byte out.
    if (result > 0 && static_cast<std::size_t>(result) <= buffer.size()) reply.assign(buffer.begin(), buffer.begin() + result);
    return result;
}

// Replaces the local printer's channels: "CHANNEL MODE" each.
std::vector<std::string> LocalChannels(const std::vector<std::string>& channels)
{
    // The printer's own two channels go first, so the list holds exactly the given channels in the
    // given order. The first line directs the commands after it to the local printer.
    std::vector<std::string> lines = {"printer local", "channel remove 0x4", "channel remove 0x10000005"};
    for (const std::string& channel : channels) lines.push_back("channel add " + channel);
    return lines;
}

// Here "channel" is what SelectStatusChannel returns; 0 means that nothing was selected, and then
// the mode is 0 too.
struct StatusChoiceCase {
    const char* why;
    std::vector<std::string> setup;
    const wchar_t* name;
    DWORD channel;
    WORD mode;
};

TEST_F(BdApiChannelTest, StatusChannelIsTheFirstOfTheTableWithTheStatusBit)
{
    // The table is the one SelectStatusChannel goes through, and its order decides. In the row on
    // order, 0x10010003 is the last channel the printer lists but still wins over the other two.
    // Modes 0x3 and 0x8003 lack the bit 0x4 and are passed over, while 0x7 and 0x8004 have it.
    const StatusChoiceCase cases[] = {
        {"local printer", {}, kLocalPrinter, 0x4, 0x4},
        {"network printer", {}, kNetworkPrinter, 0x4, 0x8007},
        {"first entry missing", LocalChannels({"0x10000005 0x7"}), kLocalPrinter, 0x10000005, 0x7},
        {"table order, not list order", LocalChannels({"0x2000001 0x4", "0x10000003 0x4", "0x10010003 0x4"}),
         kLocalPrinter, 0x10010003, 0x4},
        {"listed channels without the status bit passed over",
         LocalChannels({"0x4 0x3", "0x10000005 0x8003", "0x10000003 0x4"}), kLocalPrinter, 0x10000003, 0x4},
        {"record channel", LocalChannels({"0x2000001 0x8004"}), kLocalPrinter, 0x2000001, 0x8004},
        {"status channel outside the table", LocalChannels({"0x7 0x4"}), kLocalPrinter, 0, 0},
        {"no status bit anywhere", LocalChannels({"0x4 0x8003"}), kLocalPrinter, 0, 0},
    };
    for (const StatusChoiceCase& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(Sim({"printer net", "reset", "printer local", "reset"}));
        ASSERT_TRUE(Sim(c.setup));
        // Made after the setup and afresh for each row, since a list cached earlier would not show
        // the changed channels.
        CBdApiChannel channel(kAddressByPrinter, c.name);
        EXPECT_EQ(channel.SelectStatusChannel(), c.channel);
        EXPECT_EQ(channel.IsSelected(), c.channel != 0);
        EXPECT_EQ(channel.Selected().dwChannel, c.channel);
        EXPECT_EQ(channel.Selected().wMode, c.mode);
    }
}

struct SelectCase {
    const char* why;
    const wchar_t* name;
    DWORD channel;
    WORD required;
    int result;
    WORD mode; // of the selected entry
};

// All required bits must be present, not just one of them: mode 0x4 against 0x5 has one bit in
// common and is still refused. With 0 required, being listed is enough. The result is 0 when the
// list is there but nothing in it fits.
TEST_F(BdApiChannelTest, SelectionNeedsEveryRequiredModeBit)
{
    const SelectCase cases[] = {
        {"command bits", kLocalPrinter, 0x10000005, 0x3, 1, 0x7},
        {"status bit of a command channel", kLocalPrinter, 0x10000005, 0x4, 1, 0x7},
        {"no bits required", kLocalPrinter, 0x4, 0, 1, 0x4},
        {"command bits missing", kLocalPrinter, 0x4, 0x3, 0, 0},
        {"one of two bits missing", kLocalPrinter, 0x4, 0x5, 0, 0},
        {"network bit on a local printer", kLocalPrinter, 0x4, 0x8000, 0, 0},
        {"network bit on a network printer", kNetworkPrinter, 0x4, 0x8000, 1, 0x8007},
        {"channel not listed", kLocalPrinter, 0x10010003, 0x4, 0, 0},
    };
    for (const SelectCase& c : cases) {
        SCOPED_TRACE(c.why);
        CBdApiChannel channel(kAddressByPrinter, c.name);
        // A selection made before is replaced, also when the new one fails.
        ASSERT_EQ(channel.SelectChannel(0x4, 0x4), 1);
        // The earlier selection makes the failure rows meaningful: channel 0x4 was selected a
        // moment ago, so a selected channel of 0 shows that the failed attempt cleared it.
        EXPECT_EQ(channel.SelectChannel(c.channel, c.required), c.result);
        EXPECT_EQ(channel.IsSelected(), c.result == 1);
        EXPECT_EQ(channel.Selected().dwChannel, c.result == 1 ? c.channel : 0u);
        EXPECT_EQ(channel.Selected().wMode, c.mode);
    }
}

TEST_F(BdApiChannelTest, ChannelGivenAtConstructionIsSelected)
{
    // One object at a time: the binding's channel list serves whatever printer is asked while it
    // stays loaded.
    {
        CBdApiChannel command(kAddressByPort, kLocalPort, vig::kCommandChannel, vig::kModeCommand);
        EXPECT_TRUE(command.IsSelected());
        EXPECT_EQ(command.Selected().dwChannel, vig::kCommandChannel);
    }
    {
        // The network printer lists only channel 0x4, so the command channel is not found. The
        // constructor reports nothing; a caller has to ask IsSelected.
        CBdApiChannel refused(kAddressByPrinter, kNetworkPrinter, vig::kCommandChannel, vig::kModeCommand);
        EXPECT_FALSE(refused.IsSelected());
    }
    CBdApiChannel none(kAddressByPrinter, kLocalPrinter);
    EXPECT_FALSE(none.IsSelected());
    // The handle is -1 until the first OpenChannel that has a selected channel to open.
    EXPECT_EQ(none.ChannelHandle(), -1);
}

// SelectChannel gives -1 here because there is no list to search, unlike the 0 for a channel that
// does not fit. The number of channels is 0 through this class, while the same failure through
// CBdApiBase gives -1.
TEST_F(BdApiChannelTest, NoChannelListMeansNoSelection)
{
    struct Case {
        const char* why;
        std::vector<std::string> setup;
        int kind;
        const wchar_t* name;
    } const cases[] = {
        {"printer off", {"printer local", "power off"}, kAddressByPrinter, kLocalPrinter},
        {"no channels", {"printer local", "fault empty channels"}, kAddressByPrinter, kLocalPrinter},
        {"unknown printer", {}, kAddressByPrinter, L"No Such Printer"},
        {"no name", {}, kAddressByPrinter, nullptr},
        {"unknown kind", {}, 2, kLocalPrinter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(Sim({"printer local", "reset"}));
        // The fault has to be in place before the object is made, or a list could already be
        // cached and hide it.
        ASSERT_TRUE(Sim(c.setup));
        CBdApiChannel channel(c.kind, c.name);
        EXPECT_EQ(channel.BDGetAvailableChannel(), 0);
        EXPECT_EQ(channel.SelectChannel(0x4, 0x4), -1);
        EXPECT_FALSE(channel.IsSelected());
        EXPECT_EQ(channel.SelectStatusChannel(), 0u);
        EXPECT_EQ(channel.OpenChannel(), 0);
    }
}

// The order matters: opening with nothing selected, selecting, opening, trying to select again,
// closing, and selecting once more. OpenChannel returns 0 without a selection, and the handle then
// stays at -1.
TEST_F(BdApiChannelTest, SelectionIsRefusedWhileOpen)
{
    CBdApiChannel channel(kAddressByPrinter, kLocalPrinter);
    EXPECT_EQ(channel.OpenChannel(), 0) << "nothing selected";
    EXPECT_EQ(channel.ChannelHandle(), -1);
    ASSERT_EQ(channel.SelectStatusChannel(), 0x4u);
    const int handle = channel.OpenChannel();
    ASSERT_GT(handle, 0);
    EXPECT_EQ(channel.ChannelHandle(), handle);
    // A refusal while the channel is open differs from an ordinary failed selection: it returns -1
    // and keeps the current entry, so the selection still describes the open channel.
    EXPECT_EQ(channel.SelectChannel(vig::kCommandChannel, vig::kModeCommand), -1);
    EXPECT_EQ(channel.SelectChannel(0x4, 0x3), -1);
    EXPECT_TRUE(channel.IsSelected());
    EXPECT_EQ(channel.Selected().dwChannel, 0x4u);

    channel.CloseChannel();
    EXPECT_EQ(channel.ChannelHandle(), -1);
    // Closed in the library too.
    DWORD size = 0;
    // The number was saved before the close; -5 is the library's answer for a handle that is no
    // longer open.
    EXPECT_EQ(channel.BDGetStatus(handle, nullptr, &size), -5);
    // Closing again with no open channel changes nothing, and a new selection is accepted
    // afterwards.
    channel.CloseChannel();
    EXPECT_EQ(channel.SelectChannel(vig::kCommandChannel, vig::kModeCommand), 1);
}

TEST_F(BdApiChannelTest, StatusReplyThroughTheHandle)
{
    for (const auto& [kind, name] : {std::pair{kAddressByPrinter, kLocalPrinter}, std::pair{kAddressByPort, kLocalPort}}) {
        CBdApiChannel channel(kind, name, 0x4, vig::kModeStatus);
        ASSERT_GT(channel.OpenChannel(), 0);
        std::vector<BYTE> reply;
        EXPECT_EQ(ReadStatus(channel, channel.ChannelHandle(), reply), static_cast<int>(kReadyReply.size()));
        EXPECT_EQ(reply, kReadyReply);
        // The jam makes the reply grow from 30 to 33 bytes on the same open handle, so the size
        // has to be asked for again at each read.
        ASSERT_TRUE(Sim({"printer local", "preset paperjam"}));
        EXPECT_EQ(ReadStatus(channel, channel.ChannelHandle(), reply), static_cast<int>(kPaperJamReply.size()));
        EXPECT_EQ(reply, kPaperJamReply);
        ASSERT_TRUE(Sim({"printer local", "reset"}));
        // An explicit close is needed in each round, because the destructor leaves the channel
        // open in the library.
        channel.CloseChannel();
    }
}

TEST_F(BdApiChannelTest, StatusResultsOfTheLibraryPassThrough)
{
    struct Case {
        const char* why;
        std::vector<std::string> setup;
        int result;
    } const cases[] = {
        {"busy, reported apart", {"printer local", "fault busy status"}, vig::kBdReportedApart},
        {"no status", {"printer local", "fault empty status"}, 0},
    };
    // One channel is opened for both rows, so each row also shows that a failed read does not
    // spoil the handle for the next one.
    CBdApiChannel channel(kAddressByPrinter, kLocalPrinter, 0x4, vig::kModeStatus);
    ASSERT_GT(channel.OpenChannel(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(Sim(c.setup));
        std::vector<BYTE> reply;
        // Neither fault gives a size, so ReadStatus returns the result of its first call, which is
        // the library's own code.
        EXPECT_EQ(ReadStatus(channel, channel.ChannelHandle(), reply), c.result);
        ASSERT_TRUE(Sim({"printer local", "fault none"}));
        EXPECT_EQ(ReadStatus(channel, channel.ChannelHandle(), reply), static_cast<int>(kReadyReply.size()));
    }
    channel.CloseChannel();
}

// A failed open stores the library's code as the handle, so ChannelHandle can hold values such as
// -7 and only a positive one means open. CloseChannel does not touch such a value. The last
// selection works even with the printer off or the channel removed, because it is answered from
// the list fetched earlier.
TEST_F(BdApiChannelTest, OpenFailuresPassThroughAndLeaveNothingToClose)
{
    struct Case {
        const char* why;
        std::vector<std::string> setup;
        int result;
    } const cases[] = {
        {"printer off", {"printer local", "power off"}, -7},
        {"channel gone since the selection", {"printer local", "channel remove 0x4"}, -6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(Sim({"printer local", "reset"}));
        CBdApiChannel channel(kAddressByPrinter, kLocalPrinter, 0x4, vig::kModeStatus);
        ASSERT_TRUE(channel.IsSelected());
        // The fault comes only after the selection: with the printer off from the start there
        // would be no list, and OpenChannel would return 0 for want of a selected channel.
        ASSERT_TRUE(Sim(c.setup));
        EXPECT_EQ(channel.OpenChannel(), c.result);
        EXPECT_EQ(channel.ChannelHandle(), c.result);
        channel.CloseChannel();
        EXPECT_EQ(channel.ChannelHandle(), c.result);
        // Not open: selecting again is allowed.
        EXPECT_EQ(channel.SelectChannel(0x4, vig::kModeStatus), 1);
    }
}

TEST_F(BdApiChannelTest, DestroyingTheChannelObjectLeavesTheChannelOpen)
{
    // This handle outlives the channel object and keeps the library loaded, so the channel can
    // still be used through its number after the inner block.
    CBdApi handle;
    int open = -1;
    {
        CBdApiChannel channel(kAddressByPrinter, kLocalPrinter, 0x4, vig::kModeStatus);
        open = channel.OpenChannel();
        ASSERT_GT(open, 0);
    }
    std::vector<BYTE> reply;
    EXPECT_EQ(ReadStatus(handle, open, reply), static_cast<int>(kReadyReply.size()));
    // The first close succeeds, which shows that the channel was still open; the second finds it
    // closed and gives -5. Whoever drops a CBdApiChannel without CloseChannel has to close the
    // number in this way.
    EXPECT_EQ(handle.BDCloseChannel(open), 0);
    EXPECT_EQ(handle.BDCloseChannel(open), -5);
}

TEST_F(BdApiChannelTest, CommandChannelSendsAndReceives)
{
    CBdApiChannel channel(kAddressByPrinter, kLocalPrinter, vig::kCommandChannel, vig::kModeCommand);
    const int handle = channel.OpenChannel();
    ASSERT_GT(handle, 0);
    DWORD size = 0;
    // Nothing was asked: nothing comes within the time-out.
    EXPECT_EQ(channel.BDReceive(handle, nullptr, &size, 300), vig::kBdNothingReceived);

    const BYTE statusRequest[] = {0x73, 0x74, 0x01, 0x00, 0x01};
    // BDSend returns the number of bytes sent, here 5. The printer's answer is not part of that
    // result and has to be fetched with BDReceive.
    EXPECT_EQ(channel.BDSend(handle, statusRequest, sizeof statusRequest), static_cast<int>(sizeof statusRequest));
    size = 0;
    // Without a buffer the call only tells the size and leaves the reply waiting, so the second
    // BDReceive still gets all of it.
    ASSERT_EQ(channel.BDReceive(handle, nullptr, &size, 5000), vig::kBdMoreData);
    ASSERT_EQ(size, kReadyReply.size());
    std::vector<BYTE> buffer(size + 1, 0);
    DWORD bufferSize = size + 1;
    EXPECT_EQ(channel.BDReceive(handle, buffer.data(), &bufferSize, 5000), static_cast<int>(kReadyReply.size()));
    // Drops the extra byte of the buffer, from 31 to 30, so that the comparison covers the reply
    // alone.
    buffer.resize(kReadyReply.size());
    EXPECT_EQ(buffer, kReadyReply);

    // The reply has been read in full by now; a cancel with no receive under way still returns 0.
    EXPECT_EQ(channel.BDReceiveCancel(handle), 0);
    channel.CloseChannel();
    // After a successful open, closing sets the handle back to -1, unlike after a failed open,
    // where the error code stays.
    EXPECT_EQ(channel.ChannelHandle(), -1);
}

} // namespace
