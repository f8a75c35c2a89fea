#pragma once

#include "SlaveDBInfo.h"
#include "SlaveLinkChannelDBInfo.h"
#include "SlaveUserDBInfo.h"
#include "SqliteStore.h"

#include <QList>

// The sub-stations' store "db_substation.db" on the connection "SLAVE": the
// sub-stations with their linked channels and user accounts, read when the
// store is made and held in memory, each change written through in one
// transaction. GUI thread only.
class SlaveStore : public SqliteStore
{
public:
    // Sub-station, link and user IDs start above it.
    static constexpr int kFirstId = 10000;

    // Opens the store of the current folder and reads it.
    SlaveStore();
    ~SlaveStore();

    const QList<SlaveDBInfo> &slaves() const { return m_slaves; }
    const QList<SlaveLinkChannelDBInfo> &links() const { return m_links; }
    const QList<SlaveUserDBInfo> &users() const { return m_users; }
    // Replaces the sub-stations in memory only, leaving the file alone.
    void setSlaves(const QList<SlaveDBInfo> &slaves) { m_slaves = slaves; }
    // Copies the first sub-station with that id; false, out untouched, when none.
    bool slave(int id, SlaveDBInfo &out) const;
    int maxSlaveId() const;
    // The login state of the sub-station (not stored); false when there is none.
    bool setState(int id, int state);

    // Writes the sub-station with these links and users, which get new IDs
    // and the sub-station's as their parent; with replace, the stored one of
    // that ID and its rows go first. The state starts at -1. False, with file
    // and lists as they were, when the store refuses.
    bool save(bool replace, const SlaveDBInfo &slave, const QList<SlaveLinkChannelDBInfo> &links,
              const QList<SlaveUserDBInfo> &users);
    // Deletes the sub-station with its links and users; false, with nothing
    // changed, when the store refuses.
    bool remove(int id);
    // Deletes the links of these channel keys, of every sub-station.
    bool removeLinks(const QList<int> &channelKeys);

private:
    void load();
    bool write(bool replace, const SlaveDBInfo &slave, const QList<SlaveLinkChannelDBInfo> &links,
               const QList<SlaveUserDBInfo> &users);

    QList<SlaveDBInfo> m_slaves;
    QList<SlaveLinkChannelDBInfo> m_links;
    QList<SlaveUserDBInfo> m_users;
};
