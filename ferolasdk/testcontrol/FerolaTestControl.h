#pragma once

// Test control of the face-terminal SDK stand-in. Tests include this header;
// the client never does. Every function is thread-safe.

#include "FerolaSDK.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace FerolaTest {

// A person stored on a terminal. The permission and pass-time records are the
// bytes last written for the person, empty when none.
struct Person
{
    QString id;          // empty when adding: the terminal gives one
    QString icNumber;
    QString name;
    QByteArray permission;
    QByteArray passTime;
};

struct Face
{
    QString personId;
    QString faceId;      // empty when adding: the terminal gives one
    QByteArray jpeg;     // empty when adding: a picture of the stand-in's own
    QString pictureRef;  // given by the terminal
};

// A pass record the terminal keeps; type is a KpxRecordType.
struct PassRecord
{
    QString personId;
    qint64 timeMs = 0;
    int type = KPX_RECORD_STRANGER;
    QByteArray jpeg;     // empty: a picture of the stand-in's own
    QString pictureRef;  // given by the terminal
};

// One real-time pass event. It reaches every login of the terminal that
// listens, and the terminal keeps it as a pass record.
struct PassEvent
{
    QString personId;
    qint64 timeMs = 0;                       // 0: now
    QString type = QStringLiteral("face_2");
    bool bytesInEvent = true;                // false: only a reference to download
    QByteArray jpeg;                         // empty: a picture of the stand-in's own
};

// One simulated terminal. A terminal that is not online answers no login. An
// empty user accepts any user name.
struct Terminal
{
    QString address;
    int port = 8090;
    QString user;
    QString password;
    QString key;
    bool online = true;
    QList<Person> persons;
    QList<Face> faces;
    QList<PassRecord> records;
};

FEROLASDK_EXPORT QList<Terminal> terminals();
// Replaces the terminals; every login ends.
FEROLASDK_EXPORT void setTerminals(const QList<Terminal> &terminals);
// The terminal at that address and port, empty (no address) when none.
FEROLASDK_EXPORT Terminal terminal(const QString &address, int port);
// The id the terminal gave, empty when there is no terminal there.
FEROLASDK_EXPORT QString addPerson(const QString &address, int port, const Person &person);
FEROLASDK_EXPORT QString addFace(const QString &address, int port, const Face &face);
FEROLASDK_EXPORT bool addRecords(const QString &address, int port, const QList<PassRecord> &records);

// KPX_Init fails on these ports, as on ports taken by another program.
FEROLASDK_EXPORT void setFailingPorts(const QList<int> &ports);
// KPX_Login waits this long before it answers (at most its own wait).
FEROLASDK_EXPORT void setLoginDelayMs(int ms);
// The named function ("KPX_PersonQuery", "KPX_FaceQuery") waits this long
// before it answers, as a slow terminal would; 0 answers at once, calls that
// are waiting included.
FEROLASDK_EXPORT void setAnswerDelayMs(const QString &function, int ms);
// Calls waiting for their delayed answer now.
FEROLASDK_EXPORT int delayedCalls();
// The named functions ("KPX_RecordsQuery", ...) fail from now on, doing nothing;
// "KPX_PersonCreate@127.0.0.151:8090" fails only on that terminal.
FEROLASDK_EXPORT void setFailingFunctions(const QStringList &names);

FEROLASDK_EXPORT bool isListening();
FEROLASDK_EXPORT QString listenAddress();
FEROLASDK_EXPORT int listenPort();
// Handles logged in and not logged out yet, in login order.
FEROLASDK_EXPORT QList<qint64> openHandles();
// Handles between KPX_StartListen and KPX_StopListen.
FEROLASDK_EXPORT QList<qint64> listeningHandles();
// The last time KPX_TimeSync gave for the handle, 0 when none.
FEROLASDK_EXPORT qint64 syncedTimeMs(qint64 handle);

// Every SDK call in order, as "KPX_Init 127.0.0.1 6000 -> 1"; passwords never appear.
// The latest maxCallLogLines() calls only.
FEROLASDK_EXPORT QStringList callLog();
FEROLASDK_EXPORT int maxCallLogLines();
FEROLASDK_EXPORT void clearCallLog();

// The terminal goes offline: its logins are dropped and the disconnect callback
// runs for each on the SDK's callback thread. False when no terminal is there.
FEROLASDK_EXPORT bool disconnectTerminal(const QString &address, int port);
// The terminal answers logins again.
FEROLASDK_EXPORT bool reconnectTerminal(const QString &address, int port);
// Waits until the callback thread has run everything posted so far.
FEROLASDK_EXPORT bool waitForCallbacks(int timeoutMs);

// Queues one event on the SDK's event thread. False when no terminal is there
// or the SDK is not listening.
FEROLASDK_EXPORT bool fireEvent(const QString &address, int port, const PassEvent &event);
// Fires count events from a thread of the SDK, perSecond a second. Event i is
// the template at templ.timeMs + i (now + i when 0), of personIds[i % n] when
// personIds is not empty.
FEROLASDK_EXPORT bool startEventStream(const QString &address, int port, int perSecond, int count,
                                       const PassEvent &templ, const QStringList &personIds = QStringList());
// Waits until every stream has fired and every queued event has reached the
// callback.
FEROLASDK_EXPORT bool waitForEvents(int timeoutMs);
// Event callbacks made since the last reset.
FEROLASDK_EXPORT int eventsDelivered();

// Passes the terminals report by themselves ("ferolasdk.json" of the working
// folder, read by KPX_Init): every intervalMs (0: none) one terminal that is
// listened to reports a pass on the SDK's event thread, of a stranger in
// strangerPercent of the cases, else of one of its persons with a face,
// accepted ("face_0") or refused outside the person's time permission
// ("face_1"), with the person's face as its picture. Takes effect at once;
// KPX_Init and reset go back to the working folder's settings.
FEROLASDK_EXPORT void setPassRates(int intervalMs, int strangerPercent);
FEROLASDK_EXPORT int passInterval();
FEROLASDK_EXPORT int strangerPercent();
// One such pass now; false when no terminal is listened to.
FEROLASDK_EXPORT bool passNow();
// A terminal keeps at most this many pass records, dropping the oldest.
FEROLASDK_EXPORT int maxRecords();

// The stand-in's own picture for a seed: a JPEG, the same bytes for the same seed.
FEROLASDK_EXPORT QByteArray testPicture(const QString &seed);
// Pictures kept made for their seeds, at most maxKeptPictures().
FEROLASDK_EXPORT int keptPictures();
FEROLASDK_EXPORT int maxKeptPictures();

// The built-in terminals, no failing port or function, no delay, not
// listening, empty log.
FEROLASDK_EXPORT void reset();

} // namespace FerolaTest
