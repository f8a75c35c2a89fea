#pragma once

#include "KeyedTickTable.h"

struct KORNET_FACE_PERSON;

// The persons of one page of the person page, one row each keyed by the
// person id, with the row's Delete and Modify buttons.
class PersonInfoTable : public KeyedTickTable
{
    Q_OBJECT
public:
    explicit PersonInfoTable(QWidget *parent = nullptr);
    ~PersonInfoTable() override;

    // A row with the same person id is replaced in place, unticked.
    void addPersonRow(const KORNET_FACE_PERSON *person);
    // Shows exactly these persons (distinct ids), unticked. Rows already
    // there are refilled in place with their tick boxes and buttons, so that
    // turning a page builds no widgets.
    void showPersons(const KORNET_FACE_PERSON *persons, int count);

signals:
    void signalDeletePerson(QString id);
    void signalModifyPerson(QString id);

public slots:
    void slotBtnClickedDelete(QString id);
    void slotBtnClickedModify(QString id);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fillTexts(int row, const KORNET_FACE_PERSON &person);
};
