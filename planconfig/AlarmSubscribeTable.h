#pragma once

#include "TreeNodeData.h"

#include <QList>
#include <QTableWidget>

class RadioGroup;

// One row per checked channel of the tree: its group, device and name, its
// subscription switched on ("Subscribe") or off ("Undo"), and Delete and
// Modify. Every change goes straight to the subscription store. Rows are
// found by the id they got when the rows were built, never by position.
class AlarmSubscribeTable : public QTableWidget
{
    Q_OBJECT
public:
    explicit AlarmSubscribeTable(QWidget *parent = nullptr);

    // The row's node, or the default node when no row has that id.
    TreeNodeData nodeOfRow(int rowId) const;
    RadioGroup *radioGroupOfRow(int rowId) const;
    int rowOfId(int rowId) const;

signals:
    void signalDeleteChan(TreeNodeData node);

public slots:
    void slotItemChecked(QList<TreeNodeData> nodes);
    void radioGroupCliakSlot(int index, int rowId, int value);
    void modifySlot(int rowId);
    void deleteSlot(int rowId);
    void cancelSlot(int rowId);
    void saveSlot(int rowId);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The columns' shares of the table's width, none narrower than its
    // header or the texts, radios and buttons of its rows in view.
    void fitColumns();
    int stateOf(const TreeNodeData &node) const;
};
