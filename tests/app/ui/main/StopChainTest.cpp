// The stop chain on the fake clock: one stop for everyone asking within its
// bound, another once it counts as lost, what waits kept in the order asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ui/main/StopChain.h"
#include "platform/base/FakeClock.h"

namespace {

// Collects, in `ran`, the names of the waiters the chain hands back, so each test can check which
// ran and in what order.
class StopChainTest : public testing::Test {
protected:
    // A waiter that notes its name when it runs.
    std::function<void()> Note(std::string name) {
        return [this, name] { ran.push_back(name); };
    }
    void RunWaiting() {
        // Runs what the chain hands back, in the order TakeWaiting returns it.
        for (std::function<void()>& run : chain.TakeWaiting())
            run();
    }

    ScopedFakeClock clock;
    // The bound is 3000 ms on the fake clock, so a chain begun at 0 can still be joined at 2999
    // and is lost at 3000.
    StopChain chain{3000};
    std::vector<std::string> ran;
};

using Next = StopChain::Next;
using Waiter = StopChain::Waiter;

TEST_F(StopChainTest, WithNothingOpenWhatIsAskedRunsNow) {
    EXPECT_EQ(chain.Ask(Waiter::Open, Note("open"), false), Next::RunNow);
    RunWaiting();
    EXPECT_EQ(ran, (std::vector<std::string>{"open"}));
}

TEST_F(StopChainTest, EveryoneAskingWithinTheBoundJoinsTheOneStop) {
    EXPECT_EQ(chain.Ask(Waiter::Step, Note("step"), true), Next::SendStop);
    clock->Advance(2999);
    EXPECT_EQ(chain.Ask(Waiter::Open, Note("first"), true), Next::Wait);
    // AskClose returns false here because the close joins the stop already sent rather than
    // sending its own.
    EXPECT_FALSE(chain.AskClose(true)) << "the close drops the open and joins";
    EXPECT_EQ(chain.Ask(Waiter::Open, Note("second"), true), Next::Wait);
    EXPECT_EQ(chain.Ask(Waiter::Open, Note("third"), true), Next::Wait);
    ASSERT_TRUE(chain.Closed());
    RunWaiting();
    // Only 'third' of the opens runs: the close dropped 'first', and 'third' took the place of
    // 'second'.
    EXPECT_EQ(ran, (std::vector<std::string>{"step", "third"}));
    EXPECT_FALSE(chain.Closed()) << "nothing waits any more";
}

TEST_F(StopChainTest, AChainWithoutItsCloseAtTheBoundIsLost) {
    EXPECT_EQ(chain.Ask(Waiter::Step, Note("step"), true), Next::SendStop);
    clock->Advance(3000);
    // At 3000 ms the first chain counts as lost, so this open begins a new chain and sends its own
    // stop.
    EXPECT_EQ(chain.Ask(Waiter::Open, Note("open"), true), Next::SendStop);
    EXPECT_EQ(chain.Ask(Waiter::Open, Note("later"), true), Next::Wait) << "the new chain's bound";
    clock->Advance(3000);
    // Another 3000 ms loses the second chain as well, so this close sends its stop instead of
    // joining.
    EXPECT_TRUE(chain.AskClose(true));
}

TEST_F(StopChainTest, ACloseWithNothingOpenBeginsNoChain) {
    EXPECT_TRUE(chain.AskClose(false)) << "its stop is sent";
    EXPECT_EQ(chain.Ask(Waiter::Open, Note("open"), false), Next::RunNow);
}

TEST_F(StopChainTest, AskedWhileIdleButBeforeTheCloseEndsItWaitsForThatClose) {
    EXPECT_EQ(chain.Ask(Waiter::Step, Note("step"), true), Next::SendStop);
    // The close result set the idle state and has not yet ended the chain.
    EXPECT_EQ(chain.Ask(Waiter::Open, Note("open"), false), Next::Wait);
    ASSERT_TRUE(chain.Closed());
    RunWaiting();
    EXPECT_EQ(ran, (std::vector<std::string>{"step", "open"}));
}

TEST_F(StopChainTest, AFailedCloseEndsTheChainAndDropsTheOpen) {
    EXPECT_EQ(chain.Ask(Waiter::Step, Note("step"), true), Next::SendStop);
    EXPECT_EQ(chain.Ask(Waiter::Open, Note("open"), true), Next::Wait);
    chain.CloseFailed();
    // CloseFailed ended the chain and dropped "open", so this open sends a fresh stop.
    EXPECT_EQ(chain.Ask(Waiter::Open, Note("again"), true), Next::SendStop);
    ASSERT_TRUE(chain.Closed());
    RunWaiting();
    EXPECT_EQ(ran, (std::vector<std::string>{"step", "again"}));
}

}  // namespace
