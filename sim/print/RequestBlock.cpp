/*
 * Builds a request block as one byte vector: zeroed header and record table first, then each text,
 * then the trailing byte area. Records are filled while their texts are appended, since a text's
 * offset is the block's size at that moment. The header is filled last because it needs the final
 * size.
 */
#include "RequestBlock.h"

#include <string>

namespace vigsim {

namespace {

constexpr std::size_t kHeaderSize = 24;
constexpr std::size_t kRecordSize = 16;
constexpr std::uint32_t kKindJobId = 10;
constexpr std::uint32_t kKindOption = 11;

// Overwrites four bytes in place and does not grow the vector, so at + 4 must not exceed its size.
void PutLe32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

} // namespace

std::vector<std::uint8_t> JobRequestBlock(std::uint32_t jobId, std::uint32_t option)
{
    const struct {
        std::uint32_t kind;
        std::string text;
    } records[] = {{kKindJobId, std::to_string(jobId)}, {kKindOption, std::to_string(option)}};
    const std::size_t count = std::size(records);
    const std::size_t tableSize = kRecordSize * count;
    std::vector<std::uint8_t> block(kHeaderSize + tableSize, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t record = kHeaderSize + kRecordSize * i;
        // Decimal UTF-16 text, zero-terminated.
        PutLe32(block, record, static_cast<std::uint32_t>(block.size()));
        // Length in bytes with the terminator: "12" gives 2 * (2 + 1) = 6.
        PutLe32(block, record + 4, static_cast<std::uint32_t>(2 * (records[i].text.size() + 1)));
        PutLe32(block, record + 8, records[i].kind);
        for (const char digit : records[i].text) {
            block.push_back(static_cast<std::uint8_t>(digit));
            block.push_back(0);
        }
        block.push_back(0);
        block.push_back(0);
    }
    // One kind byte of 0: the block asks for something (an 8 would ask for nothing).
    block.push_back(0);
    PutLe32(block, 0, static_cast<std::uint32_t>(block.size()));
    PutLe32(block, 4, static_cast<std::uint32_t>(kHeaderSize));
    PutLe32(block, 8, static_cast<std::uint32_t>(tableSize));
    PutLe32(block, 16, static_cast<std::uint32_t>(count));
    // Job 7 with option 1: texts at 56 and 60, 65 bytes in all, so 65 - 24 - 32 = 9 here.
    PutLe32(block, 20, static_cast<std::uint32_t>(block.size() - kHeaderSize - tableSize));
    return block;
}

} // namespace vigsim
