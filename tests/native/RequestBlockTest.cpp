// The request block a status window is handed (by PrStartView's caller, or by another status
// window in WM_COPYDATA): what it asks for.

#include "window/portable/RequestBlock.h"

#include "RecordBlockBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vig::WindowRequestKind;
using vigtest::BlockBytes;

// Kind 10 carries the job ID and kind 11 the option, both as text. A usable job ID gives AddJob
// even when the byte area holds an 8; without one, an 8 in the area turns Detail into Nothing. The
// number is read as a signed 32-bit value, so -5 comes out as 0xFFFFFFFB, and a value at either
// end of that range counts as 0.
TEST(RequestBlock, WhatTheBlockAsksFor)
{
    struct Case {
        const char* what;
        std::vector<vigtest::BlockEntry> entries;
        BlockBytes area;
        WindowRequestKind kind;
        std::uint32_t jobId, option;
    } cases[] = {
        {"a job and its option", {{10, u"123"}, {11, u"5"}}, {0, 0}, WindowRequestKind::AddJob, 123, 5},
        {"a job, the area asking for nothing", {{10, u"123"}}, {8}, WindowRequestKind::AddJob, 123, 0},
        {"no job: the detail layout", {{11, u"5"}}, {0, 1}, WindowRequestKind::Detail, 0, 5},
        {"no job and a kind byte 8: nothing", {{11, u"5"}}, {0, 8, 0}, WindowRequestKind::Nothing, 0, 5},
        {"job ID 0", {{10, u"0"}}, {}, WindowRequestKind::Detail, 0, 0},
        {"the saturated ends are ignored", {{10, u"2147483647"}, {11, u"-2147483648"}}, {},
         WindowRequestKind::Detail, 0, 0},
        {"beyond the range saturates, and is ignored", {{10, u"99999999999"}}, {}, WindowRequestKind::Detail, 0, 0},
        {"a negative job ID is a number", {{10, u"-5"}}, {}, WindowRequestKind::AddJob, 0xFFFFFFFB, 0},
        {"blanks, a sign and trailing text", {{10, u" +77 pages"}}, {}, WindowRequestKind::AddJob, 77, 0},
        {"no digits", {{10, u"abc"}}, {}, WindowRequestKind::Detail, 0, 0},
        {"a record without a value", {{10, u""}}, {}, WindowRequestKind::Detail, 0, 0},
        {"the last job record wins", {{10, u"1"}, {10, u"2"}}, {}, WindowRequestKind::AddJob, 2, 0},
        {"other kinds are not read", {{3, u"9"}}, {}, WindowRequestKind::Detail, 0, 0},
    };
    for (const Case& c : cases) {
        const BlockBytes block = vigtest::RecordBlockBytes(c.entries, c.area);
        const vig::WindowRequest request = vig::ReadRequestBlock(block.data(), block.size());
        EXPECT_EQ(request.kind, c.kind) << c.what;
        EXPECT_EQ(request.jobId, c.jobId) << c.what;
        EXPECT_EQ(request.option, c.option) << c.what;
    }
}

TEST(RequestBlock, HostileSizesAreNeverFollowed)
{
    // One record, starting at offset 24: its value offset is at 24 and its value size at 28. That
    // size is 8, three characters and a zero of two bytes each.
    const BlockBytes good = vigtest::RecordBlockBytes({{10, u"123"}}, {0});
    // A row overwrites one 32-bit field at the given byte offset. A bad total size voids the
    // block, while damage to a record's place or value loses the job and leaves Detail, unless the
    // area shows an 8.
    struct Case {
        const char* what;
        std::size_t field;
        std::uint32_t value;
        WindowRequestKind kind;
        std::uint32_t jobId;
    } cases[] = {
        {"total size 0 is no block", 0, 0, WindowRequestKind::Nothing, 0},
        {"total size beyond what was sent", 0, 0x7FFFFFFF, WindowRequestKind::Nothing, 0},
        {"record count far beyond the block", 16, 0xFFFFFFFF, WindowRequestKind::AddJob, 123},
        {"record table beyond the block", 4, 0xFFFFFFF0, WindowRequestKind::Detail, 0},
        {"value offset beyond the block", 24, 0xFFFFFFF0, WindowRequestKind::Detail, 0},
        {"value size beyond the block", 28, 0xFFFFFFF0, WindowRequestKind::Detail, 0},
        // The byte area then starts at the record itself, whose value size (8) reads as a kind byte 8.
        {"record outside the table it claims", 8, 0, WindowRequestKind::Nothing, 0},
        {"byte area beyond the block", 20, 0xFFFFFFF0, WindowRequestKind::AddJob, 123},
    };
    for (const Case& c : cases) {
        // A fresh copy for each row keeps one bad field from hiding another.
        BlockBytes block = good;
        vigtest::PutLe32(block, c.field, c.value);
        const vig::WindowRequest request = vig::ReadRequestBlock(block.data(), block.size());
        EXPECT_EQ(request.kind, c.kind) << c.what;
        EXPECT_EQ(request.jobId, c.jobId) << c.what;
    }
    // Fewer than four bytes sent, or none at all: no block.
    EXPECT_EQ(vig::ReadRequestBlock(good.data(), 3).kind, WindowRequestKind::Nothing);
    // The pointer is checked apart from the size, which claims 100 bytes here.
    EXPECT_EQ(vig::ReadRequestBlock(nullptr, 100).kind, WindowRequestKind::Nothing);
    // A value text without its zero ends at the value's size.
    BlockBytes cut = good;
    vigtest::PutLe32(cut, 28, 4); // "12" of "123"
    // The 3 still lies in the block right after the cut, so reading on to the zero would give 123.
    EXPECT_EQ(vig::ReadRequestBlock(cut.data(), cut.size()).jobId, 12u);
}

} // namespace
