// The address answers: how much of the URL-lookup library's text is read whatever length it
// reports, and the caller's size protocol. Under the sanitizers a read outside the library's text
// or a write outside the caller's buffer fails the run.

#include "order/portable/UrlAnswer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using vig::order::CopyUrlAnswer;
using vig::order::LookupUrlLength;

TEST(UrlAnswer, TheLookupLibrarysLengthIsNeverReadPast)
{
    struct Case {
        std::u16string text; // exactly what the library's buffer holds (no terminator unless written)
        long long reported;
        std::optional<std::size_t> length;
    };
    const std::u16string url = u"https://navix.example.test/buy"; // 30 characters
    const Case cases[] = {
        {url + u'\0', 30, 30},
        {url + u'\0', 31, 30},
        {url + u'\0', 5000, 30},                 // longer than the text: ends at its terminator
        {url + u'\0', 0x7FFFFFFFFFFFFFFFLL, 30}, // far beyond any address
        {url, 30, 30},                           // no terminator: the reported characters alone
        {url, 12, 12},                           // shorter than the text: only what was reported
        {url + u'\0', 0, std::nullopt},
        {url + u'\0', -1, std::nullopt},
        {url + u'\0', -5000, std::nullopt},
        {std::u16string(1, u'\0'), 1, std::nullopt}, // an empty address
        {std::u16string(u"ab\0cd", 5), 5, 2},
        {std::u16string(4096, u'x'), 4096, std::nullopt}, // reaches the longest address without its end
        {std::u16string(4095, u'x'), 4095, 4095},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        // A heap block of exactly the text's size, so that a read past it is caught.
        const auto block = std::make_unique<char16_t[]>(c.text.size());
        std::memcpy(block.get(), c.text.data(), c.text.size() * sizeof(char16_t));
        EXPECT_EQ(LookupUrlLength(block.get(), c.reported), c.length);
    }
    EXPECT_EQ(LookupUrlLength(static_cast<const char16_t*>(nullptr), 10), std::nullopt);
    const char16_t shortText[] = u"abcdef";
    EXPECT_EQ(LookupUrlLength(shortText, 100, 4), std::nullopt);
    EXPECT_EQ(LookupUrlLength(shortText, 100, 7), 6u);
}

TEST(UrlAnswer, TheCallersSizeProtocol)
{
    const std::u16string url = u"https://a.test/12345"; // 20 characters: 42 bytes with the terminator
    ASSERT_EQ(url.size(), 20u);
    struct Case {
        std::uint32_t size;
        bool withBuffer;
        int result;
    };
    const Case cases[] = {
        {10, true, vig::order::kUrlBufferTooSmall}, {41, true, vig::order::kUrlBufferTooSmall},
        {42, true, vig::order::kUrlCopied},         {43, true, vig::order::kUrlCopied},
        {0, true, vig::order::kUrlBufferTooSmall},  {1000, false, vig::order::kUrlBufferTooSmall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size);
        // Exactly the caller's size, so that a write past it is caught; filled to see what changed.
        std::vector<unsigned char> buffer(c.size, 0xAB);
        std::uint32_t size = c.size;
        EXPECT_EQ(CopyUrlAnswer(url, size, c.withBuffer ? buffer.data() : nullptr), c.result);
        EXPECT_EQ(size, 42u);
        if (c.result == vig::order::kUrlCopied) {
            std::u16string copied(21, u'?');
            std::memcpy(copied.data(), buffer.data(), 42);
            EXPECT_EQ(copied, url + u'\0');
            for (std::size_t i = 42; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], 0xAB);
        } else {
            for (unsigned char b : buffer) EXPECT_EQ(b, 0xAB);
        }
    }
    std::uint32_t size = 0;
    EXPECT_EQ(CopyUrlAnswer(std::u16string(vig::order::kMaxUrlChars + 1, u'x'), size, nullptr),
              vig::order::kUrlNotFound);
    EXPECT_EQ(size, 0u);
}

} // namespace
