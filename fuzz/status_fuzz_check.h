#pragma once
// What every parsed status record promises, whatever reply it came from; shared by the status
// reply fuzz targets. A broken promise aborts, which the fuzzer reports.

#include "status/portable/StatusBuff.h"
#include "portable/TraceSink.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace vigfuzz {

inline void Check(bool ok)
{
    if (!ok) std::abort();
}

// The reply in a block of exactly its size, so that a read past it is caught.
class ExactBytes {
public:
    ExactBytes(std::string_view prefix, const unsigned char* data, std::size_t size)
        : size_(prefix.size() + size), bytes_(std::make_unique<unsigned char[]>(size_ == 0 ? 1 : size_))
    {
        if (!prefix.empty()) std::memcpy(bytes_.get(), prefix.data(), prefix.size());
        if (size != 0) std::memcpy(bytes_.get() + prefix.size(), data, size);
    }
    const unsigned char* Data() const { return bytes_.get(); }
    std::size_t Size() const { return size_; }

private:
    std::size_t size_;
    std::unique_ptr<unsigned char[]> bytes_;
};

// Checks each line the parsers write: short, ASCII, one line.
class CheckingSink : public vig::TraceSink {
public:
    void Write(std::u16string_view line) override
    {
        Check(!line.empty() && line.size() < 160 && line.back() == u'\n');
        for (char16_t c : line.substr(0, line.size() - 1)) Check(c >= 0x20 && c < 0x7F);
    }
};

inline vig::StatusBuff InitialBuffer()
{
    vig::StatusBuff buffer;
    vig::InitStatusBuff(buffer);
    return buffer;
}

inline bool IsInkLevel(std::uint8_t level)
{
    return level <= vig::kInkLevelMax || level == vig::kInkLevelNotAvailable || level == vig::kInkLevelReplace ||
           level == vig::kInkLevelUnrecognised;
}

// Parses twice, once with a trace sink; both results and records must agree.
template <class Parse>
int ParseAndCheck(Parse parse, const ExactBytes& reply, vig::StatusBuff& buffer)
{
    const int result = parse(buffer, reply.Data(), reply.Size(), nullptr);
    vig::StatusBuff traced;
    CheckingSink sink;
    Check(parse(traced, reply.Data(), reply.Size(), &sink) == result);
    Check(std::memcmp(&traced, &buffer, sizeof buffer) == 0);
    Check(result == 0 || result == 1);
    if (result == 0) {
        const vig::StatusBuff initial = InitialBuffer();
        Check(std::memcmp(&buffer, &initial, sizeof buffer) == 0);
        return result;
    }

    Check(buffer.byInkCount <= vig::kMaxInks);
    Check(buffer.byInkCodeCount <= vig::kMaxInkCodes);
    Check(buffer.byWarningCount <= vig::kMaxWarnings);
    for (std::size_t i = 0; i < vig::kMaxInks; ++i)
        Check(i < buffer.byInkCount ? IsInkLevel(buffer.byInkLevel[i]) : buffer.byInkLevel[i] == 0);
    for (std::size_t i = buffer.byWarningCount; i < vig::kMaxWarnings; ++i) Check(buffer.byWarningCode[i] == 0);
    Check(buffer.dwCancel <= 1);
    // Fields no reply fills keep their initial values.
    Check(buffer.dwInkStateBits == 0 && buffer.dwWarningBits == 0);
    Check(buffer.wReserved == 0xFFFF && buffer.dwReserved1 == 0 && buffer.dwReserved2 == 2);
    Check(buffer.bySecondInkCount == 0);
    for (std::uint8_t b : buffer.bySecondInk) Check(b == 0xFF);
    return result;
}

} // namespace vigfuzz
