#pragma once
// The block of records that the printing side and the status windows hand over (a job's attributes,
// a request to a status window): a header of six 32-bit little-endian words {total size, record
// table offset, record table size, -, record count, byte-area size}, a table of 16-byte records
// {value offset, value size, kind, -} and an area of bytes right after the table. Every offset and
// size comes from another program: nothing here reads outside the block's own total size, nor past
// the bytes actually there.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace vig {

struct RecordBlock {
    std::span<const std::uint8_t> bytes; // the whole block, as long as it says
    std::uint64_t tableOffset = 0;
    std::uint64_t tableSize = 0;
    std::uint32_t recordCount = 0;
    std::uint64_t areaSize = 0;
};

inline constexpr std::size_t kRecordBlockHeaderSize = 24;
inline constexpr std::size_t kBlockRecordSize = 16;

std::uint32_t Le32(const std::uint8_t* p);

// The block at `block` of which `available` bytes are there; nullopt when there is none: fewer than
// four bytes, a total size of 0, shorter than its header or longer than what is there.
std::optional<RecordBlock> OpenRecordBlock(const std::uint8_t* block, std::size_t available);

// The byte area; empty when it does not lie inside the block.
std::span<const std::uint8_t> ByteArea(const RecordBlock& block);

struct BlockRecord {
    std::uint32_t kind = 0;
    // The value's bytes; empty when the record lies outside the table, its offset is 0, or the
    // value does not lie inside the block.
    std::span<const std::uint8_t> value;
    bool hasValue = false;
};

// Each record that lies inside the block, in table order; the walk stops at the first that does not.
void ForEachRecord(const RecordBlock& block, const std::function<void(const BlockRecord&)>& visit);

} // namespace vig
