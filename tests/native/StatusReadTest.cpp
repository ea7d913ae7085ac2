// What reading a status reply gives to each of its readers: a monitoring session's poll, the status
// window's thread and the one-pass thread of the dialogs, against a scripted library function.

#include "comm/portable/StatusRead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using vig::kBdException;
using vig::kBdMoreData;
using vig::kBdReportedApart;
using vig::kFetchBusyOrNoMemory;
using vig::kFetchFailed;
using vig::kFetchNoStatus;
using vig::kFetchReady;
using vig::SizeProtocol;
using vig::SizeStep;
using vig::StatusCall;

constexpr std::uint32_t kCap = 64;
constexpr std::uint32_t kBeyondCap = kCap + 1;
constexpr int kBdOtherFailure = -10;
const std::string kReply = "@BDC ST2\r\n";
const auto kSize = static_cast<std::uint32_t>(kReply.size());
const auto kLength = static_cast<int>(kReply.size());

// BDGetStatus with the channel bound: without a buffer it answers `first` and asks for `asked`
// bytes; with one it writes the reply and answers `second`.
struct ScriptedStatus {
    int first;
    std::uint32_t asked;
    int second;

    int calls = 0;

    int operator()(std::uint8_t* buffer, std::uint32_t* size)
    {
        ++calls;
        if (!buffer) {
            *size = asked;
            return first;
        }
        const std::size_t length = std::min<std::size_t>(kReply.size(), *size);
        std::memcpy(buffer, kReply.data(), length);
        *size = static_cast<std::uint32_t>(length);
        return second;
    }
};

// What each reader's read gives.
struct Results {
    int sessionPoll;
    int windowThread;
    int onePass;
};

struct Case {
    const char* why;
    ScriptedStatus library;
    int calls; // 1: the first call decided
    Results expected;
};

constexpr int kReady = kFetchReady;
constexpr int kNone = kFetchNoStatus;
constexpr int kBusy = kFetchBusyOrNoMemory;
constexpr int kFailed = kFetchFailed;

const Case kCases[] = {
    // The answers that every reader reads alike.
    {"a reply", {kBdMoreData, kSize, kLength}, 2, {kReady, kReady, kReady}},
    {"a first call that answers a count", {kLength, kSize, kLength}, 2, {kReady, kReady, kReady}},
    {"no status at the first call", {0, kSize, kLength}, 1, {kNone, kNone, kNone}},
    {"no status at the second call", {kBdMoreData, kSize, 0}, 2, {kNone, kNone, kNone}},
    {"a size beyond belief", {kBdMoreData, kBeyondCap, kLength}, 1, {kBusy, kBusy, kBusy}},
    // An empty size: a failure to the poll, no status to the threads.
    {"an empty size", {kBdMoreData, 0, kLength}, 1, {kFailed, kNone, kNone}},
    {"a count with an empty size", {kLength, 0, kLength}, 1, {kFailed, kNone, kNone}},
    // The failure reported apart: the poll's own result at either call, the window thread's at the
    // first only, the library's value to the one-pass thread.
    {"apart at the first call", {kBdReportedApart, kSize, kLength}, 1, {kBusy, kBusy, kBdReportedApart}},
    {"apart at the second call", {kBdMoreData, kSize, kBdReportedApart}, 2, {kBusy, kFailed, kBdReportedApart}},
    // Other failures: one failure to the poll and the window thread, the library's value to the
    // one-pass thread.
    {"an exception at the first call", {kBdException, kSize, kLength}, 1, {kFailed, kFailed, kBdException}},
    {"another failure at the first call", {kBdOtherFailure, kSize, kLength}, 1, {kFailed, kFailed, kBdOtherFailure}},
    {"an exception at the second call", {kBdMoreData, kSize, kBdException}, 2, {kFailed, kFailed, kBdException}},
    {"more data again at the second call", {kBdMoreData, kSize, kBdMoreData}, 2, {kFailed, kFailed, kBdMoreData}},
};

struct Reader {
    const char* name;
    const vig::StatusReading& reading;
    int Results::*expected;
};

const Reader kReaders[] = {
    {"session poll", vig::kSessionPollReading, &Results::sessionPoll},
    {"window thread", vig::kWindowThreadReading, &Results::windowThread},
    {"one-pass thread", vig::kOnePassReading, &Results::onePass},
};

TEST(StatusRead, EachReaderReadsEachAnswerItsWay)
{
    for (const Case& c : kCases) {
        for (const Reader& reader : kReaders) {
            SCOPED_TRACE(std::string(c.why) + ", " + reader.name);
            ScriptedStatus library = c.library;
            SizeProtocol<std::uint32_t> ask(kCap);
            std::vector<std::pair<StatusCall, int>> traced;
            const int read = vig::ReadStatusReply(reader.reading, ask, library, [&](StatusCall which, int result) {
                traced.emplace_back(which, result);
            });
            EXPECT_EQ(read, c.expected.*reader.expected);
            EXPECT_EQ(library.calls, c.calls);
            // One trace line a call made, with that call's result.
            std::vector<std::pair<StatusCall, int>> expected{{StatusCall::First, c.library.first}};
            if (c.calls == 2) expected.emplace_back(StatusCall::Second, c.library.second);
            EXPECT_EQ(traced, expected);
            if (read == kFetchReady) {
                const auto answer = ask.Answer();
                EXPECT_EQ(std::string(answer.begin(), answer.end()), kReply);
            }
        }
    }
}

TEST(StatusRead, NoRoomForTheReplyIsThatResultForEveryReader)
{
    for (const Reader& reader : kReaders) {
        SCOPED_TRACE(reader.name);
        EXPECT_EQ(vig::ReadSecondStatusCall(reader.reading, SizeStep::NoMemory, 0), kFetchBusyOrNoMemory);
        EXPECT_EQ(vig::ReadSecondStatusCall(reader.reading, SizeStep::Refused, 0), kFetchBusyOrNoMemory);
    }
}

} // namespace
