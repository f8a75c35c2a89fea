// platform_bounded_helper <sleep|starter|allocate MB>
// sleep:    waits until it is killed (standard input is never read);
// starter:  starts "platform_bounded_helper sleep" as a bounded program,
//           prints its process id and waits until it is killed;
// allocate: takes MB megabytes and writes into every one of them; exit
//           code 0 when it got them all, 3 when an allocation failed.

#include "BoundedProcess.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace {

[[noreturn]] void waitUntilKilled()
{
    for (;;)
        ::pause();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QByteArray mode = argc > 1 ? argv[1] : "";
    if (mode == "sleep")
        waitUntilKilled();
    if (mode == "starter") {
        BoundedProcess program(qint64(256) << 20);
        if (!program.startBeside(QStringLiteral("platform_bounded_helper"), {QStringLiteral("sleep")}))
            return 1;
        std::printf("%lld\n", program.processId());
        std::fflush(stdout);
        waitUntilKilled();
    }
    if (mode == "allocate" && argc == 3) {
        constexpr size_t kChunk = size_t(1) << 20;
        std::vector<char *> chunks;
        const int megabytes = std::atoi(argv[2]);
        int status = 0;
        for (int i = 0; i < megabytes; ++i) {
            char *chunk = static_cast<char *>(std::malloc(kChunk));
            if (!chunk) {
                status = 3;
                break;
            }
            std::memset(chunk, i & 0xff, kChunk);
            chunks.push_back(chunk);
        }
        for (char *chunk : chunks)
            std::free(chunk);
        return status;
    }
    return 1;
}
