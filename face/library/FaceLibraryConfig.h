#pragma once

#include "KORNET_FACE_LIBRARY.h"

#include <QList>
#include <QWidget>

class FaceLibraryInfoTable;
class MyPushButton;

// "FaceLibrary Config": the libraries of the chosen face-match box with
// their person totals. Libraries are added (at most 32), changed, deleted,
// imported and exported here; the page never reads the box itself but asks
// the tab to, through signalRefreshLib.
class FaceLibraryConfig : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxLibraries = 32;

    explicit FaceLibraryConfig(QWidget *parent = nullptr);
    ~FaceLibraryConfig() override;

    void setDeviceLibraries(int deviceId, const KORNET_FACE_LIBRARY *records, int count);
    int deviceId() const { return m_deviceId; }
    const QList<KORNET_FACE_LIBRARY> &libraries() const { return m_records; }
    FaceLibraryInfoTable *table() const { return m_table; }
    MyPushButton *addButton() const { return m_add; }
    MyPushButton *deleteButton() const { return m_delete; }

signals:
    void signalRefreshLib(int deviceId);

public slots:
    void addClickedSlot();
    void delClickedSlot();
    void slotDeleteLib(QString str);
    void slotModifyLib(QString str);
    void slotImportLib(QString str);
    void slotExportLib(QString str);

private:
    KORNET_FACE_LIBRARY *record(const QString &id);
    void transfer(int mode, const QString &id);

    int m_deviceId = 0;
    QList<KORNET_FACE_LIBRARY> m_records;
    MyPushButton *m_add;
    MyPushButton *m_delete;
    FaceLibraryInfoTable *m_table;
};
