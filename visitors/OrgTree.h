#pragma once

#include "OrgDBInfo.h"

#include <QList>
#include <QTreeWidget>

// The organisations of the guest records as a tree; its right-click menus
// add a group, add a child group and delete a group.
class OrgTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit OrgTree(QWidget *parent = nullptr);
    ~OrgTree() override;

    // The organisation code of an item (see OrgCode).
    static QString codeOf(const QTreeWidgetItem *item);
    // The item of that organisation; null when the tree shows none.
    QTreeWidgetItem *itemOf(int orgId) const;

signals:
    // An organisation went with its child organisations and their guests.
    void organizationDeleted(int orgId);

public slots:
    void reload();
    void addGroup(const QString &name);
    void addChildGroup(QTreeWidgetItem *item, const QString &name);
    void deleteGroup(QTreeWidgetItem *item);
    void popupAddGroup(const QPoint &globalPos);
    void popupAddChildGroup(QTreeWidgetItem *item, const QPoint &globalPos);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QTreeWidgetItem *makeItem(const OrgDBInfo &org);
    void addChildren(QTreeWidgetItem *item, int orgId, QList<int> &path);
    // Inserts the group under parentId; its item, null when refused.
    QTreeWidgetItem *insertGroup(const QString &name, int parentId);

    QList<OrgDBInfo> m_orgs;
};
