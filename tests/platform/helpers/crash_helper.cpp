// platform_crash_helper <segv|abort|fpe|overflow> [wait]
// Installs the crash handler for the working folder and crashes. With "wait"
// it prints "ready" first and crashes after a line on standard input.

#include "CrashHandler.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

extern "C" __attribute__((noinline)) int crashHelperRecurse(volatile int depth)
{
    volatile char frame[1024];
    frame[depth % 1024] = char(depth);
    return depth < 0 ? 0 : crashHelperRecurse(depth + 1) + frame[0];
}

// The faults are the point here: the undefined-behaviour checks of a
// sanitizer build would end the program before the signal is raised.
extern "C" __attribute__((noinline, no_sanitize("undefined"))) void crashHelperCrashNow(const char *mode)
{
    if (std::strcmp(mode, "segv") == 0) {
        volatile int *nowhere = nullptr;
        *nowhere = 1;
    } else if (std::strcmp(mode, "abort") == 0) {
        // Called through a pointer so the call is not this function's last
        // instruction and the return address stays inside it.
        void (*volatile doAbort)() = std::abort;
        doAbort();
    } else if (std::strcmp(mode, "fpe") == 0) {
        volatile int seven = 7;
        volatile int zero = 0;
        volatile int result = seven / zero;
        (void)result;
    } else if (std::strcmp(mode, "overflow") == 0) {
        crashHelperRecurse(1);
    }
}

int main(int argc, char *argv[])
{
    if (argc < 2)
        return 2;
    if (!CrashHandler::install())
        return 3;
    if (argc > 2 && std::strcmp(argv[2], "wait") == 0) {
        std::cout << "ready" << std::endl;
        std::string line;
        std::getline(std::cin, line);
    }
    crashHelperCrashNow(argv[1]);
    return 4;
}
