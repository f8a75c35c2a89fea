#pragma once

#include "KeyedTickTable.h"

struct KORNET_FACE_LIBRARY;

// The libraries of a face-match box, one row each keyed by the library id,
// with the row's Delete, Modify, Import and Export buttons.
class FaceLibraryInfoTable : public KeyedTickTable
{
    Q_OBJECT
public:
    explicit FaceLibraryInfoTable(QWidget *parent = nullptr);
    ~FaceLibraryInfoTable() override;

    // A row with the same library id is replaced in place, keeping its tick.
    void addLibraryRow(const KORNET_FACE_LIBRARY &record);

signals:
    void signalDeleteLib(QString id);
    void signalModifyLib(QString id);
    void signalImportLib(QString id);
    void signalExportLib(QString id);

public slots:
    void slotBtnClickedDelete(QString str);
    void slotBtnClickedModify(QString str);
    void slotBtnClickedImport(QString str);
    void slotBtnClickedExport(QString str);

protected:
    void resizeEvent(QResizeEvent *event) override;
};
