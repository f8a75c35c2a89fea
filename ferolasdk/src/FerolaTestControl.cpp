/*
 * Passes the test-control functions on to the one FerolaSim of the process, so tests work on the
 * same simulated terminals and logins as the SDK calls they check. No state is kept here; the
 * simulator does the storing, locking and threading. The limits are read from the simulator's
 * constants, and only setPassRates works on its arguments before handing them over.
 */
#include "FerolaTestControl.h"

#include "FerolaSim.h"

namespace FerolaTest {

namespace {
FerolaSim &sim()
{
    return FerolaSim::instance();
}
} // namespace

QList<Terminal> terminals() { return sim().terminals(); }
void setTerminals(const QList<Terminal> &list) { sim().setTerminals(list); }
Terminal terminal(const QString &address, int port) { return sim().terminal(address, port); }
QString addPerson(const QString &address, int port, const Person &person) { return sim().addPerson(address, port, person); }
QString addFace(const QString &address, int port, const Face &face) { return sim().addFace(address, port, face); }
bool addRecords(const QString &address, int port, const QList<PassRecord> &records)
{
    return sim().addRecords(address, port, records);
}
void setFailingPorts(const QList<int> &ports) { sim().setFailingPorts(ports); }
void setLoginDelayMs(int ms) { sim().setLoginDelayMs(ms); }
void setAnswerDelayMs(const QString &function, int ms) { sim().setAnswerDelayMs(function, ms); }
int delayedCalls() { return sim().delayedCalls(); }
void setFailingFunctions(const QStringList &names) { sim().setFailingFunctions(names); }
bool isListening() { return sim().isListening(); }
QString listenAddress() { return sim().listenAddress(); }
int listenPort() { return sim().listenPort(); }
QList<qint64> openHandles() { return sim().openHandles(); }
QList<qint64> listeningHandles() { return sim().listeningHandles(); }
qint64 syncedTimeMs(qint64 handle) { return sim().syncedTimeMs(handle); }
QStringList callLog() { return sim().callLog(); }
int maxCallLogLines() { return FerolaSim::kMaxLogLines; }
void clearCallLog() { sim().clearCallLog(); }
bool disconnectTerminal(const QString &address, int port) { return sim().disconnectTerminal(address, port); }
bool reconnectTerminal(const QString &address, int port) { return sim().reconnectTerminal(address, port); }
bool waitForCallbacks(int timeoutMs) { return sim().waitForCallbacks(timeoutMs); }
// The simulator takes the event by value, so whatever it fills in, such as the current time for a
// time of 0, does not show in the caller's object.
bool fireEvent(const QString &address, int port, const PassEvent &event) { return sim().fireEvent(address, port, event); }
bool startEventStream(const QString &address, int port, int perSecond, int count, const PassEvent &templ,
                      const QStringList &personIds)
{
    return sim().startEventStream(address, port, perSecond, count, templ, personIds);
}
bool waitForEvents(int timeoutMs) { return sim().waitForEvents(timeoutMs); }
// Reads an atomic counter without taking the simulator's lock, so events still queued are not in
// the number yet; waitForEvents comes first when a test needs the final count.
int eventsDelivered() { return sim().eventsDelivered(); }
QByteArray testPicture(const QString &seed) { return FerolaSim::picture(seed); }
int keptPictures() { return FerolaSim::keptPictures(); }
int maxKeptPictures() { return FerolaSim::kMaxPictures; }
void setPassRates(int intervalMs, int strangerPercent)
{
    // Starts from a fresh FerolaRates, not from the rates in force, so a field not set below would
    // take its constructed value.
    FerolaRates rates;
    // Values out of range are clamped, not refused: setPassRates(-5, 150) gives interval 0, which
    // means no passes, and 100 percent strangers.
    rates.passIntervalMs = qMax(0, intervalMs);
    rates.strangerPercent = qBound(0, strangerPercent, 100);
    sim().setRates(rates);
}
int passInterval() { return sim().rates().passIntervalMs; }
int strangerPercent() { return sim().rates().strangerPercent; }
bool passNow() { return sim().passNow(); }
int maxRecords() { return FerolaSim::kMaxRecords; }
void reset() { sim().reset(); }

} // namespace FerolaTest
