// The single pending command of the player: zPlayMSG writes it, the command
// thread takes it out when the command starts. There is no queue: a command
// put while another is pending replaces it; one put while another runs is
// taken after it. A command is taken once, so a wake-up of the command
// thread whose command it already took runs nothing again.
//
// Threads: Put on any host thread, Take on the command thread; both under
// the slot's lock, so a command is never read half written.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

struct PlayCommand {
    int cmd = -1;
    intptr_t a = 0;
    int64_t position = 0;  // (hi:lo)
    bool hasText = false;
    std::string text;  // the library's copy of the text argument
};

class CCommandSlot {
public:
    void Put(PlayCommand command) {
        std::lock_guard lock(m_lock);
        m_command = std::move(command);
    }
    // The pending command, taken out of the slot; none when it is empty.
    std::optional<PlayCommand> Take() {
        std::lock_guard lock(m_lock);
        std::optional<PlayCommand> command = std::move(m_command);
        m_command.reset();
        return command;
    }

private:
    std::mutex m_lock;
    std::optional<PlayCommand> m_command;  // guarded by m_lock
};
