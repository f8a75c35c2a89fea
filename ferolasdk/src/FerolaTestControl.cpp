#include "FerolaTestControl.h"

#include "FerolaSim.h"

namespace FerolaTest {

QList<Terminal> terminals()
{
    return FerolaSim::instance().terminals();
}

void setTerminals(const QList<Terminal> &list)
{
    FerolaSim::instance().setTerminals(list);
}

void setFailingPorts(const QList<int> &ports)
{
    FerolaSim::instance().setFailingPorts(ports);
}

void setLoginDelayMs(int ms)
{
    FerolaSim::instance().setLoginDelayMs(ms);
}

bool isListening()
{
    return FerolaSim::instance().isListening();
}

QString listenAddress()
{
    return FerolaSim::instance().listenAddress();
}

int listenPort()
{
    return FerolaSim::instance().listenPort();
}

QList<qint64> openHandles()
{
    return FerolaSim::instance().openHandles();
}

qint64 syncedTimeMs(qint64 handle)
{
    return FerolaSim::instance().syncedTimeMs(handle);
}

QStringList callLog()
{
    return FerolaSim::instance().callLog();
}

void clearCallLog()
{
    FerolaSim::instance().clearCallLog();
}

bool disconnectTerminal(const QString &address, int port)
{
    return FerolaSim::instance().disconnectTerminal(address, port);
}

bool waitForCallbacks(int timeoutMs)
{
    return FerolaSim::instance().waitForCallbacks(timeoutMs);
}

void reset()
{
    FerolaSim::instance().reset();
}

} // namespace FerolaTest
