/*
 * Each public call takes m_lock, edits the waiting list and the sent flag with its deadline, and
 * returns what the caller does next; Ask and AskClose may begin a chain, while CloseFailed and
 * Closed end it.
 */
#include "app/ui/main/StopChain.h"

#include <algorithm>
#include <utility>

#include "platform/base/Clock.h"

StopChain::Next StopChain::Ask(Waiter kind, std::function<void()> run, bool sourceOpen) {
    std::lock_guard<std::mutex> hold(m_lock);
    // Dropping before the push keeps at most one open waiting, the newest.
    if (kind == Waiter::Open)
        DropOpen();
    m_waiting.push_back(Entry{kind, std::move(run)});
    if (!sourceOpen)
        return UnderWay() ? Next::Wait : Next::RunNow;
    return Begin() ? Next::SendStop : Next::Wait;
}

bool StopChain::AskClose(bool sourceOpen) {
    std::lock_guard<std::mutex> hold(m_lock);
    DropOpen();
    return !sourceOpen || Begin();
}

void StopChain::CloseFailed() {
    std::lock_guard<std::mutex> hold(m_lock);
    DropOpen();
    // Steps already waiting stay for the next close.
    m_sent = false;
}

bool StopChain::Closed() {
    std::lock_guard<std::mutex> hold(m_lock);
    m_sent = false;
    return !m_waiting.empty();
}

std::deque<std::function<void()>> StopChain::TakeWaiting() {
    std::deque<Entry> entries;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // Swapped out under the lock; the runs are moved out after it is released.
        entries.swap(m_waiting);
    }
    std::deque<std::function<void()>> runs;
    for (Entry& entry : entries)
        runs.push_back(std::move(entry.run));
    return runs;
}

// A stop whose results have not come within the bound was lost in the
// player's slot: whoever asks next sends another.
bool StopChain::UnderWay() const {
    return m_sent && CurrentClock().NowMs() < m_deadlineMs;
}

bool StopChain::Begin() {
    if (UnderWay())
        return false;
    m_sent = true;
    m_deadlineMs = DeadlineAfter(m_boundMs);
    return true;
}

void StopChain::DropOpen() {
    std::erase_if(m_waiting, [](const Entry& entry) { return entry.kind == Waiter::Open; });
}
