// platform_instance_helper <key> <hold|teardown|crash|linger|sleep|threads>
// hold:     takes the single-instance segment, prints the outcome and keeps it
//           until standard input closes;
// teardown: takes the segment as the client does, lets its guard go, prints
//           the outcome and stays in its "teardown" until standard input
//           closes;
// crash:    takes the segment and aborts, leaving the segment behind;
// linger:   attaches to the segment an instance holds, prints "attached" and
//           keeps it until standard input closes, as the memory of an ended
//           instance can for a while after its parent saw it end;
// sleep:    only waits until standard input closes;
// threads:  its main thread ends at once, a second thread waits until
//           standard input closes.
// Exit code: 0 acquired, 2 rival running, 3 refused.

#include "SingleInstanceGuard.h"

#include <QCoreApplication>
#include <QSharedMemory>

#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include <pthread.h>

namespace {

void waitForInputEnd()
{
    std::string line;
    while (std::getline(std::cin, line)) {
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3)
        return 1;
    const std::string mode = argv[2];
    if (mode == "sleep") {
        std::cout << "ready" << std::endl;
        waitForInputEnd();
        return 0;
    }
    if (mode == "linger") {
        QSharedMemory segment(QString::fromLocal8Bit(argv[1]));
        if (!segment.attach(QSharedMemory::ReadOnly))
            return 1;
        std::cout << "attached" << std::endl;
        waitForInputEnd();
        return 0;
    }
    if (mode == "threads") {
        std::thread(waitForInputEnd).detach();
        std::cout << "ready" << std::endl;
        pthread_exit(nullptr);
    }
    if (mode == "teardown") {
        SingleInstanceGuard::Outcome outcome;
        {
            SingleInstanceGuard guard(QString::fromLocal8Bit(argv[1]));
            outcome = guard.acquire();
            if (outcome == SingleInstanceGuard::Outcome::Acquired)
                guard.holdUntilProcessEnd();
        }
        if (outcome != SingleInstanceGuard::Outcome::Acquired)
            return 3;
        std::cout << "acquired" << std::endl;
        waitForInputEnd();
        return 0;
    }
    SingleInstanceGuard guard(QString::fromLocal8Bit(argv[1]));
    const SingleInstanceGuard::Outcome outcome = guard.acquire();
    if (outcome == SingleInstanceGuard::Outcome::RivalRunning) {
        std::cout << "rival" << std::endl;
        return 2;
    }
    if (outcome == SingleInstanceGuard::Outcome::Refused) {
        std::cout << "refused" << std::endl;
        return 3;
    }
    std::cout << "acquired" << std::endl;
    if (mode == "crash")
        std::abort();
    waitForInputEnd();
    return 0;
}
