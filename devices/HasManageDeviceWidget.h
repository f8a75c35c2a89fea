#pragma once

#include "AddGateGuard.h"

#include <QPointer>
#include <QWidget>

class AddDevicePage;
class ManageDeviceTable;
class MyPushButton;
class QLineEdit;

// The managed devices of one kind: a title row with Add, Delete and search
// above the table. Add and Modify open the add/edit dialog, kept for the
// widget's life, or for gate devices a new gate dialog each time.
class HasManageDeviceWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HasManageDeviceWidget(QWidget *parent = nullptr);
    ~HasManageDeviceWidget() override;

    void setDeviceType(int kind);
    int deviceType() const { return m_kind; }
    // 1: Add and Modify open the gate-device dialog.
    void setGateGuard(int on);
    QString searchKey() const;
    ManageDeviceTable *table() const { return m_table; }
    AddDevicePage *addPage() const { return m_addPage; }
    // The gate dialog opened last, while it exists.
    AddGateGuard *gateDialog() const { return m_gateDialog; }

public slots:
    void addDeviceSlot();
    void modifyTableSlot(int deviceId);
    void search(bool state);
    void deleteSelectDeviceSlot();

private:
    void openGateDialog(int mode, int deviceId);

    int m_kind = 0;
    int m_gateGuard = 0;
    MyPushButton *m_addButton;
    MyPushButton *m_deleteButton;
    QLineEdit *m_search;
    ManageDeviceTable *m_table;
    // No parent: a window of its own, deleted with this widget.
    AddDevicePage *m_addPage;
    QPointer<AddGateGuard> m_gateDialog;
};
