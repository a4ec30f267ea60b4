// Loads DynamicTlsModule, has threads each hold a block from their dynamic TLS
// and exits while they still run, so that the leak check at exit walks them.
// Passes when the process ends with status 0: the check ran to its end and
// found no leak.
#include <dlfcn.h>
#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kThreads = 16;
void (*holdInThreadStorage)() = nullptr;
pthread_barrier_t allHolding;

void* HoldAndStay(void*) {
    holdInThreadStorage();
    pthread_barrier_wait(&allHolding);
    for (;;)
        pause();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s MODULE\n", argv[0]);
        return 2;
    }
    void* module = dlopen(argv[1], RTLD_NOW);
    if (module == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    holdInThreadStorage = reinterpret_cast<void (*)()>(dlsym(module, "HoldInThreadStorage"));
    if (holdInThreadStorage == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    pthread_barrier_init(&allHolding, nullptr, kThreads + 1);
    for (int i = 0; i < kThreads; ++i) {
        pthread_t thread;
        if (pthread_create(&thread, nullptr, HoldAndStay, nullptr) != 0)
            return 2;
    }
    pthread_barrier_wait(&allHolding);
    std::exit(0);
}
