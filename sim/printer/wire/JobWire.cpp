/*
 * Turns print job requests into payload bytes and back, and holds the table of job items with
 * their sizes and directions. A request is written as action, job, item and value; decoding reads
 * the same nine header bytes and takes what follows as the value. Decoding does not consult the
 * table: whether the item exists and the value has its size is left to the caller, through
 * FindItem.
 */
#include "JobWire.h"

#include "SimWire.h"

#include <array>

namespace vigsim::wire {
namespace {

struct ItemRow {
    std::uint32_t item;
    ItemRule rule;
};

constexpr std::uint32_t kTextBytes = 2 * kJobTextUnits;

// The sizes follow from the header's limits: an ink set takes 2 + 2 * 31 = 64 bytes, a text 2 * 65
// = 130.
constexpr std::array<ItemRow, 15> kItems{{
    {kItemSpoolerId, {4, true, false}},
    {kItemHost, {kHostItemSize, true, false}},
    {kItemPaperIds, {6, true, false}},
    {kItemInkSet, {2 + 2 * kMaxInkSetCodes, true, false}},
    {kItemDocument, {kTextBytes, true, false}},
    {kItemPaperSource, {kTextBytes, true, false}},
    {kItemMediaType, {kTextBytes, true, false}},
    {kItemPaperSize, {kTextBytes, true, false}},
    {kItemStatus, {4, true, false}},
    {kItemSheets, {8, true, false}},
    {kItemProgress, {8, true, false}},
    {kItemRemaining, {4, true, false}},
    {kItemCommand, {4, false, true}},
    {kItemDeleteReason, {4, false, true}},
    {kItemWaitReason, {4, true, true}},
}};

} // namespace

std::optional<ItemRule> FindItem(std::uint32_t item)
{
    for (const ItemRow& row : kItems)
        if (row.item == item) return row.rule;
    return std::nullopt;
}

std::vector<std::uint8_t> EncodeJobRequest(const JobRequest& request)
{
    std::vector<std::uint8_t> payload{static_cast<std::uint8_t>(request.action)};
    AppendLe32(payload, request.job);
    AppendLe32(payload, request.item);
    payload.insert(payload.end(), request.value.begin(), request.value.end());
    return payload;
}

std::optional<JobRequest> DecodeJobRequest(std::span<const std::uint8_t> payload)
{
    if (payload.size() < kJobRequestHeader) return std::nullopt;
    const std::uint8_t action = payload[0];
    if (action < static_cast<std::uint8_t>(JobAction::Find) ||
        action > static_cast<std::uint8_t>(JobAction::EndProgress))
        return std::nullopt;
    JobRequest request;
    request.action = static_cast<JobAction>(action);
    // The size check above guarantees nine bytes, so both reads yield a value.
    request.job = *ReadLe32(payload, 1);
    request.item = *ReadLe32(payload, 5);
    request.value.assign(payload.begin() + kJobRequestHeader, payload.end());
    return request;
}

} // namespace vigsim::wire
