/*
 * Keeps the download queue as a deque of list pointers in which each list appears once, because
 * enqueue checks for the list first and moveToHead removes it first; takeHead pops from the front.
 */
#include "stockharbour/quotes/schedule_queue.h"

#include <algorithm>

namespace stockharbour {

bool TScheduleQueue::contains(const TPortfolio *list) const
{
    return std::find(m_entries.begin(), m_entries.end(), list) != m_entries.end();
}

bool TScheduleQueue::enqueue(TPortfolio *list)
{
    if (!list || contains(list))
        return false;
    m_entries.push_back(list);
    return true;
}

// A null list leaves the queue unchanged, and an absent list is simply added at the front.
void TScheduleQueue::moveToHead(TPortfolio *list)
{
    if (!list)
        return;
    remove(list);
    m_entries.push_front(list);
}

TPortfolio *TScheduleQueue::takeHead()
{
    if (m_entries.empty())
        return nullptr;
    TPortfolio *head = m_entries.front();
    m_entries.pop_front();
    return head;
}

void TScheduleQueue::remove(const TPortfolio *list)
{
    m_entries.erase(std::remove(m_entries.begin(), m_entries.end(), list), m_entries.end());
}

} // namespace stockharbour
