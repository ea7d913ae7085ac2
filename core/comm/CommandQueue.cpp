/*
 * Guards each access to the deque with one lock; CopyFront leaves the item queued until PopFront,
 * so taking an item is two separate locked steps.
 */
#include "comm/CommandQueue.h"

#include <utility>

namespace vig {

void CommandQueue::PushBack(CommandItem item)
{
    CCsHold hold(m_csLock);
    m_Items.push_back(std::move(item));
}

bool CommandQueue::CopyFront(CommandItem& item) const
{
    CCsHold hold(m_csLock);
    if (m_Items.empty()) return false;
    item = m_Items.front();
    return true;
}

void CommandQueue::PopFront()
{
    CCsHold hold(m_csLock);
    // Calling pop_front on an empty deque is undefined, hence the test.
    if (!m_Items.empty()) m_Items.pop_front();
}

void CommandQueue::Clear()
{
    std::deque<CommandItem> dropped;
    {
        CCsHold hold(m_csLock);
        dropped.swap(m_Items);
    }
    // The items are freed outside the lock.
}

std::size_t CommandQueue::Size() const
{
    CCsHold hold(m_csLock);
    return m_Items.size();
}

} // namespace vig
