// platform_instance_helper <key> <hold|crash|sleep>
// hold:  takes the single-instance segment, prints the outcome and keeps it
//        until standard input closes;
// crash: takes the segment and aborts, leaving the segment behind;
// sleep: only waits until standard input closes.
// Exit code: 0 acquired, 2 rival running, 3 refused.

#include "SingleInstanceGuard.h"

#include <QCoreApplication>

#include <cstdlib>
#include <iostream>
#include <string>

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
