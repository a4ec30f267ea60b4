// The player's single pending command: the newest put is the one taken, and
// each is taken once, so a wake-up of the command thread that comes after
// its command was taken runs nothing again.
#include "player/core/CommandSlot.h"

#include <gtest/gtest.h>

#include "shared/PlayerInterface.h"

namespace {

PlayCommand CommandOf(int cmd, intptr_t a = 0) {
    PlayCommand command;
    command.cmd = cmd;
    command.a = a;
    return command;
}

TEST(CommandSlot, ACommandIsTakenOnce) {
    CCommandSlot slot;
    EXPECT_FALSE(slot.Take().has_value()) << "nothing was put";
    slot.Put(CommandOf(PLAY_CMD_STEP_FORWARD));
    const std::optional<PlayCommand> taken = slot.Take();
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->cmd, PLAY_CMD_STEP_FORWARD);
    EXPECT_FALSE(slot.Take().has_value()) << "a late wake-up would step again";
}

TEST(CommandSlot, ACommandPutWhileOneIsPendingReplacesIt) {
    CCommandSlot slot;
    slot.Put(CommandOf(PLAY_CMD_NONE));
    slot.Put(CommandOf(PLAY_CMD_JUMP, 2));
    const std::optional<PlayCommand> taken = slot.Take();
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->cmd, PLAY_CMD_JUMP);
    EXPECT_EQ(taken->a, 2);
    EXPECT_FALSE(slot.Take().has_value());
}

// An unknown code is a command like any other (it repeats the last result),
// never taken for an empty slot.
TEST(CommandSlot, AnUnknownCodeIsTaken) {
    CCommandSlot slot;
    slot.Put(CommandOf(-1));
    const std::optional<PlayCommand> taken = slot.Take();
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->cmd, -1);
}

}  // namespace
