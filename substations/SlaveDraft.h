#pragma once

#include "SlaveDBInfo.h"
#include "SlaveLinkChannelDBInfo.h"
#include "SlaveUserDBInfo.h"

#include <QList>

// The sub-station the wizard edits until Done: its device record, linked
// channels and user accounts. The wizard owns it; nothing reaches the store
// before save().
class SlaveDraft
{
public:
    enum Mode
    {
        Adding = 1,
        Modifying = 2,
    };

    // A new sub-station.
    SlaveDraft() = default;
    // The stored sub-station with its links and users, to be modified.
    static SlaveDraft ofStored(int id);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode) { m_mode = mode; }
    bool isModifying() const { return m_mode == Modifying; }

    const SlaveDBInfo &slave() const { return m_slave; }
    void setSlave(const SlaveDBInfo &slave) { m_slave = slave; }
    const QList<SlaveLinkChannelDBInfo> &links() const { return m_links; }
    void setLinkChannels(const QList<int> &channelKeys);
    const QList<SlaveUserDBInfo> &users() const { return m_users; }
    // Copies the user of that id; false, out untouched, when none.
    bool user(int id, SlaveUserDBInfo &out) const;
    void addUser(const SlaveUserDBInfo &user) { m_users.append(user); }
    void modifyUser(const SlaveUserDBInfo &user);
    void removeUser(int id);
    int maxUserId() const;
    // Empties record, links and users; the mode stays.
    void clear();

    // Stores the draft through the sub-station manager, which hands users and
    // channels to the sub-station, and empties it. False, with the draft as
    // it was, when the store refuses.
    bool save();

private:
    Mode m_mode = Adding;
    SlaveDBInfo m_slave;
    QList<SlaveLinkChannelDBInfo> m_links;
    QList<SlaveUserDBInfo> m_users;
};
