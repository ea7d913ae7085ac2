/*
 * Reads a block of bytes as header, record table and byte area without copying it. OpenRecordBlock
 * checks the total size and takes the other header words as they stand; ByteArea and ForEachRecord
 * test those against the block when they use them. The memory must therefore outlive the view and
 * the spans taken from it.
 */
#include "portable/RecordBlock.h"

namespace vig {

namespace {

// [offset, offset + size) inside [0, limit), without overflow.
bool Inside(std::uint64_t offset, std::uint64_t size, std::uint64_t limit)
{
    // The subtraction runs only once offset <= limit holds, so it cannot wrap.
    return offset <= limit && size <= limit - offset;
}

} // namespace

std::uint32_t Le32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::optional<RecordBlock> OpenRecordBlock(const std::uint8_t* block, std::size_t available)
{
    if (block == nullptr || available < 4) return std::nullopt;
    const std::uint32_t totalSize = Le32(block);
    // The header words after the first are read only when this check has shown that 24 bytes are
    // there.
    if (totalSize == 0 || totalSize < kRecordBlockHeaderSize || totalSize > available) return std::nullopt;
    RecordBlock view;
    view.bytes = std::span<const std::uint8_t>(block, totalSize);
    view.tableOffset = Le32(block + 4);
    view.tableSize = Le32(block + 8);
    view.recordCount = Le32(block + 16);
    view.areaSize = Le32(block + 20);
    return view;
}

std::span<const std::uint8_t> ByteArea(const RecordBlock& block)
{
    const std::uint64_t offset = block.tableOffset + block.tableSize;
    if (!Inside(offset, block.areaSize, block.bytes.size())) return {};
    return block.bytes.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(block.areaSize));
}

void ForEachRecord(const RecordBlock& block, const std::function<void(const BlockRecord&)>& visit)
{
    for (std::uint64_t i = 0; i < block.recordCount; ++i) {
        // The sum is taken in 64 bits, where 32-bit header values cannot overflow it.
        const std::uint64_t at = block.tableOffset + i * kBlockRecordSize;
        if (!Inside(at, kBlockRecordSize, block.bytes.size())) return;
        const std::uint8_t* entry = block.bytes.data() + at;
        BlockRecord record;
        record.kind = Le32(entry + 8);
        const std::uint32_t valueOffset = Le32(entry);
        const std::uint32_t valueSize = Le32(entry + 4);
        // A record past the table but still inside the block is visited without a value. Value
        // offsets count from the start of the block, not from the byte area.
        if (Inside(at - block.tableOffset, kBlockRecordSize, block.tableSize) && valueOffset != 0 &&
            Inside(valueOffset, valueSize, block.bytes.size())) {
            record.value = block.bytes.subspan(valueOffset, valueSize);
            record.hasValue = true;
        }
        visit(record);
    }
}

} // namespace vig
