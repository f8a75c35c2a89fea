#pragma once

#include "FaceKeyedTable.h"

struct KORNET_FACE_PERSON;

// The persons of one page of the person page, one row each keyed by the
// person id, with the row's Delete and Modify buttons.
class PersonInfoTable : public FaceKeyedTable
{
    Q_OBJECT
public:
    explicit PersonInfoTable(QWidget *parent = nullptr);
    ~PersonInfoTable() override;

    // A row with the same person id is replaced in place, unticked.
    void addPersonRow(const KORNET_FACE_PERSON *person);

signals:
    void signalDeletePerson(QString id);
    void signalModifyPerson(QString id);

public slots:
    void slotBtnClickedDelete(QString id);
    void slotBtnClickedModify(QString id);

protected:
    void resizeEvent(QResizeEvent *event) override;
};
