// A module loaded at run time whose thread_local lands in dynamic TLS: the
// loader gives each thread a block of its own, allocated on first use.
#include <cstdlib>

#define EXPORTED __attribute__((visibility("default")))

// Visible outside the module, so that the store and the block it keeps stay.
extern "C" EXPORTED thread_local void* heldInThreadStorage = nullptr;

// Allocates a block that only this thread's dynamic TLS points to.
extern "C" EXPORTED void HoldInThreadStorage() {
    heldInThreadStorage = std::malloc(100);
}
