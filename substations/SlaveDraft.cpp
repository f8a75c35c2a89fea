/*
 * Collects the changes to one sub-station in copies, apart from the manager's own lists. ofStored
 * fills a draft from the store, a new one starts empty, and both end in save, which hands the mode
 * and all parts to SlaveManage in one call.
 */
#include "SlaveDraft.h"

#include "SlaveManage.h"

#include <algorithm>

SlaveDraft SlaveDraft::ofStored(int id)
{
    SlaveDraft draft;
    draft.m_mode = Modifying;
    SlaveManage *manager = SlaveManage::instance();
    manager->getSlaveInfo(id, draft.m_slave);
    QList<SlaveLinkChannelDBInfo> links;
    manager->getLinkList(links);
    for (const SlaveLinkChannelDBInfo &link : qAsConst(links)) {
        if (link.PID == id)
            draft.m_links.append(link);
    }
    QList<SlaveUserDBInfo> users;
    manager->getUserList(users);
    for (const SlaveUserDBInfo &user : qAsConst(users)) {
        if (user.PID == id)
            draft.m_users.append(user);
    }
    return draft;
}

// Replaces the whole list, so a link whose key is not given is dropped. Only the channel key is
// set here, not ID or PID.
void SlaveDraft::setLinkChannels(const QList<int> &channelKeys)
{
    m_links.clear();
    for (int key : channelKeys) {
        SlaveLinkChannelDBInfo link;
        link.ChannelId = key;
        m_links.append(link);
    }
}

bool SlaveDraft::user(int id, SlaveUserDBInfo &out) const
{
    for (const SlaveUserDBInfo &user : m_users) {
        if (user.ID == id) {
            out = user;
            return true;
        }
    }
    return false;
}

// An ID that is not in the draft changes nothing; no user is added.
void SlaveDraft::modifyUser(const SlaveUserDBInfo &user)
{
    for (SlaveUserDBInfo &edited : m_users) {
        if (edited.ID == user.ID) {
            edited = user;
            return;
        }
    }
}

void SlaveDraft::removeUser(int id)
{
    for (int i = 0; i < m_users.size(); ++i) {
        if (m_users[i].ID == id) {
            m_users.removeAt(i);
            return;
        }
    }
}

int SlaveDraft::maxUserId() const
{
    // The floor of the result, and the answer when the draft has no users.
    int id = SlaveStore::kFirstId;
    for (const SlaveUserDBInfo &user : m_users)
        id = std::max(id, int(user.ID));
    return id;
}

void SlaveDraft::clear()
{
    m_links.clear();
    m_users.clear();
    m_slave.reset();
}

bool SlaveDraft::save()
{
    if (!SlaveManage::instance()->saveSlave(m_mode == Modifying, m_slave, m_links, m_users))
        return false;
    // Emptied only after success, so a refused save can be repeated with the same data.
    clear();
    return true;
}
