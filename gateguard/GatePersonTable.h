#pragma once

#include "KeyedTickTable.h"

struct KpxPersonInfo;

// The persons of one page of the gate person page, one row each keyed by the
// person id: a numbered tick box, name, IC number, the number of faces the
// terminal holds, and Delete, Modify and Config.
class GatePersonTable : public KeyedTickTable
{
    Q_OBJECT
public:
    static constexpr int kFaceCapacity = 4;

    explicit GatePersonTable(QWidget *parent = nullptr);
    ~GatePersonTable() override;

    // A row that already has this person is replaced in place.
    void addPersonRow(int deviceId, int position, const KpxPersonInfo *person);
    // The row selectRowByKey last selected.
    int currentRow() const { return keyedRow(); }

signals:
    void signalDeletePerson(QString str);
    void signalModifyPerson(QString str);
    void signalConfigPerson(QString str);

public slots:
    void slotBtnClickedDelete(QString str);
    void slotBtnClickedModify(QString str);
    void slotBtnClickedConfig(QString str);

protected:
    void resizeEvent(QResizeEvent *event) override;
};
