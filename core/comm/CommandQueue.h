#pragma once
// A first-in first-out list of commands (or of commands with their replies) under its own critical
// section. Each call holds the lock only while it copies or moves one item, so the worker never
// keeps the owner waiting longer than that.

#include "win/CCsLock.h"
#include "comm/portable/CountedBytes.h"

#include <cstddef>
#include <cstdint>
#include <deque>

namespace vig {

struct CommandItem {
    CountedBytes command;
    CountedBytes reply;
    std::int32_t result = 0;
};

class CommandQueue {
public:
    void PushBack(CommandItem item);
    // False, leaving `item` as it was, when the queue is empty.
    bool CopyFront(CommandItem& item) const;
    void PopFront();
    void Clear();
    std::size_t Size() const;

private:
    mutable CCsLock m_csLock;
    std::deque<CommandItem> m_Items;
};

} // namespace vig
