#pragma once

#include <QObject>

class QTimer;
class SlaveStore;
struct DeviceDBInfo;
struct SlaveDBInfo;

// The login round of the sub-stations: every tick tries the next one that is
// not logged in, and the module's login answers and status reports set their
// states in the store. GUI thread only.
class SlaveLoginRound : public QObject
{
    Q_OBJECT
public:
    static constexpr int kLoginIntervalMs = 20000;
    // Sub-stations log in as decoders under their own ID.
    static constexpr int kDeviceClass = 2;

    SlaveLoginRound(SlaveStore &store, QObject *parent);
    ~SlaveLoginRound() override;

    void start();
    bool isActive() const;
    // The main window creates the core service first; a round made before it
    // (or before a new one) hooks on when it next logs in.
    void hookNotices();

    // The login record of a sub-station.
    static DeviceDBInfo loginRecord(const SlaveDBInfo &slave);
    static void loginSlave(const SlaveDBInfo &slave);

signals:
    void signalSlaveInfo(int deviceid, int info);

public slots:
    void onLoginTimer();
    void onDeviceNotice(void *notice);

private:
    void setState(int id, int state);

    SlaveStore &m_store;
    QTimer *m_timer;
    int m_cursor = 0;
};
