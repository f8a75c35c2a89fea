#pragma once

#include <QWidget>

class MyPushButton;
class OnlineDeviceTable;
class QLineEdit;

// The devices a network search found, with the default account that ticked
// devices are added with ("Add Selected") and a new search ("Refresh").
class OnlineDeviceWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OnlineDeviceWidget(QWidget *parent = nullptr);

    void setDeviceType(int kind);
    int deviceType() const { return m_kind; }
    OnlineDeviceTable *table() const { return m_table; }

public slots:
    void slotBnClickedRefresh();
    void slotBnClickedAddSel();
    void refreshSuccessfulSlot();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The password box grows with its password, a dot for each character.
    void fitPasswordBox();

    int m_kind = 0;
    QLineEdit *m_user;
    QLineEdit *m_password;
    MyPushButton *m_addSelected;
    MyPushButton *m_refresh;
    OnlineDeviceTable *m_table;
};
