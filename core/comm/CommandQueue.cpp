/*
 * Copying the front item and removing it are separate calls, so a command stays in the queue while
 * its reader works on the copy.
 */
#include "comm/CommandQueue.h"

#include <utility>

namespace vig {

void CommandQueue::PushBack(CommandItem item)
{
    CCsHold hold(m_lock);
    m_items.push_back(std::move(item));
}

bool CommandQueue::CopyFront(CommandItem& item) const
{
    CCsHold hold(m_lock);
    if (m_items.empty()) return false;
    item = m_items.front();
    return true;
}

void CommandQueue::PopFront()
{
    CCsHold hold(m_lock);
    // The test is needed because pop_front on an empty deque is undefined.
    if (!m_items.empty()) m_items.pop_front();
}

void CommandQueue::Clear()
{
    std::deque<CommandItem> dropped;
    {
        CCsHold hold(m_lock);
        // A swap takes the same short time however many items are waiting.
        dropped.swap(m_items);
    }
    // The items are freed outside the lock.
}

std::size_t CommandQueue::Size() const
{
    CCsHold hold(m_lock);
    return m_items.size();
}

} // namespace vig
