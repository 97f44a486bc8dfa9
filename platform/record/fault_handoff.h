// A write watch traps the first write to each page it guards; a fault at an
// address it does not guard is not its own and goes on to whoever handled
// such faults before it. With no one, the default comes back, and the fault,
// coming again, ends the process as it would have without the watch.
#pragma once
#include <signal.h>

inline void passFaultOn(const struct sigaction& before, int signal, siginfo_t* info, void* context) {
    if ((before.sa_flags & SA_SIGINFO) && before.sa_sigaction) {
        before.sa_sigaction(signal, info, context);
    } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
        before.sa_handler(signal);
    } else {
        ::signal(SIGSEGV, SIG_DFL);
    }
}
