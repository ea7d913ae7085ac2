#include "portable/TraceFormat.h"
#include "portable/Text.h"

#include <gtest/gtest.h>

using vig::FormatTracePrefix;
using vig::FormatTrayPrefix;
using vig::U16;

TEST(TraceFormat, TickSplitsIntoTotalMinutesSecondsMilliseconds)
{
    // 3,723,456 ms = 62 min 3 s 456 ms; minutes are right-aligned in five places.
    EXPECT_EQ(FormatTrayPrefix(0x1A, 3723456u), "001A;   62:03.456; ");
    EXPECT_EQ(FormatTracePrefix(0x1A, 0x2B, 3723456u, 0), U16("001A;002B;   62:03.456; "));
}

TEST(TraceFormat, IdsAreUpperCaseHexAtLeastFourDigits)
{
    EXPECT_EQ(FormatTrayPrefix(0xABCDEF, 0), "ABCDEF;    0:00.000; ");
    EXPECT_EQ(FormatTracePrefix(0xffff1, 0xa, 59999u, 0), U16("FFFF1;000A;    0:59.999; "));
}

TEST(TraceFormat, LargestTickAndWideMinutes)
{
    // 4294967295 ms = 71582 min 47 s 295 ms; more than five digits of minutes are not cut.
    EXPECT_EQ(FormatTrayPrefix(1, 0xFFFFFFFFu), "0001;71582:47.295; ");
}

TEST(TraceFormat, DepthAddsTwoBlanksPerLevel)
{
    EXPECT_EQ(FormatTracePrefix(1, 2, 0, 3), U16("0001;0002;    0:00.000;       "));
}
