/*
 * Checks the exact bytes of the record reply when the state, the status number or both are
 * present.
 */
#include "model/StatusFields.h"
#include "reply/StatusReply.h"

#include <gtest/gtest.h>

namespace vigsim::printer {
namespace {

using V = std::vector<std::uint8_t>;

TEST(RecordReply, StateRecordThenStatusNumber)
{
    StatusFields status = IdleStatus();
    status.recordStatus = 22;
    // After "hbm" comes one record after another: a code, a length and that many bytes of data.
    EXPECT_EQ(EncodeRecordReply(status), (V{'h', 'b', 'm', 0x01, 1, 0x04, 0xFE, 1, 22}));
    EXPECT_EQ(EncodeStatusReply(status, ReplyFormat::Record), EncodeRecordReply(status));
}

TEST(RecordReply, NoStatusRecord)
{
    StatusFields status = IdleStatus();
    status.recordStatus.reset();
    // A missing status number is still told, by code 0xFF with length 0.
    EXPECT_EQ(EncodeRecordReply(status), (V{'h', 'b', 'm', 0x01, 1, 0x04, 0xFF, 0}));
}

TEST(RecordReply, WithoutStateOnlyTheStatusRecord)
{
    StatusFields status = IdleStatus();
    status.printerState.reset();
    EXPECT_EQ(EncodeRecordReply(status), (V{'h', 'b', 'm', 0xFE, 1, 1}));
}

} // namespace
} // namespace vigsim::printer
