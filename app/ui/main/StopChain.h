// The main window's one stop chain: the user stop sent so that the open
// source closes, and what waits for that close (an open, the index rebuild's
// steps), kept in the order asked. One chain at a time: whoever asks while
// one is under way joins it instead of sending a second stop, which would
// meet the first in the player's one command slot. A chain whose close has
// not come within its bound counts as lost; the next request begins another.
//
// Threads: any; one lock guards everything here.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "platform/base/WinTypes.h"

class StopChain {
public:
    explicit StopChain(DWORD boundMs) : m_boundMs(boundMs) {}

    enum class Waiter { Open, Step };
    enum class Next { RunNow, Wait, SendStop };

    // `run` is asked for once no source is open; it waits, an open in place
    // of the open waiting before. RunNow: nothing is open and no chain is
    // under way, so the caller takes what waits and runs it now. SendStop: a
    // source is open and no chain is under way, so one begins and the caller
    // sends its stop. Wait: the chain under way serves it.
    Next Ask(Waiter kind, std::function<void()> run, bool sourceOpen);
    // A close asked for now: the open waiting will not run. True when the
    // caller sends a stop: with a source open, a chain begins unless one is
    // under way; with none, the stop begins no chain for a later open to
    // wait on.
    bool AskClose(bool sourceOpen);
    // The close failed: the chain ends and the open waiting is dropped.
    void CloseFailed();
    // The close came: the chain ends. True when something waits, to be
    // taken and run on the UI thread.
    bool Closed();
    // What waited, in the order asked, taken out.
    std::deque<std::function<void()>> TakeWaiting();

private:
    struct Entry {
        Waiter kind;
        std::function<void()> run;
    };
    bool UnderWay() const;  // m_lock held
    bool Begin();           // m_lock held
    void DropOpen();        // m_lock held

    const DWORD m_boundMs;
    mutable std::mutex m_lock;
    std::deque<Entry> m_waiting;  // guarded by m_lock
    bool m_sent = false;          // guarded by m_lock: a stop was sent, its close has not come
    uint64_t m_deadlineMs = 0;    // guarded by m_lock: the chain counts as lost from here
};
