/*
 * Declares a window that pairs a guest table with an Add button and gives access to both;
 * initblack can be called again to reload the table.
 */
#pragma once

#include <QWidget>

class GuestTable;
class QPushButton;

// The "Black" tab: the black-listed persons (organisation -1) and "Add".
class BlackGuestWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kFirstLoadMs = 3000;

    explicit BlackGuestWindow(QWidget *parent = nullptr);
    ~BlackGuestWindow() override;

    GuestTable *guestTable() const { return m_table; }
    QPushButton *addButton() const { return m_add; }

public slots:
    void initblack();
    void onSlotAddBlackGuest();

private:
    GuestTable *m_table;
    QPushButton *m_add;
};
