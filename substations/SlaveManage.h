#pragma once

#include "IDeviceReferenceOwner.h"
#include "SlaveDBInfo.h"
#include "SlaveLinkChannelDBInfo.h"
#include "SlaveUserDBInfo.h"
#include "SqliteStore.h"

#include <QList>
#include <QObject>
#include <QString>

class QTimer;
struct DeviceDBInfo;

// The sub-stations: their store "db_substation.db" with the linked channels
// and user accounts, their login state, and the data the sub-station wizard
// edits until Done. Lives until the process ends; GUI thread only.
class SlaveManage : public QObject, public IDeviceReferenceOwner, public SqliteStore
{
    Q_OBJECT
public:
    enum EditMode
    {
        AddingSlave = 1,
        ModifyingSlave = 2,
    };
    static constexpr int kLoginIntervalMs = 20000;

    static SlaveManage *instance();
    // The existing manager or null; never creates one.
    static SlaveManage *existing();
    // Tests only: the next instance() opens the store of the current folder.
    static void release();

    void getSlaveList(QList<SlaveDBInfo> &out) const { out = m_slaves; }
    // Copies the first sub-station with that id; false, out untouched, when none.
    bool getSlaveInfo(int id, SlaveDBInfo &out) const;
    QString getSlaveName(int id) const;
    void getLinkList(QList<SlaveLinkChannelDBInfo> &out) const { out = m_links; }
    void getUserList(QList<SlaveUserDBInfo> &out) const { out = m_users; }
    // Replaces the sub-stations in memory only, leaving the store alone; the
    // tests of the pages that list sub-stations fill them this way.
    void setSlaveList(const QList<SlaveDBInfo> &slaves) { m_slaves = slaves; }

    // Deletes every sub-station link of the device's video channels
    // 1..channelCount. Nothing is sent to the sub-stations.
    void deleteDeviceLinks(int deviceId, int channelCount);
    // Deletes the links of the device's video channels above channelCount,
    // after its channel count dropped.
    void deleteLinksBeyond(int deviceId, int channelCount);
    // Deletes the sub-station with its links and users and logs it out;
    // false, with nothing changed, when the store refuses.
    bool deleteSlave(int id);
    void startLoginTimer();
    bool isLoginTimerActive() const;

    void removeDeviceReferences(int deviceId, int videoCount) override;
    void trimDeviceReferences(int deviceId, int videoCount, int alarmCount) override;

    // The login record of a sub-station: it logs in as a decoder under its own ID.
    static DeviceDBInfo loginRecord(const SlaveDBInfo &slave);
    static void loginSlave(const SlaveDBInfo &slave);

    // --- the wizard's edit data ---
    void setEditMode(int mode) { m_editMode = mode; }
    int editMode() const { return m_editMode; }
    void clearEditData();
    void beginModifySlave(int id);
    void editSlave(SlaveDBInfo &out) const { out = m_editSlave; }
    void setEditSlave(const SlaveDBInfo &slave) { m_editSlave = slave; }
    void editLinkChannels(QList<SlaveLinkChannelDBInfo> &out) const { out = m_editLinks; }
    void setEditLinkChannels(const QList<int> &channelKeys);
    void editUsers(QList<SlaveUserDBInfo> &out) const { out = m_editUsers; }
    void editUser(SlaveUserDBInfo &out, int id) const;
    void addEditUser(const SlaveUserDBInfo &user) { m_editUsers.append(user); }
    void modifyEditUser(const SlaveUserDBInfo &user);
    void removeEditUser(int id);
    int maxEditUserId() const;
    int maxSlaveId() const;
    // Writes the edited sub-station with its links and users in one
    // transaction, then hands users and channels to the sub-station and
    // clears the edit data. False, with store, lists and edit data as they
    // were, when the store refuses.
    bool saveEditData();

signals:
    void signalSlaveInfo(int deviceid, int info);

public slots:
    void onLoginTimer();
    void onDeviceNotice(void *notice);

private:
    SlaveManage();
    ~SlaveManage() override;

    void openDatabase();
    void hookNotices();
    void loadAll();
    // Runs the statements in one transaction; rolled back when one fails.
    bool writeSlave(bool replace, const SlaveDBInfo &slave, const QList<SlaveLinkChannelDBInfo> &links,
                    const QList<SlaveUserDBInfo> &users);
    bool deleteLinkKeys(const QList<int> &keys);
    void sendUsers(int id, bool modify) const;
    void sendChannels(int id) const;
    void setState(int id, int state);

    QList<SlaveDBInfo> m_slaves;
    QList<SlaveLinkChannelDBInfo> m_links;
    QList<SlaveUserDBInfo> m_users;
    SlaveDBInfo m_editSlave;
    QList<SlaveLinkChannelDBInfo> m_editLinks;
    QList<SlaveUserDBInfo> m_editUsers;
    int m_editMode = AddingSlave;
    QTimer *m_loginTimer;
    int m_loginCursor = 0;
};
