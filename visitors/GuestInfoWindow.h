#pragma once

#include <QWidget>

class GuestTable;
class OrgTree;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;
class ZTurnPage;

// The "Guest" tab: the organisation tree on the left; on the right the
// search row, the guests of the pressed organisation page by page, and "Add".
class GuestInfoWindow : public QWidget
{
    Q_OBJECT
public:
    explicit GuestInfoWindow(QWidget *parent = nullptr);
    ~GuestInfoWindow() override;

    OrgTree *orgTree() const { return m_tree; }
    GuestTable *guestTable() const { return m_table; }
    ZTurnPage *turnPage() const { return m_turnPage; }
    QPushButton *addButton() const { return m_add; }

public slots:
    void onSlotOrgPressed(QTreeWidgetItem *item);
    void onSlotOrgDeleted();
    void onSlotAddGuest();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    OrgTree *m_tree;
    GuestTable *m_table;
    ZTurnPage *m_turnPage;
    QLineEdit *m_nameEdit;
    QLineEdit *m_genderEdit;
    QLineEdit *m_idEdit;
    QPushButton *m_search;
    QPushButton *m_add;
};
