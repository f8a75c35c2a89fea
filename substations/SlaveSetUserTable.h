#pragma once

#include "SlaveUserDBInfo.h"

#include <QSet>
#include <QTableWidget>

class SlaveDraft;

// The users of the sub-station being edited: number, name, remark, and
// Delete and Modify. The rows edit the users of the wizard's draft.
class SlaveSetUserTable : public QTableWidget
{
    Q_OBJECT
public:
    enum Column { NumberColumn, NameColumn, RemarkColumn, OperateColumn };

    explicit SlaveSetUserTable(SlaveDraft *draft, QWidget *parent = nullptr);
    ~SlaveSetUserTable() override;

    // A row numbered one past the rows added so far.
    void addUserRow(const QString &name, const QString &remark, int id);
    // Users the sub-station already has: deleting one cannot remove the account there.
    void markStored(int id) { m_storedIds.insert(id); }
    int rowOf(int id) const;

public slots:
    void onModifyClicked(int id);
    void onDeleteClicked(int id);
    void onUserModified();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    SlaveDraft *m_draft;
    SlaveUserDBInfo m_buffer;
    int m_added = 0;
    QSet<int> m_storedIds;
};
