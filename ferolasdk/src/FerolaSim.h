#pragma once

#include "FerolaRates.h"
#include "FerolaSDK.h"
#include "FerolaTestControl.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QWaitCondition>
#include <QSet>
#include <QStringList>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class CallbackThread;
class PassTimer;
class QDateTime;

// The simulated terminals and the SDK's state: where it listens, the open
// logins, which of them listen for events, and the threads that call back.
// One per process; thread-safe. No callback runs under the lock.
class FerolaSim
{
public:
    static FerolaSim &instance();

    int init(const QString &address, int port);
    void uninit();
    void setDisconnectCallback(KPX_DisConnectCallback callback, void *user);
    void setEventCallback(KPX_EventCallback callback, void *user);
    int64_t login(const QString &address, int port, const QString &user, const QString &password, int *error,
                  int waitMs);
    void logout(int64_t handle);
    void timeSync(int64_t handle, int64_t ms);
    // The key of the handle's terminal; false when the handle is not logged in.
    bool deviceKey(int64_t handle, QString *key);
    int setListening(int64_t handle, bool on);

    int createPerson(int64_t handle, const KpxPersonInfo &person, KpxPersonInfo *answer);
    int updatePerson(int64_t handle, const KpxPersonInfo &person);
    int deletePersons(int64_t handle, const QString &ids);
    int queryPersons(int64_t handle, const QString &id, KpxPersonInfo *items, int *count);
    int createFace(int64_t handle, const KpxFaceData &face, KpxFaceData *answer);
    int deleteFace(int64_t handle, const QString &faceId);
    int queryFaces(int64_t handle, const QString &personId, KpxFaceInfo *items, int *count);
    int queryRecords(int64_t handle, const KPX_SEARCH &condition, KpxRecordInfo *items, int *count);
    int downloadPicture(int64_t handle, const QString &pictureRef, const QString &path);
    int setPermission(int64_t handle, const KpxPermissionInfo &permission, bool create);
    int setPassTime(int64_t handle, const KpxPassTimeInfo &passTime);

    QList<FerolaTest::Terminal> terminals() const;
    void setTerminals(const QList<FerolaTest::Terminal> &terminals);
    FerolaTest::Terminal terminal(const QString &address, int port) const;
    QString addPerson(const QString &address, int port, const FerolaTest::Person &person);
    QString addFace(const QString &address, int port, const FerolaTest::Face &face);
    bool addRecords(const QString &address, int port, const QList<FerolaTest::PassRecord> &records);
    void setFailingPorts(const QList<int> &ports);
    void setLoginDelayMs(int ms);
    void setAnswerDelayMs(const QString &function, int ms);
    int delayedCalls() const;
    void setFailingFunctions(const QStringList &names);
    bool isListening() const;
    QString listenAddress() const;
    int listenPort() const;
    QList<qint64> openHandles() const;
    QList<qint64> listeningHandles() const;
    qint64 syncedTimeMs(qint64 handle) const;
    QStringList callLog() const;
    void clearCallLog();
    bool disconnectTerminal(const QString &address, int port);
    bool reconnectTerminal(const QString &address, int port);
    bool waitForCallbacks(int timeoutMs);
    bool fireEvent(const QString &address, int port, FerolaTest::PassEvent event);
    bool startEventStream(const QString &address, int port, int perSecond, int count,
                          const FerolaTest::PassEvent &templ, const QStringList &personIds);
    bool waitForEvents(int timeoutMs);
    int eventsDelivered() const { return m_delivered.load(); }
    // The rates of passes the terminals report by themselves; KPX_Init reads
    // them from the working folder, setRates replaces them at once.
    void setRates(const FerolaRates &rates);
    FerolaRates rates() const;
    // One pass of a terminal that is listened to, as the pass timer makes
    // them; false when no terminal is listened to.
    bool passNow();
    void reset();

    // A pass record kept by a terminal beyond this many drops its oldest.
    static constexpr int kMaxRecords = 2000;
    // The call log keeps its latest lines only: a program listening to
    // passes for hours makes calls without end.
    static constexpr int kMaxLogLines = 20000;
    // Pictures kept made, by seed; every stranger brings a seed of its own,
    // so beyond this many the kept ones are dropped and made again on demand.
    static constexpr int kMaxPictures = 256;
    static QList<FerolaTest::Terminal> defaultTerminals();
    // Whether the person may pass at that moment: before the end of the
    // permission and within a daily period, where those were written.
    static bool mayPass(const FerolaTest::Person &person, const QDateTime &when);
    static QByteArray picture(const QString &seed);
    static int keptPictures();

private:
    FerolaSim();
    ~FerolaSim();

    void log(const QString &line);
    // Logs the call and says whether the test made it fail.
    bool failing(const QString &function, const QString &arguments);
    // Waits the answer delay the test set for the function; taken before m_mutex.
    void delayAnswer(const QString &function);
    int logResult(const QString &function, const QString &arguments, int result);
    // The terminal of a call that may go on; null, with the call logged as
    // failed, when the test made the function fail, the handle is not logged
    // in or ok is false.
    FerolaTest::Terminal *callee(const QString &function, const QString &arguments, int64_t handle, bool ok = true);
    // The same for a call about one person of the terminal.
    FerolaTest::Person *calleePerson(const QString &function, const QString &arguments, int64_t handle,
                                     const QString &personId, bool ok = true);
    int terminalAt(const QString &address, int port) const;
    FerolaTest::Terminal *terminalOf(int64_t handle);
    QString newPictureRef(const FerolaTest::Terminal &t);
    void deliver(const QString &address, int port, const FerolaTest::PassEvent &event);
    void stopStreams();
    // Joins every thread of the SDK; init starts them again.
    void stopThreads();
    // Called under m_mutex.
    void stopThreadsAtExit();
    static void stopAtExit();
    void restartPasses();
    static void keepRecord(FerolaTest::Terminal &t, const FerolaTest::PassRecord &record);

    mutable QMutex m_mutex;
    QList<FerolaTest::Terminal> m_terminals;
    QSet<int> m_failingPorts;
    QSet<QString> m_failingFunctions;
    int m_loginDelayMs = 0;
    // Answer delays by function, and the calls waiting in them.
    mutable QMutex m_delayMutex;
    QWaitCondition m_delayChanged;
    QHash<QString, int> m_answerDelays;
    int m_delayed = 0;
    bool m_listening = false;
    QString m_address;
    int m_port = 0;
    int64_t m_nextHandle = 1001;
    int m_nextId = 1;
    QList<qint64> m_order;                 // open handles in login order
    QHash<qint64, int> m_handles;          // handle -> terminal index
    QSet<qint64> m_listeners;
    QHash<qint64, qint64> m_syncTimes;
    QStringList m_log;
    KPX_DisConnectCallback m_disconnect = nullptr;
    void *m_disconnectUser = nullptr;
    KPX_EventCallback m_event = nullptr;
    void *m_eventUser = nullptr;
    // Live from a successful init to uninit.
    std::unique_ptr<CallbackThread> m_callbacks;
    std::unique_ptr<CallbackThread> m_events;
    FerolaRates m_rates = FerolaRates::defaults();
    int m_passTurn = 0;
    int m_strangers = 0;
    // Made and destroyed outside m_mutex: its job takes the lock.
    std::unique_ptr<PassTimer> m_passes;
    QMutex m_passesMutex;
    std::vector<std::thread> m_streams;
    std::atomic<bool> m_stopStreams{false};
    std::atomic<int> m_streamsRunning{0};
    std::atomic<int> m_delivered{0};
    bool m_postRoutineSet = false;
    bool m_atExitSet = false;
};
