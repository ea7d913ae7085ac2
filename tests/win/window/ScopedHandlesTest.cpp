// The scopes that must give back what they took on every path: a global block's lock and a
// device context's selection.
#include "win/GlobalMemoryLock.h"
#include "win/Handles.h"
#include "win/SelectedObject.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <array>

namespace {

TEST(GlobalMemoryLock, LocksForTheScopeAndReadsOnlyWhatTheBlockHolds)
{
    // The form the custom controls keep their state in: movable and zeroed.
    const vig::UniqueGlobal block(::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 40));
    ASSERT_TRUE(block);
    {
        const vig::GlobalMemoryLock lock(block.Get());
        ASSERT_NE(lock.Data(), nullptr);
        EXPECT_EQ(::GlobalFlags(block.Get()) & GMEM_LOCKCOUNT, 1u);
        const auto* state = lock.As<std::array<char, 40>>();
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(*state, (std::array<char, 40>{}));
        EXPECT_EQ((lock.As<std::array<char, 4096>>()), nullptr) << "a larger record than the block";
    }
    EXPECT_EQ(::GlobalFlags(block.Get()) & GMEM_LOCKCOUNT, 0u);

    const vig::GlobalMemoryLock none(nullptr);
    EXPECT_EQ(none.Data(), nullptr);
    EXPECT_EQ(none.Size(), 0u);
}

TEST(SelectedObject, PutsBackWhatWasSelectedBefore)
{
    const vig::UniqueDc dc(::CreateCompatibleDC(nullptr));
    ASSERT_TRUE(dc);
    const HGDIOBJ before = ::GetCurrentObject(dc.Get(), OBJ_BRUSH);
    const vig::UniqueBrush brush(::CreateSolidBrush(RGB(1, 2, 3)));
    {
        const vig::SelectedObject selection(dc.Get(), brush.Get());
        EXPECT_TRUE(selection.IsSelected());
        EXPECT_EQ(::GetCurrentObject(dc.Get(), OBJ_BRUSH), brush.Get());
    }
    EXPECT_EQ(::GetCurrentObject(dc.Get(), OBJ_BRUSH), before);
}

} // namespace
